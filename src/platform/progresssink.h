#pragma once

#include <QString>

// What a gallery run reports to its progress window. The window implements it;
// tests and the headless tool use their own.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    virtual void SetMax(int value) = 0;
    virtual int GetMax() const = 0;
    virtual void SetProgress(int value) = 0;
    virtual int GetProgress() const = 0;
    virtual void SetCaption(const QString& text) = 0;
    virtual void SetText1(const QString& text) = 0;
    virtual void SetText2(const QString& text) = 0;
    // Append false replaces the log box's text; true appends (with the savepoint
    // rule when the box is full).
    virtual void SetText3(const QString& text, bool append) = 0;
    virtual void SetFileProgress(int percent) = 0;
    virtual void WriteLog(const QString& text) = 0;
    virtual bool IsCancelled() const = 0;
    virtual void SetIsCancelled(bool value) = 0;
};

// Asked before every unit of work; true once the user confirmed a cancel.
class CancelCheck {
public:
    virtual ~CancelCheck() = default;
    virtual bool CheckForCancel(ProgressSink& progress) = 0;
};
