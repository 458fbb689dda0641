// The data side of FtpClient: the active-mode data connection, storing a file,
// the copy the generator and the folder upload call, remote folder creation and
// the abort of a running transfer.

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>

#include "platform/inputfile.h"
#include "platform/progresssink.h"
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

// A permanent refusal of the command itself.
bool isRefusal(int code) {
    return code >= 500 && code <= 599;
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
    return storeFile(QFile::encodeName(localFile), remoteFile.toUtf8(), overwrite, storeBegan);
}

bool FtpClient::storeFile(const QByteArray& localFile, const QByteArray& remoteFile, bool overwrite,
                          bool* storeBegan) {
    nameRefused_ = false;
    if (storeBegan)
        *storeBegan = false;
    if (FTPProgressWindow)
        FTPProgressWindow->SetFileProgress(0);
    if (localFile.isEmpty() || remoteFile.isEmpty())
        return false;

    // The file is opened before anything is sent, so a file that cannot be read
    // never touches the remote copy; a FIFO or a device is no file to send.
    QFile file;
    if (const InputFileError opened = OpenInputFile(localFile, file); opened != InputFileError::None) {
        ShowFTPError("Cannot read \"" + QFile::decodeName(localFile) + "\": " + InputFileErrorText(opened));
        return false;
    }
    const qint64 size = file.size();

    if (!overwrite && fileExists(remoteFile))
        return true;
    if (!FTPOpenDataPort())
        return false;

    // 150 is the usual answer; a server that opened the data connection while
    // answering PORT says 125. Other 1xx replies before them are preliminary.
    QString reply;
    const int storeCode =
        sendCommand("STOR " + remoteFile, reply, false, true, QDeadlineTimer(QDeadlineTimer::Forever));
    if (storeCode != 125 && storeCode != 150) {
        nameRefused_ = isRefusal(storeCode);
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
    return FTPCopyFileBytes(QFile::encodeName(localFile), remoteFile.toUtf8(), overwrite);
}

bool FtpClient::FTPCopyFileBytes(const QByteArray& localFile, const QByteArray& remoteFile, bool overwrite) {
    FTPLog("Copying file " + QFile::decodeName(localFile) + " to " + QString::fromUtf8(remoteFile) + "\r\n");
    const QByteArray remote = QByteArray(remoteFile).replace('\\', '/');
    bool storeBegan = false;
    const bool stored = storeFile(localFile, remote, overwrite, &storeBegan);
    // Only a store the server began can have left a partial file; a file that was
    // never touched stays on the server.
    if (!stored && storeBegan)
        deleteFile(remote);
    return stored;
}

bool FtpClient::FTPCreatePath(const QString& path) {
    return FTPCreatePathBytes(path.toUtf8());
}

bool FtpClient::FTPCreatePathBytes(const QByteArray& path) {
    nameRefused_ = false;
    FTPLog("Creating directory " + QString::fromUtf8(path) + "\r\n");
    QByteArray rest = QByteArray(path).replace('\\', '/');
    if (!rest.endsWith('/'))
        rest += '/';
    while (rest.startsWith('/'))
        rest.remove(0, 1);

    int levels = 0;
    qsizetype slash = rest.indexOf('/');
    while (slash >= 1) {
        QCoreApplication::processEvents();
        const QByteArray level = rest.left(slash);
        // Going up inside the path would leave the caller in another folder than
        // the one it started in.
        if (level == "." || level == "..")
            return false;
        const int made = makeDir(level); // it may exist already
        if (!changeDir(level)) {
            nameRefused_ = isRefusal(made);
            return false;
        }
        ++levels;
        rest.remove(0, slash + 1);
        slash = rest.indexOf('/');
    }
    for (int i = 0; i < levels; ++i) {
        QCoreApplication::processEvents();
        if (!changeDir(".."))
            return false;
    }
    return true;
}
