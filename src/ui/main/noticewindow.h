#pragma once

#include <QWidget>

// Small modeless windows without a title bar that are not listed in the task bar.
inline constexpr Qt::WindowFlags NoticeWindowFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Shows a window modeless in the middle of its owner (or of the screen), then lets
// it paint.
void ShowNoticeWindow(QWidget* window);

// Lets pending events run so that shown windows paint; user input waits.
void PumpWindowMessages();
