/*
 * Applies the enabled filters to one image in place, one after another. The order argument selects
 * one of two step tables and a single loop walks it, so both orders share the same switch and
 * differ only in sequence. The first filter to refuse its amount ends the run and is named in the
 * result.
 */
#include "imaging/filterchain.h"

#include <span>

#include "imaging/pixelrandom.h"

namespace {

enum class Filter { Brightness, Fade, Noise, Grayscale };

constexpr Filter GalleryOrder[] = {Filter::Brightness, Filter::Fade, Filter::Noise, Filter::Grayscale};
constexpr Filter PreviewOrder[] = {Filter::Noise, Filter::Fade, Filter::Brightness, Filter::Grayscale};

} // namespace

FilterFailure ApplyFilterChain(cDIBSection& image, const FilterSettings& filters, FilterOrder order,
                               quint64 noiseSeed) {
    const std::span<const Filter> steps = order == FilterOrder::Gallery
                                              ? std::span<const Filter>(GalleryOrder)
                                              : std::span<const Filter>(PreviewOrder);
    for (const Filter filter : steps) {
        switch (filter) {
        case Filter::Brightness:
            // Only the value 1 turns a filter on. Steps done before a failure stay in the pixels:
            // in Preview order, noise and fade may already be applied when brightness fails.
            if (filters.Brightness == 1 && !cDIBSection::Lighten(image, filters.BrightnessValue))
                return FilterFailure::Brightness;
            break;
        case Filter::Fade:
            if (filters.Fade == 1 && !cDIBSection::Fade(image, filters.FadeValue))
                return FilterFailure::Fade;
            break;
        case Filter::Noise:
            if (filters.Noise == 1) {
                // Built inside the step, so no draw position carries over from one image to the
                // next.
                SeededPixelRandom random(noiseSeed);
                cDIBSection::AddNoise(image, filters.NoiseValue, filters.NoiseRandom == 1, random);
            }
            break;
        case Filter::Grayscale:
            if (filters.Grayscale == 1)
                cDIBSection::GrayScale(image);
            break;
        }
    }
    return FilterFailure::None;
}
