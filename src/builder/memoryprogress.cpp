#include "memoryprogress.h"

#include <QDateTime>

#include "builder/uploadlog.h"

void MemoryProgressWindow::SetText3(const QString& text, bool append) {
    if (!append)
        m_log = text;
    else
        m_log = AppendToLogBox(m_log, text, m_logToFile, [this](const QString& box) { WriteLog(box); });
}

void MemoryProgressWindow::WriteLog(const QString& text) {
    if (const QString error = AppendUploadLog(text); !error.isEmpty())
        ShowLogWriteError(m_messages, error);
}

void MemoryProgressWindow::ShowWindow() {
    if (m_shown)
        return;
    m_shown = true;
    if (m_logToFile) {
        if (const QString error = WriteUploadLogHeader(QDateTime::currentDateTime()); !error.isEmpty())
            ShowLogWriteError(m_messages, error);
    }
}

void MemoryProgressWindow::CloseForGood() {
    if (m_closed)
        return;
    m_closed = true;
    if (m_logToFile) {
        WriteLog(m_log);
        if (const QString error = WriteUploadLogFooter(QDateTime::currentDateTime()); !error.isEmpty())
            ShowLogWriteError(m_messages, error);
    }
}

void MemoryProgressWindow::pressCancel() {
    if (m_closeCaption)
        return;
    m_cancelled = true;
    if (m_cancelCheck)
        m_cancelCheck->CheckForCancel(*this);
}
