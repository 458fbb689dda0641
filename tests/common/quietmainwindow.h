#pragma once

#include "builder/mainwindowstate.h"

// The main window's state for a run whose window a test does not look at.
class QuietMainWindow : public MainWindowState {
public:
    void setStatusText(const QString&) override {}
    void setWindowEnabled(bool) override {}
    void setBusyCursor(bool) override {}
    void beep(BeepSound) override {}
};
