#pragma once

#include <QWidget>

#include <functional>

#include "builder/runprogress.h"

class MessageService;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The modeless window that accompanies every gallery action: two status lines, the
// overall and per-file bars, the log box, Cancel (Close after a failure) and Show Log.
// With LogToFile it keeps the upload log: the header when it is shown, the log box
// and the footer when it is closed for good.
class frmProgress : public QWidget, public RunProgressWindow {
    Q_OBJECT
public:
    frmProgress(QWidget* owner, MessageService& messages);
    ~frmProgress() override;

    void SetMax(int value) override;
    int GetMax() const override;
    void SetProgress(int value) override;
    int GetProgress() const override;
    void SetCaption(const QString& text) override;
    void SetText1(const QString& text) override;
    void SetText2(const QString& text) override;
    void SetText3(const QString& text, bool append) override;
    void SetFileProgress(int percent) override;
    void WriteLog(const QString& text) override;
    bool IsCancelled() const override { return m_cancelled; }
    void SetIsCancelled(bool value) override { m_cancelled = value; }

    void SetLogToFile(bool value) override { m_logToFile = value; }
    bool LogToFile() const override { return m_logToFile; }
    void SetLogClock(RunClock now) override { m_now = std::move(now); }
    void SetCancelCheck(CancelCheck* check) override { m_cancelCheck = check; }
    void ShowWindow() override;
    void SetBusyCursor(bool busy) override;
    void SetCloseCaption() override;
    QString LogText() const override;
    void ShowLogButton() override;
    void WaitForCloseRequest() override;
    void CloseForGood() override;

    bool CloseRequested = false;

    QLabel* lblText1 = nullptr;
    QLabel* lblText2 = nullptr;
    QProgressBar* pbProgress = nullptr;
    QProgressBar* pbFile = nullptr;
    QPlainTextEdit* infoText = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* btnShowLog = nullptr;

    // How Show Log opens the log file; the desktop's opener unless a test replaces it.
    std::function<void(const QString& path)> openFile;

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void activate();
    void CancelButton_Click();
    void btnShowLog_Click();

    MessageService& m_messages;
    CancelCheck* m_cancelCheck = nullptr;
    bool m_cancelled = false;
    bool m_logToFile = false;
    bool m_activated = false;
    bool m_closedForGood = false;
    QString m_log;
    RunClock m_now = SystemClock;
};
