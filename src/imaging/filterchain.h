#pragma once

#include <QtGlobal>

#include "imaging/dibsection.h"
#include "project/galleryproject.h"

// The gallery's images and the filter dialog's preview run the same filters in orders of
// their own; the orders are kept as they are, since each is what its users have seen.
enum class FilterOrder {
    Gallery, // brightness, fade, noise, grayscale
    Preview  // noise, fade, brightness, grayscale
};

// The filter whose amount no channel can take; the chain stops there.
enum class FilterFailure { None, Brightness, Fade };

// Runs the filters the settings turn on, in the given order; the noise draws from a
// random source seeded with noiseSeed.
FilterFailure ApplyFilterChain(cDIBSection& image, const FilterSettings& filters, FilterOrder order,
                               quint64 noiseSeed);
