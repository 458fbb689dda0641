#pragma once

#include <QString>

#include <optional>

#include "builder/galleryrun.h"

// The thumbnail page or wrapper page that the slide-show refresh of image
// imageIndex's wrapper page names; "" when that page does not refresh. Nothing when
// the image's thumbnail page cannot be found.
std::optional<QString> WrapperRefreshTarget(const GalleryRun& run, int imageIndex);

// The text of the wrapper page of image imageIndex (1 to ImageCount), every line
// ended by CR LF. Nothing when a link or tag needed the thumbnail page of an image
// and it cannot be found (a table without cells); the run must then fail.
std::optional<QString> WrapperPageText(const GalleryRun& run, int imageIndex);
