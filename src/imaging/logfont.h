#pragma once

#include <QString>

// The font record of the watermark. lfHeight below 0 is the character height in pixels
// (minus); lfEscapement is the rotation in tenths of a degree counter-clockwise;
// lfQuality 3 asks for drawing without antialiasing.
struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    QString lfFaceName; // at most LF_FACESIZE - 1 characters

    bool operator==(const LOGFONT&) const = default;
};

constexpr int LF_FACESIZE = 32;
constexpr quint8 NONANTIALIASED_QUALITY = 3;

// point size x pixels per inch / 72, rounded to the nearest integer with halves to even.
int FontPixelHeight(int pointSize, int pixelsPerInch);

// The record for a watermark's font fields: lfHeight = -FontPixelHeight, the weight and the three
// switches as absolute values (settings store truth as -1), the face name cut to 31 characters,
// every other field 0.
LOGFONT MakeWatermarkFont(const QString& fontName, int fontSize, int fontWeight, int fontItalic,
                          int fontUnderline, int fontStrikeOut, int pixelsPerInch);
