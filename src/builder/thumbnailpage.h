#pragma once

#include <QString>

#include <optional>

#include "builder/galleryrun.h"

// The images on thumbnail page pageIndex: first image position and count.
struct ThumbPageImages {
    int First = 1;
    int Count = 0;
};
ThumbPageImages ThumbnailPageImages(const GalleryRun& run, int pageIndex);

// The text of thumbnail page pageIndex (1 to ThumbPageCount), every line ended by
// CR LF. Its user code sees the direct page links of this page, whatever
// run.DirectThumbPageLinks holds. Nothing when a tag expansion failed (the index
// link of an image whose thumbnail page cannot be found); the run must then fail.
std::optional<QString> ThumbnailPageText(const GalleryRun& run, int pageIndex);
