#pragma once

#include <QString>

#include "builder/galleryrun.h"

// Template tags ("<QUILLOMAR_" name ">", any letter case) in user code and caption
// templates, replaced by values of the run. imageIndex is a 1-based image position
// or -1 for none, pageIndex a 1-based thumbnail page or -1 for none; the tags whose
// context is missing stay as typed. The direct page-link tag inserts
// run.DirectThumbPageLinks, which the caller sets for the page being written.
//
// The only failure is the index link of an image whose thumbnail page cannot be
// found (a table without cells); *ok is then false and the run must fail.
QString ExpandTemplateTags(const GalleryRun& run, const QString& text, int imageIndex, int pageIndex,
                           bool* ok = nullptr);

// The four description tags of image imageIndex; the header, the description and
// the footer each go through ExpandTemplateTags with the same context first.
QString ExpandDescriptionTags(const GalleryRun& run, const QString& text, int imageIndex, int pageIndex,
                              bool* ok = nullptr);
