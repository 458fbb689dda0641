#pragma once

#include <QStringList>

#include "builder/mainwindowstate.h"
#include "builder/memoryprogress.h"
#include "platform/messageservice.h"

// Message boxes on the console: "title: text" on standard error, every question
// answered with its first button (a headless run is never cancelled).
class ConsoleMessageService : public MessageService {
public:
    MessageAnswer show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons = MessageButtons::Ok) override;
    // The texts shown, in order.
    QStringList shown;
};

// The progress window of a headless run: the first and second lines go to standard
// output when they change (with --quiet only the first line).
class ConsoleProgressWindow : public MemoryProgressWindow {
public:
    ConsoleProgressWindow(MessageService& messages, bool quiet)
        : MemoryProgressWindow(messages), m_quiet(quiet) {}
    void SetText1(const QString& text) override;
    void SetText2(const QString& text) override;

private:
    bool m_quiet;
};

// The main window of a headless run: nothing to enable, point or beep.
class ConsoleMainWindow : public MainWindowState {
public:
    void setStatusText(const QString&) override {}
    void setWindowEnabled(bool) override {}
    void setBusyCursor(bool) override {}
    void beep(BeepSound) override {}
};
