/*
 * Turns project colours into page markup: ColorToHTMLHex makes the digits that PageBodyLine sets
 * into the BODY attributes.
 */
#include "htmlcolor.h"

#include "project/colortext.h"

QString ColorToHTMLHex(Colour color) {
    // Padding restores leading zeros: an RGB value of 0xFF gives "ff" and ends as "0000FF".
    return QString::number(ColourToRgb(color) & 0xFFFFFF, 16).rightJustified(6, u'0').toUpper();
}

QString PageBodyLine(const PageColors& colors, const QString& background) {
    if (colors.Enabled != 1)
        return "<BODY " + background + ">";
    return "<BODY BGCOLOR=\"" + ColorToHTMLHex(colors.BGColor) + "\" TEXT=\"" +
           ColorToHTMLHex(colors.FGColor) + "\" LINK=\"" + ColorToHTMLHex(colors.LinkColor) + "\" VLINK=\"" +
           ColorToHTMLHex(colors.VisitedLinkColor) + "\" ALINK=\"" + ColorToHTMLHex(colors.ActiveLinkColor) +
           "\"" + background + ">";
}
