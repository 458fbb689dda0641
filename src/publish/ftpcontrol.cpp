// The control connection of FtpClient: connect, commands and replies, login,
// folders, the existence test, delete, size, log and error box.

#include <QCoreApplication>

#include "platform/messageservice.h"
#include "platform/progresssink.h"
#include "platform/tcplistener.h"
#include "platform/tcptransport.h"
#include "project/fileutils.h"
#include "publish/ftpclient.h"

namespace {

constexpr qint64 ReadChunk = 512;

// A line break or NUL in an argument would end the command early and let the rest
// be read as a second command.
bool isSafeCommand(const QByteArray& command) {
    return !command.contains('\r') && !command.contains('\n') && !command.contains('\0');
}

} // namespace

FtpClient::FtpClient()
    : connector_([this](const QString& host, quint16 port, int timeoutMs) -> std::unique_ptr<ByteTransport> {
          auto connection = std::make_unique<TcpConnection>(nullptr, timeoutMs);
          connecting_ = connection.get();
          const bool connected = connection->connectToHost(host, port, waitLimit(QDeadlineTimer(timeoutMs)));
          connecting_ = nullptr;
          if (!connected)
              return nullptr;
          return connection;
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
    secret_.clear();
}

void FtpClient::Cancel() {
    if (!cancelled_) {
        cancelled_ = true;
        cancelDeadline_ = QDeadlineTimer(CancelGraceMs);
    }
    FTPAbortTransfer();
    if (connecting_)
        connecting_->interruptWait();
    if (listener_)
        listener_->interruptWait();
    if (control_)
        control_->interruptWait();
}

QDeadlineTimer FtpClient::waitLimit(QDeadlineTimer own) const {
    return cancelled_ && cancelDeadline_ < own ? cancelDeadline_ : own;
}

QString FtpClient::masked(QString text) const {
    if (!secret_.isEmpty())
        text.replace(secret_, QStringLiteral("********"));
    return text;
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
    return sendCommand(command.toUtf8(), reply, quiet, false, QDeadlineTimer(QDeadlineTimer::Forever));
}

int FtpClient::sendCommand(const QByteArray& command, bool quiet) {
    QString reply;
    return sendCommand(command, reply, quiet, false, QDeadlineTimer(QDeadlineTimer::Forever));
}

int FtpClient::sendCommand(const QByteArray& command, QString& reply, bool quiet, bool dataMayStart,
                           QDeadlineTimer deadline) {
    reply.clear();
    if (!isSafeCommand(command) || !control_)
        return 0;
    const QByteArray line = command + "\r\n";
    const qint64 written = control_->write(line);
    if (written == line.size() && control_->flush())
        return readReply(reply, quiet, dataMayStart, deadline);
    const bool broken = written == -1 || !control_->isConnected();
    // Whatever part of the command went out, the next reply could not be matched.
    Close();
    if (broken && !cancelled_)
        ShowFTPError("Connection with the server has been terminated");
    return 0;
}

int FtpClient::FTPGetReply(QString& reply, bool quiet) {
    return readReply(reply, quiet, false, QDeadlineTimer(QDeadlineTimer::Forever));
}

int FtpClient::replyFailed(const QString& message) {
    Close();
    if (!cancelled_)
        ShowFTPError(message + "  The connection has been closed.");
    return 0;
}

// One reply: its lines up to the last one, which has the code and a blank. A 1xx
// reply is preliminary, so the final reply after it is read as well; with
// dataMayStart a 125 or 150 is final, since the data connection comes next. All of
// it shares one deadline, the line, line count and size bounds.
int FtpClient::readReply(QString& reply, bool quiet, bool dataMayStart, QDeadlineTimer deadline) {
    reply.clear();
    const QDeadlineTimer ownDeadline = qMin(deadline, QDeadlineTimer(timeoutMs_));
    int code = 0;
    bool continues = true;
    bool received = false;
    int lines = 0;
    qint64 size = 0;
    while (continues) {
        std::optional<QByteArray> line = replyBuffer_.takeLine();
        if (!line) {
            if (replyBuffer_.pendingSize() > MaxReplyLineLength)
                return replyFailed(
                    QString("The server sent a reply line of more than %1 bytes.").arg(MaxReplyLineLength));
            received = received || !replyBuffer_.isEmpty();
            const QDeadlineTimer limit = waitLimit(ownDeadline);
            const QByteArray chunk = control_ ? control_->read(ReadChunk, limit) : QByteArray();
            if (!chunk.isEmpty()) {
                replyBuffer_.append(chunk);
                continue;
            }
            // A cancel cut the wait short: the rest of the reply may still come within
            // the time the cancel leaves.
            if (cancelled_ && control_ && control_->isConnected() && !limit.hasExpired())
                continue;
            if (received && ownDeadline.hasExpired() && control_ && control_->isConnected())
                return replyFailed(QString("The server did not complete its reply within %1 seconds.")
                                       .arg(timeoutMs_ / 1000.0));
            Close();
            return 0;
        }
        received = true;
        size += line->size() + 2;
        if (line->size() > MaxReplyLineLength)
            return replyFailed(
                QString("The server sent a reply line of more than %1 bytes.").arg(MaxReplyLineLength));
        if (++lines > MaxReplyLines)
            return replyFailed(QString("The server sent a reply of more than %1 lines.").arg(MaxReplyLines));
        if (size > MaxReplySize)
            return replyFailed(QString("The server sent a reply of more than %1 bytes.").arg(MaxReplySize));
        // Logged line by line as each reply consumes it, so a line that arrived with
        // the previous reply's chunk is logged (or kept quiet) with its own reply.
        if (!quiet)
            FTPLog(masked(QString::fromUtf8(*line)) + "\r\n");
        const FtpReplyLine parsed = ParseFtpReplyLine(*line);
        if (parsed.HasCode) {
            code = parsed.Code;
            continues = parsed.Continues;
        }
        if (!reply.isEmpty())
            reply += ' ';
        reply += parsed.Text;
        const bool preliminary =
            code >= 100 && code <= 199 && !(dataMayStart && (code == 125 || code == 150));
        if (!continues && preliminary) {
            continues = true;
            code = 0;
            reply.clear();
        }
    }
    return code;
}

bool FtpClient::FTPLogin(const QString& user, const QString& password) {
    return LogIn(user, password) == FtpLoginResult::LoggedIn;
}

FtpLoginResult FtpClient::LogIn(const QString& user, const QString& password) {
    const auto failure = [](int code) {
        return code == 0 ? FtpLoginResult::ConnectionLost : FtpLoginResult::Refused;
    };
    int code = FTPSendCommand("USER " + user.trimmed());
    if (code == 331) {
        // The password is sent as typed: blanks can be part of it. A reply that
        // repeats it is logged masked from here on.
        secret_ = password;
        code = FTPSendCommand("PASS " + password);
    }
    if (code != 230)
        return failure(code);
    // Binary once for the whole session: stores are byte-exact and SIZE is answered
    // by servers that refuse it in ASCII mode.
    code = FTPSendCommand("TYPE I");
    if (code == 200)
        return FtpLoginResult::LoggedIn;
    return code == 0 ? FtpLoginResult::ConnectionLost : FtpLoginResult::BinaryRefused;
}

bool FtpClient::FTPChangeDir(const QString& dir) {
    return changeDir(dir.toUtf8());
}

bool FtpClient::changeDir(const QByteArray& dir) {
    if (sendCommand("CWD " + dir) == 250)
        return true;
    closeData();
    return false;
}

bool FtpClient::FTPMakeDir(const QString& dir) {
    return makeDir(dir.toUtf8()) == 257;
}

int FtpClient::makeDir(const QByteArray& dir) {
    const int code = sendCommand("MKD " + dir);
    if (code != 257)
        closeData();
    return code;
}

bool FtpClient::FTPFileExists(const QString& path) {
    return fileExists(path.toUtf8());
}

bool FtpClient::fileExists(const QByteArray& path) {
    if (sendCommand("RNFR " + path, true) != 350)
        return false;
    sendCommand("RNTO " + path, true);
    return true;
}

bool FtpClient::FTPDeleteFile(const QString& path) {
    return deleteFile(path.toUtf8());
}

bool FtpClient::deleteFile(const QByteArray& path) {
    const QByteArray command = "DELE " + path;
    // The line tells that a DELE goes to the server; a refused argument or a lost
    // connection sends none.
    if (!isSafeCommand(command) || !IsConnected())
        return false;
    FTPLog("Deleting file " + QString::fromUtf8(path) + "\r\n");
    return sendCommand(command) == 250;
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
    const qint64 size = reply.trimmed().toLongLong(&ok);
    if (!ok || size < 0)
        return none;
    return FormatSizeText(size, false);
}
