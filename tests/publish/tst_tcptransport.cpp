/*
 * Tests the blocking TCP wrapper and its listener over loopback, with both ends of each connection
 * in one thread. Most cases take a connected pair from a helper, then drive one end and check what
 * the other reads, how long it waited and whether it is still connected. An empty read has several
 * meanings, a time-out, an interruption or the end of the stream, and isConnected() tells the last
 * from the others. Time limits are loose on purpose, so that a busy machine does not fail them.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <QTcpSocket>

#include "platform/tcplistener.h"
#include "platform/tcptransport.h"
#include "testenv.h"

namespace {

// A client connected through a listener on 127.0.0.1, and the peer it reached.
std::pair<std::unique_ptr<TcpConnection>, std::unique_ptr<TcpConnection>> connectedPair() {
    TcpListener listener;
    if (!listener.listen("127.0.0.1"))
        return {};
    // The system completes the connection in the listener's queue, so one thread can connect first
    // and accept afterwards. If connecting fails, accept() is skipped and both pointers are null,
    // which callers test.
    std::unique_ptr<TcpConnection> client = TcpConnection::connectTo("127.0.0.1", listener.port(), 2000);
    std::unique_ptr<TcpConnection> peer = client ? listener.accept("127.0.0.1", 2000) : nullptr;
    return {std::move(client), std::move(peer)};
}

} // namespace

class TestTcpTransport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void dataConnectionOnlyFromTheServer() {
        TcpListener listener;
        QVERIFY(listener.listen("127.0.0.1"));
        // Another loopback address stands for a stranger who found the port.
        QTcpSocket stranger;
        QVERIFY(stranger.bind(QHostAddress("127.0.0.2"), 0));
        // The stranger starts connecting first, so accept() has to pass over it and go on to the
        // expected address.
        stranger.connectToHost(QHostAddress::LocalHost, listener.port());
        QTcpSocket server;
        server.connectToHost(QHostAddress::LocalHost, listener.port());
        QVERIFY(stranger.waitForConnected(2000));
        QVERIFY(server.waitForConnected(2000));
        std::unique_ptr<TcpConnection> accepted = listener.accept("127.0.0.1", 2000);
        QVERIFY(accepted);
        QCOMPARE(accepted->peerAddress(), QString("127.0.0.1"));
        // The macro runs the event loop while it waits; without that the socket would not notice
        // that it had been dropped.
        QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QAbstractSocket::UnconnectedState, 2000);
    }

    void strangerAloneTimesOut() {
        TcpListener listener;
        QVERIFY(listener.listen("127.0.0.1"));
        QTcpSocket stranger;
        QVERIFY(stranger.bind(QHostAddress("127.0.0.2"), 0));
        stranger.connectToHost(QHostAddress::LocalHost, listener.port());
        QVERIFY(stranger.waitForConnected(2000));
        QElapsedTimer clock;
        clock.start();
        // Turning the stranger away must not end the wait early. The lower bound of 250 ms allows
        // for timer inaccuracy, and after the time-out the listener is closed.
        QVERIFY(!listener.accept("127.0.0.1", 300));
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY(!listener.isListening());
    }

    void readWaitsWithTheTimeOut() {
        auto [client, peer] = connectedPair();
        QVERIFY(client && peer);
        client->setTimeout(200);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(client->read(512).isEmpty());
        QVERIFY(clock.elapsed() >= 150);
        QCOMPARE(peer->write("hello"), qint64(5));
        QVERIFY(peer->flush());
        QCOMPARE(client->read(512), QByteArray("hello"));
        // Bytes sent just before the close still arrive.
        QCOMPARE(peer->write("bye"), qint64(3));
        peer->close();
        QCOMPARE(client->read(512), QByteArray("bye"));
        // The remaining data was delivered first; now the stream has ended, so the read is empty,
        // the connection counts as closed and writing returns -1.
        QVERIFY(client->read(512).isEmpty());
        QVERIFY(!client->isConnected());
        QCOMPARE(client->write("x"), qint64(-1));
    }

    void readEndsAtItsDeadlineOrWhenInterrupted() {
        auto [client, peer] = connectedPair();
        QVERIFY(client && peer);
        client->setTimeout(10000);
        // Bytes that trickle in do not carry a read past its deadline.
        QTimer trickle;
        QObject::connect(&trickle, &QTimer::timeout, [&] { peer->write("x"); });
        trickle.start(20);
        QElapsedTimer clock;
        clock.start();
        QByteArray got;
        // One deadline covers the whole loop. With a byte every 20 ms, a limit restarted by each
        // arrival would not run out.
        const QDeadlineTimer deadline(300);
        while (!deadline.hasExpired()) {
            const QByteArray chunk = client->read(512, deadline);
            if (chunk.isEmpty())
                break;
            got += chunk;
        }
        trickle.stop();
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!got.isEmpty());
        // Empties what the timer had already sent, or the next read would return those bytes
        // instead of waiting.
        while (!client->read(512, QDeadlineTimer(100)).isEmpty()) {
        }
        // The timer fires in this same thread, so read() must process events while it waits. The
        // time-out is 10 seconds; returning within one shows that the interruption ended the wait.
        QTimer::singleShot(100, [&] { client->interruptWait(); });
        clock.restart();
        QVERIFY(client->read(512).isEmpty());
        QVERIFY(clock.elapsed() >= 80 && clock.elapsed() < 1000);
        QVERIFY(client->isConnected());
    }

    // An upload's data connection drops what the server sends back as it comes.
    void discardedInputCostsNoMemory() {
        auto [client, peer] = connectedPair();
        QVERIFY(client && peer);
        client->discardIncoming();
        const QByteArray block(1 << 20, 'p');
        // 256 blocks of 1 MiB are far more than socket buffers usually hold, so the client has to
        // take the bytes off while the peer is sending.
        for (int i = 0; i < 256; ++i)
            QCOMPARE(peer->write(block), qint64(block.size()));
        QVERIFY(peer->flush());
        QVERIFY(client->read(512, QDeadlineTimer(200)).isEmpty());
        QVERIFY(client->isConnected());
    }

    // The end of the stream goes out after the data, and the connection stays open
    // until the peer closes it.
    void shutdownSendingEndsTheStreamAfterTheData() {
        auto [client, peer] = connectedPair();
        QVERIFY(client && peer);
        const QByteArray data(300000, 'd');
        QCOMPARE(client->write(data), qint64(data.size()));
        client->shutdownSending();
        QVERIFY(client->isConnected());
        QByteArray got;
        while (true) {
            const QByteArray chunk = peer->read(65536, QDeadlineTimer(2000));
            if (chunk.isEmpty())
                break;
            got += chunk;
        }
        QCOMPARE(got.size(), data.size());
        // An empty chunk could also mean that the two seconds ran out; the closed state shows that
        // the end of the stream arrived.
        QVERIFY(!peer->isConnected());
    }

    void refusedConnect() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        // The port must be read before close(), after which serverPort() returns 0. Nothing
        // listens there any more, so the connection is refused.
        const quint16 port = probe.serverPort();
        probe.close();
        QVERIFY(!TcpConnection::connectTo("127.0.0.1", port, 2000));
    }
};

QTEST_GUILESS_MAIN(TestTcpTransport)
#include "tst_tcptransport.moc"
