#include "imaging/dibsection.h"

#include <algorithm>
#include <memory>
#include <new>

#include "imaging/rounding.h"

std::optional<cDIBSection> cDIBSection::Resample(int lNewHeight, int lNewWidth) const {
    cDIBSection result;
    if (isEmpty() || !result.CreateToFill(lNewWidth, lNewHeight))
        return std::nullopt;
    if (lNewWidth == m_width && lNewHeight == m_height)
        result.LoadPictureBlt(*this);
    else if (!ResampleDib(result))
        return std::nullopt;
    return result;
}

namespace {

// Where destination column x samples the source; the same for every row.
struct ColumnSample {
    qsizetype left;  // byte offset of column ix
    qsizetype right; // byte offset of column ix + 1 (ix again at the right edge)
    double weightLeft;
    double weightRight;
};

} // namespace

// Bilinear over the 2 x 2 nearest source pixels, anchored at the bottom-left pixel. The number
// types decide the results at halves: float scales, positions and fractions; each source column
// is rounded after the vertical step, the result again after the horizontal one.
bool cDIBSection::ResampleDib(cDIBSection& destination) const {
    const int srcW = m_width;
    const int srcH = m_height;
    const int dstW = destination.m_width;
    const int dstH = destination.m_height;
    const float xScale = float(double(srcW - 1) / double(dstW));
    const float yScale = float(double(srcH - 1) / double(dstH));

    // The tables may be as wide as the destination: a failed allocation is a failed resample.
    const std::unique_ptr<ColumnSample[]> columns(new (std::nothrow) ColumnSample[size_t(dstW)]);
    if (!columns)
        return false;
    for (int x = 0; x < dstW; ++x) {
        const float fx = float(double(xScale) * double(x));
        // The guards repeat a one-pixel-wide source and keep rounding from reading past the edge.
        const int ix = std::min(int(fx), srcW - 1);
        const float dx = float(double(fx) - double(ix));
        columns[size_t(x)] = {3 * qsizetype(ix), 3 * qsizetype(std::min(ix + 1, srcW - 1)), 1.0 - double(dx),
                              double(dx)};
    }

    // When the destination samples most source columns (enlarging, or reducing by less than
    // half), each source column's vertical value is worked out once per row and shared.
    const bool shareColumns = srcW <= 2 * qint64(dstW);
    std::unique_ptr<int[]> vertical;
    if (shareColumns) {
        vertical.reset(new (std::nothrow) int[size_t(srcW) * 3]);
        if (!vertical)
            return false;
    }

    for (int y = 0; y < dstH; ++y) {
        const float fy = float(double(yScale) * double(y));
        const int iy = std::min(int(fy), srcH - 1);
        const float dy = float(double(fy) - double(iy));
        const std::uint8_t* row0 = scanLine(iy);
        const std::uint8_t* row1 = scanLine(std::min(iy + 1, srcH - 1));
        const double wy0 = 1.0 - double(dy);
        const double wy1 = double(dy);
        std::uint8_t* out = destination.scanLine(y);

        if (shareColumns) {
            for (qsizetype i = 0; i < qsizetype(srcW) * 3; ++i)
                vertical[size_t(i)] = roundHalfEven(wy0 * row0[i] + wy1 * row1[i]);
            for (int x = 0; x < dstW; ++x) {
                const ColumnSample& column = columns[size_t(x)];
                for (int channel = 0; channel < 3; ++channel) {
                    const int c0 = vertical[size_t(column.left + channel)];
                    const int c1 = vertical[size_t(column.right + channel)];
                    const int c = roundHalfEven(column.weightLeft * c0 + column.weightRight * c1);
                    *out++ = std::uint8_t(std::clamp(c, 0, 255));
                }
            }
            continue;
        }
        for (int x = 0; x < dstW; ++x) {
            const ColumnSample& column = columns[size_t(x)];
            for (int channel = 0; channel < 3; ++channel) {
                const int c0 =
                    roundHalfEven(wy0 * row0[column.left + channel] + wy1 * row1[column.left + channel]);
                const int c1 =
                    roundHalfEven(wy0 * row0[column.right + channel] + wy1 * row1[column.right + channel]);
                const int c = roundHalfEven(column.weightLeft * c0 + column.weightRight * c1);
                *out++ = std::uint8_t(std::clamp(c, 0, 255));
            }
        }
    }
    return true;
}
