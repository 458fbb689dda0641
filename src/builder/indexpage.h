#pragma once

#include <QString>

#include "builder/galleryrun.h"

// The text of the index frameset page of the run, every line ended by CR LF.
QString IndexPageText(const GalleryRun& run);
