#include "platform/tcptransport.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

// Bytes a write may leave queued in the socket before it waits: enough to keep the
// connection busy, little enough that a file is never held in memory.
constexpr qint64 QueueLimit = 256 * 1024;

// How much input a connection that discards it lets the socket hold before the
// bytes are dropped.
constexpr qint64 DiscardBufferSize = 64 * 1024;

} // namespace

TcpConnection::TcpConnection(QTcpSocket* socket, int timeoutMs)
    : socket_(socket ? socket : new QTcpSocket), timeoutMs_(timeoutMs) {
    socket_->setParent(nullptr);
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

TcpConnection::~TcpConnection() {
    socket_->abort();
    delete socket_;
}

// Runs an event loop until done() holds, the connection ends, the wait is
// interrupted, the deadline passes or nothing happens within the time-out (counted
// again after every sign of progress).
template <typename Done> bool TcpConnection::waitUntil(Done done, QDeadlineTimer deadline) {
    interrupted_ = false;
    if (done())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire a little before the deadline it was set for; the caller
    // then could not tell a reply that ran out of time from a silent server.
    timer.setTimerType(Qt::PreciseTimer);
    bool timedOut = false;
    const auto startTimer = [&] {
        timer.start(int(
            qMin<qint64>(timeoutMs_, deadline.remainingTime() < 0 ? timeoutMs_ : deadline.remainingTime())));
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    const auto progress = [&] {
        startTimer();
        loop.quit();
    };
    QObject::connect(socket_, &QTcpSocket::readyRead, &loop, progress);
    QObject::connect(socket_, &QTcpSocket::bytesWritten, &loop, progress);
    QObject::connect(socket_, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(socket_, &QTcpSocket::stateChanged, &loop, &QEventLoop::quit);
    QObject::connect(socket_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    startTimer();
    QEventLoop* outer = waiting_;
    waiting_ = &loop;
    while (!done() && !timedOut && !aborted_ && !interrupted_ && !deadline.hasExpired()) {
        const QAbstractSocket::SocketState state = socket_->state();
        if (state == QAbstractSocket::UnconnectedState || state == QAbstractSocket::ClosingState)
            break;
        loop.exec();
    }
    waiting_ = outer;
    return done();
}

std::unique_ptr<TcpConnection> TcpConnection::connectTo(const QString& host, quint16 port, int timeoutMs) {
    auto connection = std::make_unique<TcpConnection>(nullptr, timeoutMs);
    if (!connection->connectToHost(host, port, QDeadlineTimer(timeoutMs)))
        return nullptr;
    return connection;
}

bool TcpConnection::connectToHost(const QString& host, quint16 port, QDeadlineTimer deadline) {
    socket_->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    // The host lookup and connect states end in Connected or Unconnected.
    if (!waitUntil([&] { return socket_->state() == QAbstractSocket::ConnectedState; }, deadline)) {
        socket_->abort();
        return false;
    }
    return true;
}

bool TcpConnection::isConnected() const {
    return !aborted_ && socket_->state() == QAbstractSocket::ConnectedState;
}

qint64 TcpConnection::write(const QByteArray& bytes) {
    if (!isConnected())
        return -1;
    const qint64 written = socket_->write(bytes);
    if (written < 0)
        return -1;
    if (!waitUntil([&] { return socket_->bytesToWrite() <= QueueLimit; }))
        return -1;
    return isConnected() ? written : -1;
}

bool TcpConnection::flush() {
    return waitUntil([&] { return socket_->bytesToWrite() == 0; }) && isConnected();
}

QByteArray TcpConnection::read(qint64 maxSize, QDeadlineTimer deadline) {
    // Bytes that arrived before the peer closed are still delivered.
    if (socket_->bytesAvailable() == 0 && !aborted_)
        waitUntil([&] { return socket_->bytesAvailable() > 0; }, deadline);
    if (aborted_)
        return {};
    return socket_->read(maxSize);
}

QByteArray TcpConnection::read(qint64 maxSize) {
    return read(maxSize, QDeadlineTimer(timeoutMs_));
}

void TcpConnection::interruptWait() {
    interrupted_ = true;
    if (waiting_)
        waiting_->quit();
}

void TcpConnection::dropIncoming() {
    socket_->skip(socket_->bytesAvailable());
}

void TcpConnection::discardIncoming() {
    if (discarding_)
        return;
    discarding_ = true;
    // The socket buffers little before the bytes are dropped, so a peer that sends
    // without end costs no memory.
    socket_->setReadBufferSize(DiscardBufferSize);
    QObject::connect(socket_, &QTcpSocket::readyRead, socket_, [this] { dropIncoming(); });
    dropIncoming();
}

void TcpConnection::shutdownSending() {
    if (!isConnected())
        return;
    flush();
    if (isConnected())
        ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
}

QString TcpConnection::localAddress() const {
    bool ok = false;
    const quint32 ipv4 = socket_->localAddress().toIPv4Address(&ok);
    return ok ? QHostAddress(ipv4).toString() : socket_->localAddress().toString();
}

QString TcpConnection::peerAddress() const {
    bool ok = false;
    const quint32 ipv4 = socket_->peerAddress().toIPv4Address(&ok);
    return ok ? QHostAddress(ipv4).toString() : socket_->peerAddress().toString();
}

void TcpConnection::close() {
    if (socket_->state() == QAbstractSocket::UnconnectedState)
        return;
    if (isConnected())
        waitUntil([&] { return socket_->bytesToWrite() == 0; });
    socket_->disconnectFromHost();
    socket_->abort();
}

void TcpConnection::abort() {
    aborted_ = true;
    socket_->abort();
    if (waiting_)
        waiting_->quit();
}
