#pragma once

#include <QString>

#include "builder/galleryrun.h"

// Appends the lines of the table cell of image imageIndex on thumbnail page
// pageIndex to page. False when a tag expansion failed (see ExpandTemplateTags);
// the run must then fail.
bool WriteThumbnailCell(QString& page, const GalleryRun& run, int imageIndex, int pageIndex);
