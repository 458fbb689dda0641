#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One line of an FTP reply: the code of a line that starts with three digits, its
// text part, and whether the reply goes on after it. A line without a code is text
// only and changes neither.
struct FtpReplyLine {
    bool HasCode = false;
    int Code = 0;
    QString Text;
    bool Continues = true;
};

FtpReplyLine ParseFtpReplyLine(const QByteArray& line);

// Bytes read from the control connection, cut into CR LF lines. What follows the
// last line of one reply stays here for the next one.
class FtpReplyBuffer {
public:
    void append(const QByteArray& chunk);
    // The next complete line without its CR LF.
    std::optional<QByteArray> takeLine();
    void clear();
    bool isEmpty() const { return pendingSize() == 0; }
    // Bytes received and not yet taken: after takeLine found nothing, the start of
    // a line whose end has not arrived.
    qsizetype pendingSize() const { return pending_.size() - start_; }

private:
    QByteArray pending_;
    qsizetype start_ = 0;   // the first byte not yet taken
    qsizetype scanned_ = 0; // bytes from start_ on known to hold no CR LF
};
