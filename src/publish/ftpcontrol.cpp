// The control connection of FtpClient: connect, commands and replies, login,
// folders, the existence test, delete, size, log and error box.

#include <QCoreApplication>

#include "builder/progresssink.h"
#include "platform/messageservice.h"
#include "platform/tcplistener.h"
#include "platform/tcptransport.h"
#include "publish/ftpclient.h"

namespace {

constexpr qint64 ReadChunk = 512;

// A line break or NUL in an argument would end the command early and let the rest
// be read as a second command.
bool isSafeCommand(const QString& command) {
    return !command.contains('\r') && !command.contains('\n') && !command.contains(QChar(0));
}

} // namespace

FtpClient::FtpClient()
    : connector_([](const QString& host, quint16 port, int timeoutMs) -> std::unique_ptr<ByteTransport> {
          return TcpConnection::connectTo(host, port, timeoutMs);
      }) {}

FtpClient::~FtpClient() = default;

void FtpClient::setConnector(Connector connector) {
    connector_ = std::move(connector);
}

bool FtpClient::IsConnected() const {
    return control_ && control_->isConnected();
}

void FtpClient::Close() {
    closeData();
    if (control_)
        control_->close();
    control_.reset();
    replyBuffer_.clear();
}

void FtpClient::FTPLog(const QString& text) {
    if (FTPProgressWindow)
        FTPProgressWindow->SetText3(text, true);
}

void FtpClient::ShowFTPError(const QString& message) {
    if (messages_)
        messages_->show(message, "FTP Error", MessageIcon::Exclamation, MessageButtons::Ok);
}

bool FtpClient::FTPConnect(const QString& host, int port) {
    if (control_)
        Close();
    const QString server = host.trimmed();
    if (server.isEmpty())
        return false;
    if (port == 0)
        port = 21;
    if (port < 0 || port > 65535)
        return false;
    control_ = connector_(server, quint16(port), timeoutMs_);
    if (!control_)
        return false;
    QString greeting;
    if (FTPGetReply(greeting, false) == 220)
        return true;
    Close();
    return false;
}

int FtpClient::FTPSendCommand(const QString& command, bool quiet) {
    QString reply;
    return FTPSendCommandEx(command, reply, quiet);
}

int FtpClient::FTPSendCommandEx(const QString& command, QString& reply, bool quiet) {
    reply.clear();
    if (!isSafeCommand(command) || !control_)
        return 0;
    const QByteArray line = command.toUtf8() + "\r\n";
    const qint64 written = control_->write(line);
    if (written == line.size() && control_->flush())
        return FTPGetReply(reply, quiet);
    if (written == -1 || !control_->isConnected()) {
        Close();
        ShowFTPError("Connection with the server has been terminated");
    }
    return 0;
}

int FtpClient::FTPGetReply(QString& reply, bool quiet) {
    reply.clear();
    int code = 0;
    bool continues = true;
    while (continues) {
        std::optional<QByteArray> line = replyBuffer_.takeLine();
        if (!line) {
            const QByteArray chunk = control_ ? control_->read(ReadChunk) : QByteArray();
            if (chunk.isEmpty()) {
                Close();
                return 0;
            }
            replyBuffer_.append(chunk);
            continue;
        }
        // Logged line by line as each reply consumes it, so a line that arrived with
        // the previous reply's chunk is logged (or kept quiet) with its own reply.
        if (!quiet)
            FTPLog(QString::fromUtf8(*line) + "\r\n");
        const FtpReplyLine parsed = ParseFtpReplyLine(*line);
        if (parsed.HasCode) {
            code = parsed.Code;
            continues = parsed.Continues;
        }
        if (!reply.isEmpty())
            reply += ' ';
        reply += parsed.Text;
    }
    return code;
}

bool FtpClient::FTPLogin(const QString& user, const QString& password) {
    // The password is sent as typed: blanks can be part of it.
    int code = FTPSendCommand("USER " + user.trimmed());
    if (code == 331)
        code = FTPSendCommand("PASS " + password);
    if (code != 230)
        return false;
    // Binary once for the whole session: stores are byte-exact and SIZE is answered
    // by servers that refuse it in ASCII mode.
    return FTPSendCommand("TYPE I") == 200;
}

bool FtpClient::FTPChangeDir(const QString& dir) {
    if (FTPSendCommand("CWD " + dir) == 250)
        return true;
    closeData();
    return false;
}

bool FtpClient::FTPMakeDir(const QString& dir) {
    if (FTPSendCommand("MKD " + dir) == 257)
        return true;
    closeData();
    return false;
}

bool FtpClient::FTPFileExists(const QString& path) {
    if (FTPSendCommand("RNFR " + path, true) != 350)
        return false;
    FTPSendCommand("RNTO " + path, true);
    return true;
}

bool FtpClient::FTPDeleteFile(const QString& path) {
    FTPLog("Deleting file " + path + "\r\n");
    return FTPSendCommand("DELE " + path) == 250;
}

QString FtpClient::FTPGetFileSizeText(const QString& path) {
    FTPLog("Reading file size for " + path + " ... ");
    const QString none = "0KB";
    if (path.isEmpty())
        return none;
    QString reply;
    if (FTPSendCommandEx("SIZE " + path, reply) != 213) {
        closeData();
        return none;
    }
    bool ok = false;
    qint64 size = reply.trimmed().toLongLong(&ok);
    if (!ok || size < 0)
        return none;
    int unit = 0;
    while (size >= 1024) {
        size /= 1024;
        ++unit;
    }
    static const char* const units[] = {" Bytes", "KB", "MB", "GB", "TB"};
    return QString::number(size) + (unit < 5 ? units[unit] : "?");
}
