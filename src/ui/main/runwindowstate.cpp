/*
 * Passes a gallery run's status text, enabling, cursor and beep requests straight to the main
 * window or the application.
 */
#include "runwindowstate.h"

#include <QApplication>

#include "ui/main/frmmain.h"

void RunWindowState::setStatusText(const QString& text) {
    m_window.SetStatusText(text);
}

void RunWindowState::setWindowEnabled(bool enabled) {
    m_window.setEnabled(enabled);
}

// Calls do not nest: one false removes the wait cursor whatever came before.
void RunWindowState::setBusyCursor(bool busy) {
    if (busy)
        m_window.setCursor(Qt::WaitCursor);
    else
        m_window.unsetCursor();
}

void RunWindowState::beep(BeepSound) {
    QApplication::beep(); // the desktop has one sound for both
}
