#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>

#include "publish/ftpreply.h"

class ByteTransport;
class MessageService;
class ProgressSink;
class TcpConnection;
class TcpListener;

// The application's FTP client (RFC 959, active mode, SIZE of RFC 3659). Every
// operation sends its command on the control connection and waits for the reply in
// an event loop, so the progress window stays responsive. Server replies and the
// client's own lines go to the progress window's log; commands never do, and a reply
// that repeats the password is logged with it masked.
//
// The server is outside input: a reply is bounded in line length, line count, size
// and time (its deadline is the time-out, however slowly its bytes come), and past a
// bound the connection is closed with a message that says which.

// How a login ended.
enum class FtpLoginResult { LoggedIn, Refused, BinaryRefused, ConnectionLost };

class FtpClient {
public:
    // Opens the control connection; tests replace it with scripted bytes.
    using Connector =
        std::function<std::unique_ptr<ByteTransport>(const QString& host, quint16 port, int timeoutMs)>;

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // FTPProgressWindow: the run's progress window (log box and file bar); may be null.
    void setProgressWindow(ProgressSink* progress) { FTPProgressWindow = progress; }
    ProgressSink* progressWindow() const { return FTPProgressWindow; }
    // Where ShowFTPError shows its box; may be null.
    void setMessageService(MessageService* messages) { messages_ = messages; }
    // Bounds of one reply, preliminary 1xx replies included.
    static constexpr qsizetype MaxReplyLineLength = 8192;
    static constexpr int MaxReplyLines = 500;
    static constexpr qsizetype MaxReplySize = 65536;
    // After a confirmed cancel every wait ends within this time, which leaves the
    // server a moment to confirm a cut transfer and the client one to delete its
    // partial file.
    static constexpr int CancelGraceMs = 500;
    // How long the server may take to answer for a transfer that failed on the data
    // connection (which already took its time-out) before the control connection is
    // given up as well.
    static constexpr int FailedTransferReplyMs = 5000;

    // Connect, read and accept time-out in milliseconds (60000 unless set); also the
    // deadline of one reply.
    void setTimeout(int timeoutMs) { timeoutMs_ = timeoutMs; }
    int timeout() const { return timeoutMs_; }
    void setConnector(Connector connector);

    // Control connection.
    bool FTPConnect(const QString& host, int port = 0);
    int FTPSendCommand(const QString& command, bool quiet = false);
    int FTPSendCommandEx(const QString& command, QString& reply, bool quiet = false);
    int FTPGetReply(QString& reply, bool quiet = false);
    bool FTPLogin(const QString& user, const QString& password);
    // FTPLogin with the reason of a failure, for the run's message.
    FtpLoginResult LogIn(const QString& user, const QString& password);
    bool FTPChangeDir(const QString& dir);
    bool FTPMakeDir(const QString& dir);
    bool FTPFileExists(const QString& path);
    bool FTPDeleteFile(const QString& path);
    QString FTPGetFileSizeText(const QString& path);
    void FTPLog(const QString& text);
    void ShowFTPError(const QString& message);
    bool IsConnected() const;
    void Close();

    // Data transfer and remote folders.
    bool FTPOpenDataPort();
    // storeBegan (optional) tells whether the server accepted the STOR, so that a
    // failure may have left a partial remote file.
    bool FTPStoreFile(const QString& localFile, const QString& remoteFile, bool overwrite,
                      bool* storeBegan = nullptr);
    bool FTPCopyFile(const QString& localFile, const QString& remoteFile, bool overwrite);
    bool FTPCreatePath(const QString& path);
    // FTPCopyFile and FTPCreatePath for names as bytes: the local path as the file
    // system holds it, the remote path as it goes to the server. A name that is not
    // UTF-8 goes up under its own bytes, and the log shows it with replacement
    // characters. The forms above send their texts as UTF-8 through these.
    bool FTPCopyFileBytes(const QByteArray& localFile, const QByteArray& remoteFile, bool overwrite);
    bool FTPCreatePathBytes(const QByteArray& path);
    // Whether the last copy or path creation failed because the server refused the
    // command that carries the name: a 5xx to the STOR, or to the MKD of a level that
    // then could not be entered.
    bool ServerRefusedName() const { return nameRefused_; }
    // Cuts a running data transfer; the store then fails.
    void FTPAbortTransfer();
    bool IsTransferActive() const;
    // A confirmed cancel: the running transfer is cut, and every wait, under way or
    // to come, ends within CancelGraceMs. A client serves one run, so this lasts for
    // the rest of its life.
    void Cancel();

private:
    void closeData();
    // Every command goes out here as bytes; the QString forms send UTF-8.
    int sendCommand(const QByteArray& command, QString& reply, bool quiet, bool dataMayStart,
                    QDeadlineTimer deadline);
    int sendCommand(const QByteArray& command, bool quiet = false);
    bool changeDir(const QByteArray& dir);
    // The MKD's reply code.
    int makeDir(const QByteArray& dir);
    bool fileExists(const QByteArray& path);
    bool deleteFile(const QByteArray& path);
    bool storeFile(const QByteArray& localFile, const QByteArray& remoteFile, bool overwrite,
                   bool* storeBegan);
    int readReply(QString& reply, bool quiet, bool dataMayStart, QDeadlineTimer deadline);
    int replyFailed(const QString& message);
    // The earlier of a wait's own deadline and the one a cancel set.
    QDeadlineTimer waitLimit(QDeadlineTimer own) const;
    QString masked(QString text) const;

    ProgressSink* FTPProgressWindow = nullptr;
    MessageService* messages_ = nullptr;
    int timeoutMs_ = 60000;
    Connector connector_;
    std::unique_ptr<ByteTransport> control_;
    // The control connection while it is being made, so a cancel can end the attempt.
    TcpConnection* connecting_ = nullptr;
    FtpReplyBuffer replyBuffer_;
    std::unique_ptr<TcpListener> listener_;
    std::unique_ptr<ByteTransport> data_;
    bool dataAborted_ = false;
    bool cancelled_ = false;
    bool nameRefused_ = false;
    QDeadlineTimer cancelDeadline_{QDeadlineTimer::Forever};
    // The password of this connection, masked in logged replies.
    QString secret_;
};
