#pragma once

#include <optional>

#include "builder/galleryrun.h"
#include "builder/runcontext.h"
#include "project/galleryproject.h"
#include "project/imageentry.h"

class PublishSession;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size at which the pages show a gallery image. measure gives the source's
// width and height (nothing when the header cannot be read); it is asked only when
// KeepSize or KeepAspectRatio is on. A side that cannot be worked out stays 0.
template <typename Measure> PixelSize DisplaySizeFor(const ResizeSettings& resize, Measure&& measure);
PixelSize DisplaySize(const ResizeSettings& resize, std::optional<PixelSize> source);
// The thumbnail's size from the display size (thumbnails have no KeepSize).
PixelSize ThumbnailSize(const ResizeSettings& resize, PixelSize display);

// first / second x third in double precision, rounded half to even; nothing for a
// division by zero or a result outside 32 bits.
std::optional<int> ScaledSide(double first, double second, double third);

// The file name of a row's gallery image: its Name and its source's extension.
QString ImageFileName(const ImageEntry& row);

// The information pass: ImageInfos, the counts and the four maxima.
StageOutcome CollectImageInformation(GalleryRun& run, RunContext& context);

// The size texts of gallery image files already in place (no gallery images made).
StageOutcome ReadImageSizeTexts(GalleryRun& run, RunContext& context, PublishSession* publish);

template <typename Measure> PixelSize DisplaySizeFor(const ResizeSettings& resize, Measure&& measure) {
    if (resize.KeepSize == 1 || resize.KeepAspectRatio == 1)
        return DisplaySize(resize, measure());
    return DisplaySize(resize, std::nullopt);
}
