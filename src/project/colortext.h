#pragma once

#include <QRgb>
#include <QString>

#include <optional>

#include "galleryproject.h"

// Colour text of the project file: the hexadecimal digits of the 0x00BBGGRR value
// itself (blue first), upper case, at least six digits. Not HTML colour text.
QString ColorToHex(Colour color);

// The whole text read as a hexadecimal number of at most eight digits; nothing for
// an empty or non-hexadecimal text. Short texts are not sign-widened.
std::optional<Colour> HexToColor(const QString& text);

// The model keeps colours as 0x00BBGGRR; Qt and the HTML pages read red first.
// ColourToRgb is opaque; RgbToColour drops the alpha.
QRgb ColourToRgb(Colour color);
Colour RgbToColour(QRgb rgb);
