#include "imaging/dibsection.h"

#include <algorithm>

#include "imaging/rounding.h"

std::optional<cDIBSection> cDIBSection::Resample(int lNewHeight, int lNewWidth) const {
    cDIBSection result;
    if (isEmpty() || !result.Create(lNewWidth, lNewHeight))
        return std::nullopt;
    if (lNewWidth == m_width && lNewHeight == m_height)
        result.LoadPictureBlt(*this);
    else
        ResampleDib(result);
    return result;
}

// Bilinear over the 2 x 2 nearest source pixels, anchored at the bottom-left pixel. The number
// types decide the results at halves: float scales, positions and fractions; each column is
// rounded after the vertical step, the result again after the horizontal one.
void cDIBSection::ResampleDib(cDIBSection& destination) const {
    const int srcW = m_width;
    const int srcH = m_height;
    const int dstW = destination.m_width;
    const int dstH = destination.m_height;
    const float xScale = float(double(srcW - 1) / double(dstW));
    const float yScale = float(double(srcH - 1) / double(dstH));

    for (int y = 0; y < dstH; ++y) {
        const float fy = float(double(yScale) * double(y));
        const int iy = std::min(int(fy), srcH - 1);
        const float dy = float(double(fy) - double(iy));
        // A one-pixel-high source repeats its row; the guard also keeps rounding from reading past the top.
        const int iy1 = std::min(iy + 1, srcH - 1);
        const std::uint8_t* row0 = scanLine(iy);
        const std::uint8_t* row1 = scanLine(iy1);
        std::uint8_t* out = destination.scanLine(y);
        const double wy0 = 1.0 - double(dy);
        const double wy1 = double(dy);

        for (int x = 0; x < dstW; ++x) {
            const float fx = float(double(xScale) * double(x));
            const int ix = std::min(int(fx), srcW - 1);
            const float dx = float(double(fx) - double(ix));
            const int ix1 = std::min(ix + 1, srcW - 1);
            const double wx0 = 1.0 - double(dx);
            const double wx1 = double(dx);
            const std::uint8_t* p00 = row0 + 3 * qsizetype(ix);
            const std::uint8_t* p10 = row0 + 3 * qsizetype(ix1);
            const std::uint8_t* p01 = row1 + 3 * qsizetype(ix);
            const std::uint8_t* p11 = row1 + 3 * qsizetype(ix1);
            for (int channel = 0; channel < 3; ++channel) {
                const int c0 = roundHalfEven(wy0 * p00[channel] + wy1 * p01[channel]);
                const int c1 = roundHalfEven(wy0 * p10[channel] + wy1 * p11[channel]);
                const int c = roundHalfEven(wx0 * c0 + wx1 * c1);
                out[3 * qsizetype(x) + channel] = std::uint8_t(std::clamp(c, 0, 255));
            }
        }
    }
}
