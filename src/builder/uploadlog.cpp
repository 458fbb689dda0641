/*
 * Writes the upload log as UTF-8 text and limits how far the on-screen log box grows. Each write
 * opens, fills and closes the file by itself in writeLogText, and a failure travels back as its
 * description. The header truncates the file while the other writes append, so StartUploadLog has
 * to run before them.
 */
#include "uploadlog.h"

#include <QFile>

#include "platform/messageservice.h"
#include "platform/productinfo.h"
#include "project/fileutils.h"

namespace {

// mode is combined with WriteOnly and decides whether the old content is replaced (Truncate) or
// kept (Append).
QString writeLogText(const QString& text, QIODevice::OpenMode mode) {
    QFile file(UploadLogPath());
    if (!file.open(QIODevice::WriteOnly | mode))
        return file.errorString();
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    // write() may only have filled a buffer, so a full disk can show up as late as the flush in
    // close(); hence the second look at the error state.
    file.close();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

const QString Underscores = QString(70, u'_');

} // namespace

QString UploadLogPath() {
    return GetAppPath() + "/ftplog.txt";
}

QString UploadLogTimestamp(const QDateTime& time) {
    return time.toString("yyyy/MM/dd HH:mm:ss");
}

QString WriteUploadLogHeader(const QDateTime& time) {
    return writeLogText("\r\n" + ProductTitle + " Upload Log (" + UploadLogTimestamp(time) + ")\r\n" +
                            Underscores + "\r\n\r\n\r\n",
                        QIODevice::Truncate);
}

QString WriteUploadLogFooter(const QDateTime& time) {
    return writeLogText(Underscores + "\r\n\r\nEnd of Upload Log (" + UploadLogTimestamp(time) + ")\r\n\r\n",
                        QIODevice::Append);
}

QString AppendUploadLog(const QString& text) {
    return writeLogText(text + "\r\n", QIODevice::Append);
}

void ShowLogWriteError(MessageService& messages, const QString& description) {
    messages.show("An error has occurred writing the log file: \r\r" + description, "Error writing Log",
                  MessageIcon::Critical);
}

void WriteLogReporting(MessageService& messages, const QString& text) {
    if (const QString error = AppendUploadLog(text); !error.isEmpty())
        ShowLogWriteError(messages, error);
}

void StartUploadLog(MessageService& messages, const QDateTime& time) {
    if (const QString error = WriteUploadLogHeader(time); !error.isEmpty())
        ShowLogWriteError(messages, error);
}

// The two writes are independent: the footer is still tried when the box's text could not be
// written, so two error boxes may appear.
void EndUploadLog(MessageService& messages, const QString& logBox, const QDateTime& time) {
    WriteLogReporting(messages, logBox);
    if (const QString error = WriteUploadLogFooter(time); !error.isEmpty())
        ShowLogWriteError(messages, error);
}

bool AppendToLogBox(QString& box, const QString& text, bool logToFile,
                    const std::function<void(const QString&)>& writeLog) {
    // The size is tested before appending, so the box can pass the limit by one text: 29999
    // characters plus 500 give 30499, and the next call starts the box anew.
    if (box.size() < LogBoxSavepointSize) {
        box += text;
        return false;
    }
    if (logToFile)
        writeLog(box + "\r\nLog savepoint - writing to disk...\r\n");
    // The new text is not part of the savepoint just written; it opens the emptied box. Without
    // logToFile the old text is dropped.
    box = text;
    return true;
}
