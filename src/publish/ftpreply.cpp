#include "publish/ftpreply.h"

static bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

FtpReplyLine ParseFtpReplyLine(const QByteArray& line) {
    FtpReplyLine parsed;
    if (line.size() >= 3 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2])) {
        parsed.HasCode = true;
        parsed.Code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
        parsed.Continues = line.size() > 3 && line[3] == '-';
        parsed.Text = QString::fromUtf8(line.mid(4));
    } else {
        parsed.Text = QString::fromUtf8(line);
    }
    return parsed;
}

void FtpReplyBuffer::append(const QByteArray& chunk) {
    // Taken lines are dropped only once they make up half the buffer, so each byte
    // is moved a bounded number of times.
    if (start_ > 0 && start_ >= pending_.size() / 2) {
        pending_.remove(0, start_);
        start_ = 0;
    }
    pending_ += chunk;
}

std::optional<QByteArray> FtpReplyBuffer::takeLine() {
    // The search goes on where the last one stopped (one byte back, for a CR that
    // was the last byte then), so a long line is scanned once, not once per read.
    const qsizetype from = start_ + qMax<qsizetype>(0, scanned_ - 1);
    const qsizetype end = pending_.indexOf("\r\n", from);
    if (end < 0) {
        scanned_ = pending_.size() - start_;
        return std::nullopt;
    }
    QByteArray line = pending_.mid(start_, end - start_);
    start_ = end + 2;
    scanned_ = 0;
    if (start_ == pending_.size()) {
        pending_.clear();
        start_ = 0;
    }
    return line;
}

void FtpReplyBuffer::clear() {
    pending_.clear();
    start_ = 0;
    scanned_ = 0;
}
