#include "noticewindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

void ShowNoticeWindow(QWidget* window) {
    window->adjustSize();
    const QWidget* owner = window->parentWidget();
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
