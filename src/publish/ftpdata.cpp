// The data side of FtpClient: the active-mode data connection, storing a file,
// the copy the generator and the folder upload call, remote folder creation and
// the abort of a running transfer.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>

#include "builder/progresssink.h"
#include "platform/tcplistener.h"
#include "platform/tcptransport.h"
#include "publish/ftpclient.h"

namespace {

constexpr qint64 ChunkSize = 4096;

// (sent * 100 / size) rounded to the nearest integer, halves to even, in 64 bits.
int percentSent(qint64 sent, qint64 size) {
    if (size <= 0)
        return 0;
    const qint64 whole = sent / size;
    const qint64 part = sent % size;
    qint64 quotient = whole * 100 + (part * 100) / size;
    // The remainder of part * 100 / size, without forming sent * 100.
    const qint64 remainder = (part * 100) % size;
    if (remainder * 2 > size || (remainder * 2 == size && quotient % 2 == 1))
        ++quotient;
    return int(quotient);
}

bool isTransferSuccess(int code) {
    return code >= 200 && code <= 299;
}

} // namespace

// Cuts the data connection: whatever it still holds is of no use once the store is
// over (a finished store has shut down its sending side and had its final reply).
void FtpClient::closeData() {
    if (data_)
        data_->abort();
    data_.reset();
    if (listener_)
        listener_->close();
    listener_.reset();
}

bool FtpClient::IsTransferActive() const {
    return data_ && data_->isConnected();
}

void FtpClient::FTPAbortTransfer() {
    if (IsTransferActive()) {
        dataAborted_ = true;
        data_->abort();
    }
}

bool FtpClient::FTPOpenDataPort() {
    closeData();
    if (!control_)
        return false;
    listener_ = std::make_unique<TcpListener>();
    if (!listener_->listen(control_->localAddress())) {
        closeData();
        return false;
    }
    const quint32 address = QHostAddress(listener_->address()).toIPv4Address();
    const quint16 port = listener_->port();
    const QString argument = QStringLiteral("%1,%2,%3,%4,%5,%6")
                                 .arg((address >> 24) & 0xff)
                                 .arg((address >> 16) & 0xff)
                                 .arg((address >> 8) & 0xff)
                                 .arg(address & 0xff)
                                 .arg(port >> 8)
                                 .arg(port & 0xff);
    if (FTPSendCommand("PORT " + argument) != 200) {
        closeData();
        return false;
    }
    return true;
}

bool FtpClient::FTPStoreFile(const QString& localFile, const QString& remoteFile, bool overwrite,
                             bool* storeBegan) {
    if (storeBegan)
        *storeBegan = false;
    if (FTPProgressWindow)
        FTPProgressWindow->SetFileProgress(0);
    if (localFile.isEmpty() || remoteFile.isEmpty())
        return false;

    // The file is opened before anything is sent, so a file that cannot be read
    // never touches the remote copy.
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowFTPError(file.errorString() + ": \"" + localFile + "\"");
        return false;
    }
    if (!QFileInfo(file).isFile()) {
        ShowFTPError("Not a regular file: \"" + localFile + "\"");
        return false;
    }
    const qint64 size = file.size();

    if (!overwrite && FTPFileExists(remoteFile))
        return true;
    if (!FTPOpenDataPort())
        return false;

    // 150 is the usual answer; a server that opened the data connection while
    // answering PORT says 125. Other 1xx replies before them are preliminary.
    QString reply;
    const int storeCode =
        sendCommand("STOR " + remoteFile, reply, false, true, QDeadlineTimer(QDeadlineTimer::Forever));
    if (storeCode != 125 && storeCode != 150) {
        closeData();
        return false;
    }
    if (storeBegan)
        *storeBegan = true;

    const QString serverAddress = control_ ? control_->peerAddress() : QString();
    const qint64 acceptMs = waitLimit(QDeadlineTimer(timeoutMs_)).remainingTime();
    std::unique_ptr<TcpConnection> accepted =
        listener_ ? listener_->accept(serverAddress, int(acceptMs)) : nullptr;
    listener_.reset();
    if (!accepted) {
        closeData();
        // The server's answer to the failed transfer, so it is not taken for the
        // reply to the next command.
        if (control_)
            readReply(reply, false, false, QDeadlineTimer(FailedTransferReplyMs));
        return false;
    }
    data_ = std::move(accepted);
    // Whatever the server sends back on the data connection is dropped as it comes.
    data_->discardIncoming();
    dataAborted_ = false;

    bool result = !cancelled_;
    qint64 remaining = size;
    QByteArray chunk;
    while (result && remaining > 0) {
        if (FTPProgressWindow)
            FTPProgressWindow->SetFileProgress(percentSent(size - remaining, size));
        const qint64 length = qMin(remaining, ChunkSize);
        remaining -= length;
        chunk = file.read(length);
        if (chunk.size() != length) {
            result = false;
            break;
        }
        if (dataAborted_ || !data_ || data_->write(chunk) != length) {
            result = false;
            break;
        }
    }
    if (result && (dataAborted_ || !data_->flush()))
        result = false;

    if (FTPProgressWindow)
        FTPProgressWindow->SetFileProgress(100);
    file.close();
    // A complete file ends with the end of the stream, and the connection stays open
    // until the final reply, so nothing the server still sends can reset it before it
    // has every byte. A failed transfer is cut at once: the server has had its
    // time-out, and its answer gets only a short wait.
    QDeadlineTimer replyDeadline(QDeadlineTimer::Forever);
    if (result) {
        data_->shutdownSending();
    } else {
        closeData();
        replyDeadline = QDeadlineTimer(FailedTransferReplyMs);
    }
    // The transfer counts only when the server confirms it.
    const int finalCode = control_ ? readReply(reply, false, false, replyDeadline) : 0;
    closeData();
    return result && isTransferSuccess(finalCode);
}

bool FtpClient::FTPCopyFile(const QString& localFile, const QString& remoteFile, bool overwrite) {
    FTPLog("Copying file " + localFile + " to " + remoteFile + "\r\n");
    const QString remote = QString(remoteFile).replace('\\', '/');
    bool storeBegan = false;
    const bool stored = FTPStoreFile(localFile, remote, overwrite, &storeBegan);
    // Only a store the server began can have left a partial file; a file that was
    // never touched stays on the server.
    if (!stored && storeBegan)
        FTPDeleteFile(remote);
    return stored;
}

bool FtpClient::FTPCreatePath(const QString& path) {
    FTPLog("Creating directory " + path + "\r\n");
    QString rest = QString(path).replace('\\', '/');
    if (!rest.endsWith('/'))
        rest += '/';
    while (rest.startsWith('/'))
        rest.remove(0, 1);

    int levels = 0;
    qsizetype slash = rest.indexOf('/');
    while (slash >= 1) {
        QCoreApplication::processEvents();
        const QString level = rest.left(slash);
        // Going up inside the path would leave the caller in another folder than
        // the one it started in.
        if (level == "." || level == "..")
            return false;
        FTPMakeDir(level); // it may exist already
        if (!FTPChangeDir(level))
            return false;
        ++levels;
        rest.remove(0, slash + 1);
        slash = rest.indexOf('/');
    }
    for (int i = 0; i < levels; ++i) {
        QCoreApplication::processEvents();
        if (!FTPChangeDir(".."))
            return false;
    }
    return true;
}
