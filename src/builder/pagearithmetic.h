#pragma once

#include <optional>

#include "project/galleryproject.h"

// The number of GetThumbPageOfImage's failure, reported by the run's error handler.
constexpr qint64 ThumbPageOfImageErrorNumber = -2147221504LL;

// A thumbnail table box (rows or columns) read as a whole number, halves to even;
// nothing for a text that is no number or lies outside 32 bits. The page count,
// the page of an image and the page writer all read the table through this, so
// they always agree on the images per page.
std::optional<int> ThumbTableNumber(const QString& text);

// Rows x columns of the thumbnail table (64-bit); 0 when either box is no number.
qint64 ThumbImagesPerPage(const GalleryProject& project);

// Thumbnail pages needed for imageCount images at rows x columns per page; 0 when
// the table holds no cell or a box is no number.
int GetThumbPageCount(const GalleryProject& project, int imageCount);

// The thumbnail page (1-based) that holds image imageIndex (1-based); 0 means the
// lookup failed (no cell in the table, a box that is no number), which the callers
// turn into a failure of the run.
int GetThumbPageOfImage(const GalleryProject& project, int imageIndex);
