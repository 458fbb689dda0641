/*
 * Implements the run's progress interface with plain fields: the run writes through the overridden
 * setters, and a console tool or test reads the values back through the getters. File logging and
 * the clock take effect in ShowWindow and CloseForGood, so both are set before the window is
 * shown. A cancel comes in through pressCancel, which raises the flag and then calls the
 * registered check.
 */
#pragma once

#include <QString>

#include "builder/runprogress.h"

// A forward declaration is enough here, because the class holds only a reference.
class MessageService;

// A progress window without a window: keeps the texts, bars and log box in memory
// and the upload log on disk. The console tool and tests build on it; nobody can
// press Close, so the failure wait returns at once.
class MemoryProgressWindow : public RunProgressWindow {
public:
    // The message service is kept by reference and must outlive this object.
    explicit MemoryProgressWindow(MessageService& messages) : m_messages(messages) {}

    void SetMax(int value) override { m_max = value; }
    int GetMax() const override { return m_max; }
    void SetProgress(int value) override { m_progress = value; }
    int GetProgress() const override { return m_progress; }
    void SetCaption(const QString& text) override { m_caption = text; }
    void SetText1(const QString& text) override { m_text1 = text; }
    void SetText2(const QString& text) override { m_text2 = text; }
    void SetText3(const QString& text, bool append) override;
    void SetFileProgress(int percent) override { m_fileProgress = percent; }
    void WriteLog(const QString& text) override;
    bool IsCancelled() const override { return m_cancelled; }
    // Takes false as well, so a cancel can be withdrawn after it was pressed.
    void SetIsCancelled(bool value) override { m_cancelled = value; }

    void SetLogToFile(bool value) override { m_logToFile = value; }
    bool LogToFile() const override { return m_logToFile; }
    void SetLogClock(RunClock now) override { m_now = std::move(now); }
    // The check is not owned; it must stay alive while pressCancel can be called, or be replaced
    // by null, which skips the call.
    void SetCancelCheck(CancelCheck* check) override { m_cancelCheck = check; }
    void ShowWindow() override;
    void SetBusyCursor(bool busy) override { m_busy = busy; }
    // From here on pressCancel does nothing.
    void SetCloseCaption() override { m_closeCaption = true; }
    QString LogText() const override { return m_log; }
    void ShowLogButton() override { m_showLog = true; }
    void WaitForCloseRequest() override {}
    void CloseForGood() override;

    // What a press of Cancel does.
    void pressCancel();

    QString caption() const { return m_caption; }
    QString text1() const { return m_text1; }
    QString text2() const { return m_text2; }
    int fileProgress() const { return m_fileProgress; }
    bool busy() const { return m_busy; }
    bool closeCaption() const { return m_closeCaption; }
    bool logButtonShown() const { return m_showLog; }
    bool shown() const { return m_shown; }
    bool closed() const { return m_closed; }

protected:
    MessageService& m_messages;

private:
    int m_max = 100;
    int m_progress = 0;
    int m_fileProgress = 0;
    QString m_caption, m_text1, m_text2, m_log;
    bool m_cancelled = false;
    bool m_logToFile = false;
    bool m_busy = false;
    bool m_closeCaption = false;
    bool m_showLog = false;
    bool m_shown = false;
    bool m_closed = false;
    CancelCheck* m_cancelCheck = nullptr;
    RunClock m_now = SystemClock;
};
