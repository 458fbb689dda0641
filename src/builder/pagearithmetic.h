#pragma once

#include "project/galleryproject.h"

// Thumbnail pages needed for imageCount images at rows x columns per page; 0 when
// the table holds no cell.
int GetThumbPageCount(const GalleryProject& project, int imageCount);

// The thumbnail page (1-based) that holds image imageIndex (1-based); 0 when the
// table holds no cell.
int GetThumbPageOfImage(const GalleryProject& project, int imageIndex);
