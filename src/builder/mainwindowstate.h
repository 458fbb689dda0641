#pragma once

#include <QString>

enum class BeepSound { Exclamation = 0x30, Information = 0x40 };

// The main window as a gallery run touches it: status text, enabled state, pointer, beep.
class MainWindowState {
public:
    virtual ~MainWindowState() = default;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setWindowEnabled(bool enabled) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void beep(BeepSound sound) = 0;
};
