/*
 * Waits for one incoming connection from a given peer while an event loop keeps running. After
 * listen succeeds, address and port tell where the peer should connect; accept then returns the
 * connection or nullptr and stops listening. interruptWait reaches a running accept through the
 * shared flag and loop pointer.
 */
#include "platform/tcplistener.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

TcpListener::TcpListener() : server_(std::make_unique<QTcpServer>()) {}

TcpListener::~TcpListener() = default;

bool TcpListener::listen(const QString& address) {
    QHostAddress host;
    if (!host.setAddress(address) || host.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    server_->setMaxPendingConnections(4);
    return server_->listen(host, 0);
}

bool TcpListener::isListening() const {
    return server_->isListening();
}

QString TcpListener::address() const {
    return server_->serverAddress().toString();
}

quint16 TcpListener::port() const {
    return server_->serverPort();
}

static bool samePeer(const QHostAddress& peer, const QHostAddress& allowed) {
    return peer.isEqual(allowed, QHostAddress::ConvertV4MappedToIPv4);
}

std::unique_ptr<TcpConnection> TcpListener::accept(const QString& allowedPeer, int timeoutMs) {
    const QHostAddress allowed(allowedPeer);
    std::unique_ptr<TcpConnection> accepted;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(server_.get(), &QTcpServer::newConnection, &loop, &QEventLoop::quit);
    // Started once for the whole wait, so turning away other peers does not extend it.
    timer.start(qMax(0, timeoutMs));
    // Cleared on entry, so an interruptWait made before this call has no effect on it.
    interrupted_ = false;
    QEventLoop* outer = waiting_;
    waiting_ = &loop;
    while (!accepted && server_->isListening() && !interrupted_) {
        while (!accepted && server_->hasPendingConnections()) {
            QTcpSocket* socket = server_->nextPendingConnection();
            if (samePeer(socket->peerAddress(), allowed)) {
                accepted = std::make_unique<TcpConnection>(socket, timeoutMs);
            } else {
                // Someone other than the server: the data must not come from them.
                socket->abort();
                delete socket;
            }
        }
        // Pending connections are taken before the timer is looked at, so one that arrived before
        // this call counts even with a time-out of 0.
        if (accepted || !timer.isActive() || interrupted_)
            break;
        loop.exec();
    }
    waiting_ = outer;
    server_->close();
    return accepted;
}

void TcpListener::interruptWait() {
    interrupted_ = true;
    if (waiting_)
        waiting_->quit();
}

void TcpListener::close() {
    server_->close();
}
