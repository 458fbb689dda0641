#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "builder/progresssink.h"
#include "platform/messageservice.h"

// A progress window that keeps what it is told.
class RecordingProgress : public ProgressSink {
public:
    void SetMax(int value) override { max = value; }
    int GetMax() const override { return max; }
    void SetProgress(int value) override {
        progress = value;
        ++progressSteps;
    }
    int GetProgress() const override { return progress; }
    void SetCaption(const QString& text) override { caption = text; }
    void SetText1(const QString& text) override { text1 = text; }
    void SetText2(const QString& text) override { text2.append(text); }
    void SetText3(const QString& text, bool append) override { log = append ? log + text : text; }
    void SetFileProgress(int percent) override {
        filePercents.append(percent);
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
    MessageAnswer show(const QString& text, const QString& title, MessageIcon icon, MessageButtons) override {
        shown.append({text, title, icon});
        return answer;
    }
    QList<Shown> shown;
    MessageAnswer answer = MessageAnswer::Ok;
};
