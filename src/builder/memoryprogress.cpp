/*
 * Keeps the log box text in memory and, when logging to file is on, starts the upload log at the
 * first show and ends it with the box's text at the first close.
 */
#include "memoryprogress.h"

#include "builder/uploadlog.h"

void MemoryProgressWindow::SetText3(const QString& text, bool append) {
    if (!append)
        m_log = text;
    else
        AppendToLogBox(m_log, text, m_logToFile, [this](const QString& box) { WriteLog(box); });
}

void MemoryProgressWindow::WriteLog(const QString& text) {
    WriteLogReporting(m_messages, text);
}

void MemoryProgressWindow::ShowWindow() {
    if (m_shown)
        return;
    m_shown = true;
    if (m_logToFile)
        StartUploadLog(m_messages, m_now());
}

void MemoryProgressWindow::CloseForGood() {
    if (m_closed)
        return;
    m_closed = true;
    if (m_logToFile)
        EndUploadLog(m_messages, m_log, m_now());
}

void MemoryProgressWindow::pressCancel() {
    if (m_closeCaption)
        return;
    // Set before the check runs, so the check sees the cancel.
    m_cancelled = true;
    if (m_cancelCheck)
        m_cancelCheck->CheckForCancel(*this);
}
