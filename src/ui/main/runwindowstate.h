#pragma once

#include "builder/mainwindowstate.h"

class frmMain;

// The main window as a gallery run touches it.
class RunWindowState : public MainWindowState {
public:
    explicit RunWindowState(frmMain& window) : m_window(window) {}

    void setStatusText(const QString& text) override;
    void setWindowEnabled(bool enabled) override;
    void setBusyCursor(bool busy) override;
    void beep(BeepSound sound) override;

private:
    frmMain& m_window;
};
