#include "htmlcolor.h"

QString ColorToHTMLHex(Colour color) {
    const auto channel = [color](int shift) {
        return QString::number((color >> shift) & 0xFF, 16).rightJustified(2, u'0').toUpper();
    };
    return channel(0) + channel(8) + channel(16);
}

QString PageBodyLine(const PageColors& colors, const QString& background) {
    if (colors.Enabled != 1)
        return "<BODY " + background + ">";
    return "<BODY BGCOLOR=\"" + ColorToHTMLHex(colors.BGColor) + "\" TEXT=\"" +
           ColorToHTMLHex(colors.FGColor) + "\" LINK=\"" + ColorToHTMLHex(colors.LinkColor) + "\" VLINK=\"" +
           ColorToHTMLHex(colors.VisitedLinkColor) + "\" ALINK=\"" + ColorToHTMLHex(colors.ActiveLinkColor) +
           "\"" + background + ">";
}
