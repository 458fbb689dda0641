/*
 * Paints the program icon in code at three sizes and hands out one shared copy.
 */
#include "appicon.h"

#include <QPainter>
#include <QPixmap>

QIcon QuillomarIcon() {
    // The lambda runs at the first call only. QPixmap needs the application object, so that call
    // must come after it exists.
    static const QIcon icon = [] {
        QIcon result;
        for (int size : {16, 32, 64}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            // All shapes use a 16-unit grid; m scales it by 1, 2 or 4.
            const qreal m = size / 16.0;
            painter.setPen(QPen(QColor(40, 40, 90), m));
            painter.setBrush(QColor(235, 240, 250));
            painter.drawRect(QRectF(1.5 * m, 2.5 * m, 13 * m, 11 * m));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(70, 130, 200));
            painter.drawPolygon(
                QPolygonF({QPointF(2.5 * m, 12.5 * m), QPointF(7 * m, 6 * m), QPointF(10 * m, 10 * m),
                           QPointF(11.5 * m, 8 * m), QPointF(13.5 * m, 12.5 * m)}));
            painter.setBrush(QColor(230, 170, 40));
            painter.drawEllipse(QPointF(11.5 * m, 5.5 * m), 1.5 * m, 1.5 * m);
            // Painting has to end before the pixmap is copied into the icon.
            painter.end();
            result.addPixmap(pixmap);
        }
        return result;
    }();
    return icon;
}
