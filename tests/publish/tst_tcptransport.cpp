#include <QtTest>

#include <QTcpServer>
#include <QTcpSocket>

#include "platform/tcplistener.h"
#include "platform/tcptransport.h"
#include "testenv.h"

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
        stranger.connectToHost(QHostAddress::LocalHost, listener.port());
        QTcpSocket server;
        server.connectToHost(QHostAddress::LocalHost, listener.port());
        QVERIFY(stranger.waitForConnected(2000));
        QVERIFY(server.waitForConnected(2000));
        std::unique_ptr<TcpConnection> accepted = listener.accept("127.0.0.1", 2000);
        QVERIFY(accepted);
        QCOMPARE(accepted->peerAddress(), QString("127.0.0.1"));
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
        QVERIFY(!listener.accept("127.0.0.1", 300));
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY(!listener.isListening());
    }

    void readWaitsWithTheTimeOut() {
        TcpListener listener;
        QVERIFY(listener.listen("127.0.0.1"));
        std::unique_ptr<TcpConnection> client = TcpConnection::connectTo("127.0.0.1", listener.port(), 2000);
        QVERIFY(client);
        std::unique_ptr<TcpConnection> peer = listener.accept("127.0.0.1", 2000);
        QVERIFY(peer);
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
        QVERIFY(client->read(512).isEmpty());
        QVERIFY(!client->isConnected());
        QCOMPARE(client->write("x"), qint64(-1));
    }

    void refusedConnect() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QVERIFY(!TcpConnection::connectTo("127.0.0.1", port, 2000));
    }
};

QTEST_GUILESS_MAIN(TestTcpTransport)
#include "tst_tcptransport.moc"
