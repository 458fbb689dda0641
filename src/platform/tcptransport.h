#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

#include <memory>

class QEventLoop;
class QTcpSocket;

// One byte stream of the FTP client (control or data connection). Every call
// completes before it returns; while it waits it runs an event loop, so the
// windows stay responsive. Tests put scripted bytes behind this interface.
class ByteTransport {
public:
    virtual ~ByteTransport() = default;

    virtual bool isConnected() const = 0;
    // Hands the bytes to the connection; the count taken, or -1 when the
    // connection is broken. May keep a bounded amount queued (see flush).
    virtual qint64 write(const QByteArray& bytes) = 0;
    // Waits until every queued byte has left; false when the connection broke.
    virtual bool flush() = 0;
    // At most maxSize bytes; waits for the first of them up to the deadline. Empty
    // when the connection is closed or broken, the deadline passed or the wait was
    // interrupted.
    virtual QByteArray read(qint64 maxSize, QDeadlineTimer deadline) = 0;
    // Makes a wait under way return at once, as if its time had run out (a cancel
    // confirmed while the client waits).
    virtual void interruptWait() = 0;
    // From now on bytes from the peer are dropped as they arrive: an upload's data
    // connection carries nothing the client wants.
    virtual void discardIncoming() = 0;
    // Sends the end of the stream after the queued bytes; the connection stays
    // open for reading until it is closed or aborted.
    virtual void shutdownSending() = 0;
    // IPv4 addresses as dotted text.
    virtual QString localAddress() const = 0;
    virtual QString peerAddress() const = 0;
    // Orderly shut-down after the queued bytes; harmless when not connected.
    virtual void close() = 0;
    // Cuts the connection at once; a write in progress or the next write fails.
    virtual void abort() = 0;
};

// A TCP connection over QTcpSocket (IPv4).
class TcpConnection : public ByteTransport {
public:
    // Takes over an accepted socket (or, with nullptr, starts unconnected).
    explicit TcpConnection(QTcpSocket* socket = nullptr, int timeoutMs = 60000);
    ~TcpConnection() override;

    // Connects within the time-out; false when refused, unreachable or too slow.
    static std::unique_ptr<TcpConnection> connectTo(const QString& host, quint16 port, int timeoutMs);
    // Connects this unconnected connection by the deadline; interruptWait ends the
    // attempt at once.
    bool connectToHost(const QString& host, quint16 port, QDeadlineTimer deadline);

    // How long a wait may go without any progress.
    void setTimeout(int timeoutMs) { timeoutMs_ = timeoutMs; }
    int timeout() const { return timeoutMs_; }

    bool isConnected() const override;
    qint64 write(const QByteArray& bytes) override;
    bool flush() override;
    QByteArray read(qint64 maxSize, QDeadlineTimer deadline) override;
    // Waits up to the time-out.
    QByteArray read(qint64 maxSize);
    void interruptWait() override;
    void discardIncoming() override;
    void shutdownSending() override;
    QString localAddress() const override;
    QString peerAddress() const override;
    void close() override;
    void abort() override;

private:
    template <typename Done> bool waitUntil(Done done, QDeadlineTimer deadline = QDeadlineTimer::Forever);
    void dropIncoming();

    QTcpSocket* socket_;
    int timeoutMs_;
    bool aborted_ = false;
    bool interrupted_ = false;
    bool discarding_ = false;
    QEventLoop* waiting_ = nullptr;
};
