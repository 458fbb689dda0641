#pragma once

#include <QWidget>

// Small modeless windows without a title bar that are not listed in the task bar.
inline constexpr Qt::WindowFlags NoticeWindowFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Sets up a notice window: its owner is disabled while the step runs, and the notice
// is disabled with it, yet its text still reads in full colour.
void SetUpNoticeWindow(QWidget* window);

// Shows a window modeless in the middle of its owner (or of the screen), then lets
// it paint.
void ShowNoticeWindow(QWidget* window);

// Lets pending events run so that shown windows paint; user input waits.
void PumpWindowMessages();
