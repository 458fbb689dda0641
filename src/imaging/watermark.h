#pragma once

#include <QString>

#include "imaging/dibsection.h"
#include "imaging/logfont.h"
#include "project/enumerations.h"

class WatermarkTextRenderer;

// Where the text goes: the anchor handed to the renderer, the escapement and the alignment.
struct WatermarkLayout {
    int x = 0;
    int y = 0;
    int tw = 0;
    int th = 0;
    int escapement = 0;
    bool diagonal = false;
};

// A placement is an index of Enumerations::WatermarkPosition; any other value places the text
// like TopLeft.

// The placement arithmetic alone, for an image of W x H and the measured text size (the line
// height alone for the diagonals).
WatermarkLayout WatermarkTextLayout(int W, int H, int placement, QSize measured);
// The escapement of a diagonal placement for W x H: -/+ floor(atan(H / W) in degrees) x 10.
int WatermarkEscapement(int W, int H, int placement);

// Draws text into a key-coloured buffer of the image's size and blends it onto the image at
// alpha percent. Sets font.lfQuality to 3 and lfEscapement/lfOrientation to the placement's
// rotation. False, and the image unchanged, when the text buffer cannot be made.
// The default renderer uses QPainter: call with a QGuiApplication alive; worker threads are fine.
bool DrawWatermarkText(cDIBSection& image, LOGFONT& font, const QString& text, int placement,
                       DibColour colour, quint8 alpha);
bool DrawWatermarkText(cDIBSection& image, LOGFONT& font, const QString& text, int placement,
                       DibColour colour, quint8 alpha, WatermarkTextRenderer& renderer);
