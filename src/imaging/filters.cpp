#include "imaging/dibsection.h"

#include <algorithm>

#include "imaging/hls.h"
#include "imaging/pixelrandom.h"
#include "imaging/rounding.h"

// The deterministic filters walk rows in memory order; each pixel's result depends on that pixel
// alone, so the order does not change the output.

namespace {

std::uint8_t toByte(int value) {
    return std::uint8_t(std::clamp(value, 0, 255));
}

} // namespace

void cDIBSection::GrayScale(cDIBSection& target) {
    const int width = target.width();
    for (int y = 0; y < target.height(); ++y) {
        std::uint8_t* pixel = target.scanLine(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            const int sum = 222 * pixel[2] + 707 * pixel[1] + 71 * pixel[0];
            const std::uint8_t level = std::uint8_t(divideRoundHalfEven(sum, 1000));
            pixel[0] = pixel[1] = pixel[2] = level;
        }
    }
}

bool cDIBSection::Fade(cDIBSection& target, int amount) {
    // Beyond this range a channel would not fit a byte.
    if (amount < 0 || amount > 255)
        return false;
    const qsizetype rowBytes = qsizetype(target.width()) * 3;
    for (int y = 0; y < target.height(); ++y) {
        std::uint8_t* channel = target.scanLine(y);
        for (qsizetype i = 0; i < rowBytes; ++i)
            channel[i] = std::uint8_t((channel[i] * amount) / 255);
    }
    return true;
}

bool cDIBSection::Lighten(cDIBSection& target, int amount) {
    // Below -100 the lightness turns negative and no channel fits a byte.
    if (amount < -100)
        return false;
    const double factor = amount / 100.0 + 1.0;
    const int width = target.width();
    for (int y = 0; y < target.height(); ++y) {
        std::uint8_t* pixel = target.scanLine(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            float h;
            float s;
            float l;
            RGBToHLS(pixel[2], pixel[1], pixel[0], h, s, l);
            l = float(factor * double(l));
            if (l > 1)
                l = 1;
            int r;
            int g;
            int b;
            HLSToRGB(h, s, l, r, g, b);
            pixel[0] = toByte(b);
            pixel[1] = toByte(g);
            pixel[2] = toByte(r);
        }
    }
    return true;
}

void cDIBSection::AddNoise(cDIBSection& target, int amount, bool randomPixels, PixelRandomSource& random) {
    const int n = (amount * 128) / 100;
    const int half = n / 2;
    // Columns outer, rows inner: the sequence of draws is part of the result.
    for (int x = 0; x < target.width(); ++x) {
        for (int y = 0; y < target.height(); ++y) {
            std::uint8_t* pixel = target.scanLine(y) + 3 * qsizetype(x);
            if (randomPixels && !(double(random.draw()) * 100.0 > amount))
                continue;
            for (int channel = 0; channel < 3; ++channel) {
                const double r = random.draw();
                pixel[channel] = toByte(roundHalfEven(r * n + double(pixel[channel] - half)));
            }
        }
    }
}
