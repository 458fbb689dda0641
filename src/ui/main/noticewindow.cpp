/*
 * Gives notice windows their colours, places and shows them, and runs pending events so they paint
 * even while the caller is busy.
 */
#include "noticewindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

void SetUpNoticeWindow(QWidget* window) {
    QPalette palette = window->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    window->setPalette(palette);
}

void ShowNoticeWindow(QWidget* window) {
    // The size must be final before the centre is worked out from it.
    window->adjustSize();
    const QWidget* owner = window->parentWidget();
    // A missing or hidden owner gives an empty area, which selects the primary screen instead.
    QRect area = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    if (area.isEmpty() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    if (!area.isEmpty())
        window->move(area.center() - window->rect().center());
    window->show();
    window->raise();
    PumpWindowMessages();
}

void PumpWindowMessages() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
