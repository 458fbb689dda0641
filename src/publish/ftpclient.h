#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "publish/ftpreply.h"

class ByteTransport;
class MessageService;
class ProgressSink;
class TcpListener;

// The application's FTP client (RFC 959, active mode, SIZE of RFC 3659). Every
// operation sends its command on the control connection and waits for the reply in
// an event loop, so the progress window stays responsive. Server replies and the
// client's own lines go to the progress window's log; commands never do, so the
// password never reaches a log.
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
    // Connect, read and accept time-out in milliseconds (60000 unless set).
    void setTimeout(int timeoutMs) { timeoutMs_ = timeoutMs; }
    int timeout() const { return timeoutMs_; }
    void setConnector(Connector connector);

    // Control connection.
    bool FTPConnect(const QString& host, int port = 0);
    int FTPSendCommand(const QString& command, bool quiet = false);
    int FTPSendCommandEx(const QString& command, QString& reply, bool quiet = false);
    int FTPGetReply(QString& reply, bool quiet = false);
    bool FTPLogin(const QString& user, const QString& password);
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
    // Cuts a running data transfer (a confirmed cancel); the store then fails.
    void FTPAbortTransfer();
    bool IsTransferActive() const;

private:
    void closeData();

    ProgressSink* FTPProgressWindow = nullptr;
    MessageService* messages_ = nullptr;
    int timeoutMs_ = 60000;
    Connector connector_;
    std::unique_ptr<ByteTransport> control_;
    FtpReplyBuffer replyBuffer_;
    std::unique_ptr<TcpListener> listener_;
    std::unique_ptr<ByteTransport> data_;
    bool dataAborted_ = false;
};
