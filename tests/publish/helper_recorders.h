/*
 * Replaces the progress window, the message boxes and the main window with objects that keep what
 * they were told, so that tests can check it afterwards. RecordingProgress and RecordingMessages
 * hold their data themselves and are read directly. RecordingRunProgress instead passes each call
 * it overrides to its base class and copies the values into a RunRecord owned by the test.
 * Cancelling can be triggered from inside a call, through onFileProgress or through the chosen
 * text or percentage.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/messageservice.h"
#include "platform/progresssink.h"

// A progress window that keeps what it is told.
class RecordingProgress : public ProgressSink {
public:
    void SetMax(int value) override { max = value; }
    int GetMax() const override { return max; }
    void SetProgress(int value) override {
        progress = value;
        // Counts calls, not changes, so setting the same value twice adds two steps. Tests use
        // this to prove one call per unit of work.
        ++progressSteps;
    }
    int GetProgress() const override { return progress; }
    void SetCaption(const QString& text) override { caption = text; }
    void SetText1(const QString& text) override { text1 = text; }
    void SetText2(const QString& text) override { text2.append(text); }
    // Without append the text replaces the whole log, so earlier lines are lost just as they would
    // be on screen.
    void SetText3(const QString& text, bool append) override { log = append ? log + text : text; }
    void SetFileProgress(int percent) override {
        filePercents.append(percent);
        // The percentage is stored before the callback runs, so the callback already finds it in
        // the list. The check is needed because calling an empty std::function throws.
        if (onFileProgress)
            onFileProgress(percent);
    }
    void WriteLog(const QString& text) override { written += text; }
    bool IsCancelled() const override { return cancelled; }
    void SetIsCancelled(bool value) override { cancelled = value; }

    int max = 100;
    int progress = 0;
    int progressSteps = 0;
    QString caption, text1, log, written;
    QStringList text2;
    QList<int> filePercents;
    bool cancelled = false;
    std::function<void(int)> onFileProgress;
};

// Message boxes answered by the test; every box is kept.
class RecordingMessages : public MessageService {
public:
    struct Shown {
        QString Text, Title;
        MessageIcon Icon;
    };
    MessageAnswer show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override {
        shown.append({text, title, icon});
        // A box with only an Ok button gets Ok; every other set of buttons gets the preset answer,
        // whether or not that button is among those offered.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer;
    }
    QStringList texts() const {
        QStringList all;
        for (const Shown& box : shown)
            all.append(box.Text);
        return all;
    }
    QList<Shown> shown;
    MessageAnswer answer = MessageAnswer::Yes; // to every question
};

#include "builder/mainwindowstate.h"
#include "builder/memoryprogress.h"

// What a generator test's progress window saw; outlives the window, which the run
// closes and destroys.
struct RunRecord {
    QStringList texts2;
    QString log;
    int max = 0;
    int progress = 0;
    int progressSteps = 0;
};

// The run's progress window of a generator test: records into a RunRecord and
// presses Cancel right after a chosen second-line text is shown.
class RecordingRunProgress : public MemoryProgressWindow {
public:
    // The record is kept by reference and must outlive this window. An empty cancelAtText or a
    // cancelAtFilePercent of 0 turns that trigger off.
    RecordingRunProgress(MessageService& messages, RunRecord& record, const QString& cancelAtText,
                         int cancelAtFilePercent = 0)
        : MemoryProgressWindow(messages), record_(record), cancelAtText_(cancelAtText),
          cancelAtFilePercent_(cancelAtFilePercent) {}
    void SetFileProgress(int percent) override {
        MemoryProgressWindow::SetFileProgress(percent);
        // Reports may jump over the chosen value, so the test is for reaching it: with 50 chosen
        // and reports of 30 and 60, Cancel is pressed at 60. A report of 100 never triggers it,
        // and once the window counts as cancelled there is no second press.
        if (cancelAtFilePercent_ > 0 && percent >= cancelAtFilePercent_ && percent < 100 && !IsCancelled())
            pressCancel();
    }
    void SetText2(const QString& text) override {
        MemoryProgressWindow::SetText2(text);
        record_.texts2.append(text);
        // The text has to match in full. It is recorded before Cancel is pressed, so it is present
        // in texts2 even when the run stops there.
        if (!cancelAtText_.isEmpty() && text == cancelAtText_)
            pressCancel();
    }
    void SetText3(const QString& text, bool append) override {
        MemoryProgressWindow::SetText3(text, append);
        record_.log = append ? record_.log + text : text;
    }
    void SetMax(int value) override {
        MemoryProgressWindow::SetMax(value);
        record_.max = value;
    }
    void SetProgress(int value) override {
        MemoryProgressWindow::SetProgress(value);
        record_.progress = value;
        ++record_.progressSteps;
    }

private:
    RunRecord& record_;
    QString cancelAtText_;
    int cancelAtFilePercent_;
};

class RecordingMainWindow : public MainWindowState {
public:
    // Only the status texts are kept; the other calls are accepted and have no effect.
    void setStatusText(const QString& text) override { statusTexts.append(text); }
    void setWindowEnabled(bool) override {}
    void setBusyCursor(bool) override {}
    void beep(BeepSound) override {}
    QStringList statusTexts;
};
