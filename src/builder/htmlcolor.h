#pragma once

#include <QString>

#include "project/galleryproject.h"

// Six upper-case hexadecimal digits, red, green and blue, without "#"; the highest
// byte of the 0x00BBGGRR value is ignored.
QString ColorToHTMLHex(Colour color);

// The BODY line of a page: the five page colours when they are on, then the
// background attribute text (with its own leading blank, or empty).
QString PageBodyLine(const PageColors& colors, const QString& background);
