#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "builder/cancelcontroller.h"
#include "project/imageentry.h"
#include "builder/generator.h"
#include "builder/mainwindowstate.h"
#include "builder/memoryprogress.h"
#include "builder/runcontext.h"
#include "platform/messageservice.h"

// Message boxes answered from a script: the first rule whose text fragment occurs in
// the message answers it; without a rule the first button answers.
class FakeMessages : public MessageService {
public:
    struct Shown {
        QString text;
        QString title;
        MessageIcon icon;
    };
    MessageAnswer show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons = MessageButtons::Ok) override;
    void answer(const QString& fragment, MessageAnswer answer) { rules.append({fragment, answer}); }
    QStringList texts() const;
    bool contains(const QString& fragment) const;

    QList<Shown> shown;
    QList<QPair<QString, MessageAnswer>> rules;
};

// A progress window that remembers every second-line text and can press Cancel when
// a given text appears.
class FakeProgress : public MemoryProgressWindow {
public:
    explicit FakeProgress(MessageService& messages) : MemoryProgressWindow(messages) {}
    void SetText2(const QString& text) override;
    void SetMax(int value) override;

    QStringList texts2;
    QList<int> maxima;
    QString cancelAtText;                        // Cancel is pressed right after this text is shown
    std::function<void(const QString&)> onText2; // called with every second-line text
};

class FakeMainWindow : public MainWindowState {
public:
    void setStatusText(const QString& text) override { statusTexts.append(text); }
    void setWindowEnabled(bool value) override { enabled = value; }
    void setBusyCursor(bool value) override { busy = value; }
    void beep(BeepSound sound) override { beeps.append(sound); }

    QStringList statusTexts;
    bool enabled = true;
    bool busy = false;
    QList<BeepSound> beeps;
};

// A run context for one stage alone: the fake window and messages, no connection.
class FakeRunContext : public RunContext {
public:
    FakeRunContext() : window(messageBox) {}
    ProgressSink& progress() override { return window; }
    bool checkForCancel() override { return cancel.CheckForCancel(window); }
    bool cancelRequested() const override { return cancel.CancelRequested; }
    void setStatusText(const QString& text) override { statusTexts.append(text); }
    MessageService& messages() override { return messageBox; }
    bool uploadFile(const QString& localFile, const QString& remoteFile, bool) override {
        uploads.append({localFile, remoteFile});
        return true;
    }

    FakeMessages messageBox;
    FakeProgress window;
    CancelController cancel{messageBox};
    QStringList statusTexts;
    QList<QPair<QString, QString>> uploads;
};

// One generator run with fakes for every service.
struct GeneratorHarness {
    FakeMessages messages;
    FakeMainWindow mainWindow;
    CancelController cancel{messages};
    FakeProgress* progress = nullptr; // the last run's window (owned by the run until it ends)
    QString cancelAtText;
    std::function<void(const QString&)> onText2;
    int jobs = 1;
    QString tempFolderLocation;
    PublishSession* publish = nullptr;
    RunClock now = SystemClock;
    NoiseSeedSource noiseSeed = SystemNoiseSeed;

    // Keeps the window after the run so the test can look at it.
    bool run(GalleryRun& run);
    std::unique_ptr<FakeProgress> kept;
};

// An image row with its name and source only.
ImageEntry TestImage(const QString& name, const QString& source);
