/*
 * Works out where a watermark text goes on an image and blends it in. The text is first measured,
 * then placed by arithmetic that knows only the image size, the placement and the measured size,
 * and drawn onto a canvas filled with a key colour. That canvas is then laid over the image with
 * the key left out. The image is written only in this last step, so an earlier failure leaves it
 * as it was.
 */
#include "imaging/watermark.h"

#include <QImage>

#include <cmath>

#include "imaging/rounding.h"
#include "imaging/watermarktextrenderer.h"
#include "project/colortext.h"

using Enumerations::WatermarkPosition;

namespace {

bool isDiagonal(int placement) {
    return is(placement, WatermarkPosition::TopLeftToBottomRight, WatermarkPosition::BottomLeftToTopRight);
}

double diagonalAngle(int W, int H) {
    return std::atan(double(H) / double(W));
}

} // namespace

int WatermarkEscapement(int W, int H, int placement) {
    if (!isDiagonal(placement))
        return 0;
    // The degrees come from this 14-decimal pi, which puts a square's diagonal just above 45.
    const double degrees = diagonalAngle(W, H) * 180.0 / 3.14159265358979;
    // The fraction is dropped before scaling, so the result is a whole number of degrees: 400 x
    // 300 gives 36.87 degrees and 360 tenths. For a square, a value a hair under 45 would drop to
    // 440.
    const int tenths = int(std::floor(degrees)) * 10;
    return is(placement, WatermarkPosition::TopLeftToBottomRight) ? -tenths : tenths;
}

WatermarkLayout WatermarkTextLayout(int W, int H, int placement, QSize measured) {
    WatermarkLayout layout;
    if (isDiagonal(placement)) {
        // The bottom middle of the rotated line lies half a line height from the image centre,
        // so the line's middle runs through the centre.
        const double a = diagonalAngle(W, H);
        const double t = measured.height() / 2.0;
        layout.diagonal = true;
        layout.escapement = WatermarkEscapement(W, H, placement);
        // Going down across the rotated line shifts x left when the text descends and right when
        // it climbs; y grows in both cases. For 400 x 300 and a line height of 50, t is 25, sin
        // 0.6 and cos 0.8, so x is 185 or 215 and y is 170.
        layout.x = is(placement, WatermarkPosition::TopLeftToBottomRight)
                       ? roundHalfEven(W / 2.0 - t * std::sin(a))
                       : roundHalfEven(t * std::sin(a) + W / 2.0);
        layout.y = roundHalfEven(t * std::cos(a) + H / 2.0);
        layout.tw = W;
        layout.th = H;
        return layout;
    }
    const int tw = measured.width();
    const int th = measured.height();
    // Negative when the text is wider than the image, so it overhangs both sides equally. Halves
    // go to the even number: 100 and 35 give 32.5, hence 32.
    const int cx = roundHalfEven(W / 2.0 - tw / 2.0);
    const int cy = roundHalfEven(H / 2.0 - th / 2.0);
    layout.tw = tw;
    layout.th = th;
    // Each case sets only the coordinates that differ from 0, the left or top edge the layout
    // starts with.
    switch (static_cast<WatermarkPosition>(placement)) {
    case WatermarkPosition::TopCenter:
        layout.x = cx;
        break;
    case WatermarkPosition::TopRight:
        layout.x = W - tw;
        break;
    case WatermarkPosition::LeftCenter:
        layout.y = cy;
        break;
    case WatermarkPosition::Center:
        layout.x = cx;
        layout.y = cy;
        break;
    case WatermarkPosition::RightCenter:
        layout.x = W - tw;
        layout.y = cy;
        break;
    case WatermarkPosition::BottomLeft:
        layout.y = H - th;
        break;
    case WatermarkPosition::BottomCenter:
        layout.x = cx;
        layout.y = H - th;
        break;
    case WatermarkPosition::BottomRight:
        layout.x = W - tw;
        layout.y = H - th;
        break;
    default: // top left, and any value out of range
        break;
    }
    return layout;
}

bool DrawWatermarkText(cDIBSection& image, LOGFONT& font, const QString& text, int placement,
                       DibColour colour, quint8 alpha, WatermarkTextRenderer& renderer) {
    if (image.isEmpty())
        return false;
    const int W = image.width();
    const int H = image.height();
    QImage canvas(W, H, QImage::Format_RGB32);
    if (canvas.isNull())
        return false;

    // Smoothed edges would be mixtures of the text and key colours, which the exact key comparison
    // would not skip, leaving a fringe around the letters.
    font.lfQuality = NONANTIALIASED_QUALITY;
    const bool diagonal = isDiagonal(placement);
    // The renderer takes the rotation from the font record, so it has to be set before drawing.
    font.lfEscapement = WatermarkEscapement(W, H, placement);
    font.lfOrientation = font.lfEscapement;
    const QSize measured = renderer.measureText(font, text, diagonal);
    const WatermarkLayout layout = WatermarkTextLayout(W, H, placement, measured);

    // The key colour never equals the text colour, so only the text's pixels are blended.
    const DibColour key = 0xFFFFFF - (colour & 0xFFFFFF);
    // Each byte of the key is 255 minus that of the text colour, and since 255 is odd the two
    // can't be equal: text 0x0000FF gives key 0xFFFF00.
    canvas.fill(ColourToRgb(key));
    renderer.drawText(canvas, font, text, QRect(layout.x, layout.y, layout.tw, layout.th),
                      diagonal ? WatermarkTextAlign::CenterBottom : WatermarkTextAlign::LeftTop,
                      ColourToRgb(colour));

    cDIBSection textBuffer;
    if (!textBuffer.fromQImage(canvas))
        return false;
    return cDIBSection::TransparentCopy(textBuffer, image, key, alpha);
}

bool DrawWatermarkText(cDIBSection& image, LOGFONT& font, const QString& text, int placement,
                       DibColour colour, quint8 alpha) {
    QPainterTextRenderer renderer;
    return DrawWatermarkText(image, font, text, placement, colour, alpha, renderer);
}
