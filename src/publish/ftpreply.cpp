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

std::optional<QByteArray> FtpReplyBuffer::takeLine() {
    const qsizetype end = pending_.indexOf("\r\n");
    if (end < 0)
        return std::nullopt;
    QByteArray line = pending_.left(end);
    pending_.remove(0, end + 2);
    return line;
}
