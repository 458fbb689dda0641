#pragma once

#include <QString>

#include "project/galleryproject.h"

// Six upper-case hexadecimal digits, red, green and blue, without "#"; the highest
// byte of the 0x00BBGGRR value is ignored.
QString ColorToHTMLHex(Colour color);
