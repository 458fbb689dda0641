#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "imaging/logfont.h"

// Where the anchor of a drawn text lies: its top-left corner (box placements) or the middle of
// the bottom edge of its line (diagonal placements, before rotation).
enum class WatermarkTextAlign { LeftTop, CenterBottom };

// Measures and draws watermark text, so the placement arithmetic can be tested with known
// metrics. A renderer keeps no state between calls.
class WatermarkTextRenderer {
public:
    virtual ~WatermarkTextRenderer() = default;
    // The size of the text's rectangle: widest line by all lines, or one line when singleLine.
    virtual QSize measureText(const LOGFONT& font, const QString& text, bool singleLine) = 0;
    // Draws text in colour onto canvas (Format_RGB32), anchored at rect's top-left as align says,
    // rotated by font.lfEscapement; nothing is clipped to rect, only to the canvas.
    virtual void drawText(QImage& canvas, const LOGFONT& font, const QString& text, const QRect& rect,
                          WatermarkTextAlign align, QRgb colour) = 0;
};

// Real fonts through QFont and QPainter on a QImage. Needs a QGuiApplication; then it may run on
// worker threads too (QPainter on a QImage is thread-safe in Qt 6).
class QPainterTextRenderer final : public WatermarkTextRenderer {
public:
    QSize measureText(const LOGFONT& font, const QString& text, bool singleLine) override;
    void drawText(QImage& canvas, const LOGFONT& font, const QString& text, const QRect& rect,
                  WatermarkTextAlign align, QRgb colour) override;
};
