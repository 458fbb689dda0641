/*
 * Works out the watermark's character height in pixels and fills its font record from the
 * settings.
 */
#include "imaging/logfont.h"

#include <cstdlib>

#include "imaging/rounding.h"

int FontPixelHeight(int pointSize, int pixelsPerInch) {
    return roundHalfEven(double(pointSize) * double(pixelsPerInch) / 72.0);
}

LOGFONT MakeWatermarkFont(const QString& fontName, int fontSize, int fontWeight, int fontItalic,
                          int fontUnderline, int fontStrikeOut, int pixelsPerInch) {
    LOGFONT font;
    // 12 points at 96 pixels per inch give 12 * 96 / 72 = 16, stored as -16.
    font.lfHeight = -FontPixelHeight(fontSize, pixelsPerInch);
    font.lfWeight = std::abs(fontWeight);
    font.lfItalic = quint8(std::abs(fontItalic));
    font.lfUnderline = quint8(std::abs(fontUnderline));
    font.lfStrikeOut = quint8(std::abs(fontStrikeOut));
    // Leaves room for a terminating null within LF_FACESIZE.
    font.lfFaceName = fontName.left(LF_FACESIZE - 1);
    return font;
}
