/*
 * Feeds FtpReplyBuffer chunks cut as a socket might cut them and checks the lines it returns and
 * the bytes it still holds. Data goes in through append, and takeLine is then called until it
 * returns an empty optional. Two timed tests catch work that grows with the square of the input.
 */
#include <QtTest>

#include "publish/ftpreply.h"
#include "testenv.h"

class TestFtpReply : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void linesAcrossChunks_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<qsizetype>("pending");
        QTest::newRow("two lines in one chunk")
            << QList<QByteArray>{"220-a\r\n220 b\r\n"} << QList<QByteArray>{"220-a", "220 b"} << qsizetype(0);
        // The CR closes one chunk and the LF opens the next, so a search that resumes only at the
        // new bytes would miss the pair.
        QTest::newRow("line end split between chunks")
            << QList<QByteArray>{"220 a\r", "\n"} << QList<QByteArray>{"220 a"} << qsizetype(0);
        QTest::newRow("a lone CR stays in the line")
            << QList<QByteArray>{"220 a\rb\r\n"} << QList<QByteArray>{"220 a\rb"} << qsizetype(0);
        // The 2 bytes "22" and the 3 bytes "0-b" join to an unfinished line, hence 5 pending.
        QTest::newRow("partial line kept")
            << QList<QByteArray>{"220 a\r\n22", "0-b"} << QList<QByteArray>{"220 a"} << qsizetype(5);
        // An empty line is a present but empty array, which is not the same as no line.
        QTest::newRow("empty line") << QList<QByteArray>{"\r\n\r", "\n"} << QList<QByteArray>{"", ""}
                                    << qsizetype(0);
    }
    void linesAcrossChunks() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(qsizetype, pending);
        FtpReplyBuffer buffer;
        QList<QByteArray> taken;
        for (const QByteArray& chunk : chunks) {
            buffer.append(chunk);
            while (std::optional<QByteArray> line = buffer.takeLine())
                taken.append(*line);
        }
        QCOMPARE(taken, lines);
        QCOMPARE(buffer.pendingSize(), pending);
    }

    // A 5 MB line without CR LF arriving in 512-byte reads, the line looked for after
    // every read: each read must cost its own length, not the whole line again.
    void splittingIsLinearInTheLineLength() {
        FtpReplyBuffer buffer;
        const QByteArray chunk(512, 'x');
        QElapsedTimer clock;
        clock.start();
        // This makes 10240 rounds; searching from the start each time would read about 27 billion
        // bytes instead of 5 million.
        for (int i = 0; i < 5 * 1024 * 1024 / 512; ++i) {
            buffer.append(chunk);
            QVERIFY(!buffer.takeLine());
        }
        buffer.append("\r\n220 next\r\n");
        const std::optional<QByteArray> line = buffer.takeLine();
        QVERIFY(line);
        QCOMPARE(line->size(), qsizetype(5 * 1024 * 1024));
        QCOMPARE(buffer.takeLine(), std::optional<QByteArray>("220 next"));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed()) + " ms"));
    }

    // Many short lines taken one by one from one large buffer.
    void takingManyLinesIsLinear() {
        FtpReplyBuffer buffer;
        QByteArray bytes;
        for (int i = 0; i < 200000; ++i)
            bytes += "220-line\r\n";
        // The buffer holds 2,000,000 bytes, 10 per line, so moving the whole rest forward after
        // each line would copy about 200 billion bytes.
        buffer.append(bytes);
        QElapsedTimer clock;
        clock.start();
        int count = 0;
        while (buffer.takeLine())
            ++count;
        QCOMPARE(count, 200000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed()) + " ms"));
    }
};

QTEST_GUILESS_MAIN(TestFtpReply)
#include "tst_ftpreply.moc"
