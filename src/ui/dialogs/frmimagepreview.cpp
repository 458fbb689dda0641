/*
 * Shows one picture centred on black across the whole screen. SetPicture decodes the part that can
 * be seen and records where it lies in the full picture; the first paintEvent after it turns that
 * into a window position. resizeEvent holds the window to the screen's geometry, which the
 * centring relies on.
 */
#include "frmimagepreview.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

namespace {

QRect screenRect(const QWidget* widget) {
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

frmPreview::frmPreview(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPreview");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setGeometry(screenRect(this));
}

void frmPreview::SetPicture(const QString& title, const QString& path) {
    m_painted = false;
    m_part = {};
    m_pictureSize = {};
    m_shownPart = {};
    setWindowTitle("Full Screen Preview: " + title);
    QImageReader reader(path);
    // size() and the clip rectangle both count in the stored orientation, so rotation by metadata
    // stays off.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid()) {
        const QRect screen = screenRect(this);
        // Only the middle part that fits on the screen is decoded.
        QRect part(QPoint(0, 0), size);
        if (size.width() > screen.width() || size.height() > screen.height()) {
            // A 4000x3000 picture on a 1920x1080 screen gives a part of 1920x1080 at (1040, 960).
            const QSize visible = size.boundedTo(screen.size());
            part = QRect(QPoint((size.width() - visible.width()) / 2, (size.height() - visible.height()) / 2),
                         visible);
            reader.setClipRect(part);
        }
        m_part = reader.read();
        if (!m_part.isNull()) {
            m_pictureSize = size;
            m_shownPart = part;
        }
    }
    update();
}

void frmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QRect screen = screenRect(this);
    // The comparison ends the recursion, as setGeometry can bring another resizeEvent.
    if (geometry() != screen)
        setGeometry(screen);
}

void frmPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_part.isNull())
        return;
    if (!m_painted) {
        m_painted = true;
        // For that 4000x3000 picture the offset is (-1040, -960); adding the part's corner draws
        // it at (0, 0).
        m_offset = QPoint((width() - m_pictureSize.width()) / 2, (height() - m_pictureSize.height()) / 2);
    }
    painter.drawImage(m_offset + m_shownPart.topLeft(), m_part);
}
