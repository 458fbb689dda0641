#pragma once

#include <QString>

#include "builder/galleryrun.h"

// The image line of the wrapper page of image imageIndex: the IMG tag with its
// size and popup attributes, inside the caption table and the description table
// when those are on. False in *ok when a tag expansion failed.
QString WrapperImageLine(const GalleryRun& run, int imageIndex, bool* ok = nullptr);
