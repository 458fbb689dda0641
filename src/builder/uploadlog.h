#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class MessageService;

// The upload log ftplog.txt in the application folder, lines ending in CR LF.
QString UploadLogPath();
// "yyyy/mm/dd hh:mm:ss" of a local time.
QString UploadLogTimestamp(const QDateTime& time);

// Each write returns "" or the system's description of what went wrong.
// The header replaces any earlier log.
QString WriteUploadLogHeader(const QDateTime& time);
QString WriteUploadLogFooter(const QDateTime& time);
// Appends text and a line end, creating the file when missing.
QString AppendUploadLog(const QString& text);

// The box shown for a failed log write; the run goes on.
void ShowLogWriteError(MessageService& messages, const QString& description);

// The progress windows' writes, each showing the error box when it fails.
void WriteLogReporting(MessageService& messages, const QString& text);
void StartUploadLog(MessageService& messages, const QDateTime& time);
// The log box's text, then the footer.
void EndUploadLog(MessageService& messages, const QString& logBox, const QDateTime& time);

// Appends text to the log box in place: at 30000 characters or more the box is first
// saved (with logToFile, through writeLog, after a savepoint line) and emptied. True
// when it was emptied, so a window shows the box anew rather than only the new text.
bool AppendToLogBox(QString& box, const QString& text, bool logToFile,
                    const std::function<void(const QString&)>& writeLog);

inline constexpr int LogBoxSavepointSize = 30000;
