/*
 * Lays one image over another, skipping the source pixels that equal the key colour and mixing the
 * others in at alpha percent; a source larger than the destination is refused before anything is
 * written.
 */
#include "imaging/dibsection.h"

#include <cstring>

#include "imaging/rounding.h"

bool cDIBSection::TransparentCopy(const cDIBSection& source, cDIBSection& destination, DibColour keyColor,
                                  quint8 alpha) {
    if (source.height() > destination.height() || source.width() > destination.width())
        return false;
    // The key holds red in its lowest byte, while the pixels are stored blue, green, red.
    const std::uint8_t keyRed = keyColor & 0xFF;
    const std::uint8_t keyGreen = (keyColor >> 8) & 0xFF;
    const std::uint8_t keyBlue = (keyColor >> 16) & 0xFF;
    const int keep = 100 - alpha;
    // Both buffers are addressed from their bottom-left corners.
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* s = source.scanLine(y);
        std::uint8_t* d = destination.scanLine(y);
        for (int x = 0; x < source.width(); ++x, s += 3, d += 3) {
            if (s[0] == keyBlue && s[1] == keyGreen && s[2] == keyRed)
                continue;
            // At alpha 30, a destination byte of 200 under a source byte of 100 becomes (200 * 70
            // + 100 * 30) / 100 = 170.
            if (alpha < 100) {
                for (int channel = 0; channel < 3; ++channel)
                    d[channel] =
                        std::uint8_t(divideRoundHalfEven(d[channel] * keep + s[channel] * alpha, 100));
            } else {
                std::memcpy(d, s, 3);
            }
        }
    }
    return true;
}
