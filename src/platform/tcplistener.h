#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

#include "platform/tcptransport.h"

class QEventLoop;
class QTcpServer;

// A listening TCP socket for one incoming connection (the active-mode FTP data
// connection).
class TcpListener {
public:
    TcpListener();
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Listens on an IPv4 address at a port of the system's choice.
    bool listen(const QString& address);
    bool isListening() const;
    QString address() const;
    quint16 port() const;

    // Waits, with an event loop, up to timeoutMs for a connection from allowedPeer;
    // connections from any other address are closed and not counted. nullptr when
    // none came in time. The listener stops listening either way.
    std::unique_ptr<TcpConnection> accept(const QString& allowedPeer, int timeoutMs);
    // Makes an accept under way give up at once (a cancel confirmed while the client
    // waits for the server's data connection).
    void interruptWait();
    void close();

private:
    std::unique_ptr<QTcpServer> server_;
    bool interrupted_ = false;
    QEventLoop* waiting_ = nullptr;
};
