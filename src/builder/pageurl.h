#pragma once

#include <QString>

#include "builder/galleryrun.h"

// A relative path as the value of a page's URL attribute (HREF, SRC, BACKGROUND,
// a frame source or a refresh target). A browser reads "%" as the start of an
// escape, "#" as the start of a fragment and "?" as the start of a query, so a
// legal file name holding them is written with these three percent-encoded;
// every other character stays as it is, and so do names without them.
QString PageUrl(const QString& path);

// The file:// URL of a source file, which a preview shows where it lies.
QString SourceFileUrl(const QString& sourcePath);

// The URL of a backdrop or link graphic that the run copies into the images folder
// as stem followed by the extension of its setting.
QString CopiedPictureUrl(const GalleryRun& run, const QString& stem, const QString& setting);

// The BACKGROUND attribute, with its leading blank, of a copied backdrop; "" when
// no backdrop is set.
QString BackdropAttribute(const GalleryRun& run, const QString& stem, const QString& backdrop);
