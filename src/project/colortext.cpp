/*
 * Converts colour values to and from hexadecimal text and swaps between blue-first and red-first
 * channel order.
 */
#include "colortext.h"

QString ColorToHex(Colour color) {
    return QString::number(color, 16).toUpper().rightJustified(6, '0');
}

std::optional<Colour> HexToColor(const QString& text) {
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    Colour value = 0;
    for (const QChar c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c.unicode() - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c.unicode() - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c.unicode() - 'a' + 10;
        else
            return std::nullopt;
        // Earlier digits move up one place: "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + Colour(digit);
    }
    return value;
}

QRgb ColourToRgb(Colour color) {
    // 0x00FF8000 gives red 0, green 128, blue 255.
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

Colour RgbToColour(QRgb rgb) {
    return Colour(qRed(rgb)) | (Colour(qGreen(rgb)) << 8) | (Colour(qBlue(rgb)) << 16);
}
