#include "htmlcolor.h"

QString ColorToHTMLHex(Colour color) {
    const auto channel = [color](int shift) {
        return QString::number((color >> shift) & 0xFF, 16).rightJustified(2, u'0').toUpper();
    };
    return channel(0) + channel(8) + channel(16);
}
