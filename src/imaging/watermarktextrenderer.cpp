/*
 * Measures and draws watermark text with Qt's fonts. Both steps build their font from the same
 * record and split lines the same way, so the measured size fits what is drawn later. Rotation is
 * applied only when drawing; measuring gives the size of the upright text.
 */
#include "imaging/watermarktextrenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

QFont toQFont(const LOGFONT& record) {
    QFont font(record.lfFaceName);
    // The sign is ignored, so -24 and 24 both give 24 pixels; 0 leaves Qt's default size.
    if (record.lfHeight != 0)
        font.setPixelSize(std::abs(record.lfHeight));
    if (record.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(record.lfWeight, 1, 1000)));
    font.setItalic(record.lfItalic != 0);
    font.setUnderline(record.lfUnderline != 0);
    font.setStrikeOut(record.lfStrikeOut != 0);
    if (record.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// CR LF, CR and LF each end a line.
QStringList textLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text.split(QChar('\n'));
}

} // namespace

QSize QPainterTextRenderer::measureText(const LOGFONT& font, const QString& text, bool singleLine) {
    const QFontMetrics metrics(toQFont(font));
    if (singleLine)
        return QSize(metrics.horizontalAdvance(text), metrics.height());
    // An empty text still counts as one line, with width 0.
    const QStringList lines = textLines(text);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSize(width, metrics.height() * int(lines.size()));
}

void QPainterTextRenderer::drawText(QImage& canvas, const LOGFONT& font, const QString& text,
                                    const QRect& rect, WatermarkTextAlign align, QRgb colour) {
    const QFont qfont = toQFont(font);
    const QFontMetrics metrics(qfont);
    const bool antialias = font.lfQuality != NONANTIALIASED_QUALITY;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setRenderHint(QPainter::TextAntialiasing, antialias);
    painter.setFont(qfont);
    painter.setPen(QColor(colour));
    // Moving the origin to the anchor first makes the rotation turn the text about the anchor, not
    // about the canvas corner.
    painter.translate(rect.left(), rect.top());
    // Escapement counts tenths of a degree counter-clockwise; y runs downwards here.
    if (font.lfEscapement != 0)
        painter.rotate(-font.lfEscapement / 10.0);
    if (align == WatermarkTextAlign::CenterBottom) {
        // Qt places text by its baseline, which lies the descent above the line's bottom edge;
        // half the advance to the left centres it on the anchor.
        painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2.0, -metrics.descent()), text);
        return;
    }
    const QStringList lines = textLines(text);
    // With a height of 20 and an ascent of 16, the baselines lie at 16, 36, 56.
    for (int i = 0; i < int(lines.size()); ++i)
        painter.drawText(QPointF(0, i * metrics.height() + metrics.ascent()), lines[i]);
}
