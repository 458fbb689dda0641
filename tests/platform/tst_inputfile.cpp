#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "platform/inputfile.h"

class tst_InputFile : public QObject {
    Q_OBJECT
private slots:
    void kindsOfPath_data();
    void kindsOfPath();
    void streamRefusesFifo();

private:
    QTemporaryDir m_dir;
    int m_case = 0;
};

void tst_InputFile::kindsOfPath_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("regular file within the limit")
        << "file" << qint64(5) << int(InputFileError::None) << QByteArray("hello");
    QTest::newRow("regular file without a limit")
        << "file" << qint64(-1) << int(InputFileError::None) << QByteArray("hello");
    QTest::newRow("one byte over the limit")
        << "file" << qint64(4) << int(InputFileError::TooLarge) << QByteArray();
    QTest::newRow("FIFO with no writer")
        << "fifo" << qint64(100) << int(InputFileError::NotRegular) << QByteArray();
    QTest::newRow("folder") << "folder" << qint64(100) << int(InputFileError::NotRegular) << QByteArray();
    QTest::newRow("character device")
        << "device" << qint64(100) << int(InputFileError::NotRegular) << QByteArray();
    QTest::newRow("missing") << "missing" << qint64(100) << int(InputFileError::Missing) << QByteArray();
    QTest::newRow("link to a FIFO") << "fifolink" << qint64(100) << int(InputFileError::NotRegular)
                                    << QByteArray();
}

void tst_InputFile::kindsOfPath() {
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(int, error);
    QFETCH(QByteArray, data);
    QString path = m_dir.filePath(kind + QString::number(++m_case));
    if (kind == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
    } else if (kind == "fifo" || kind == "fifolink") {
        QCOMPARE(::mkfifo(QFile::encodeName(path + ".fifo").constData(), 0600), 0);
        if (kind == "fifo")
            path += ".fifo";
        else
            QVERIFY(QFile::link(path + ".fifo", path));
    } else if (kind == "folder") {
        path = m_dir.path();
    } else if (kind == "device") {
        path = "/dev/zero";
    }
    QElapsedTimer clock;
    clock.start();
    const InputFileData read = ReadInputFile(path, limit);
    QCOMPARE(int(read.error), error);
    QCOMPARE(read.data, data);
    QVERIFY(clock.elapsed() < 2000);
}

void tst_InputFile::streamRefusesFifo() {
    const QString path = m_dir.filePath("stream.fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    InputFileError error = InputFileError::None;
    QCOMPARE(OpenInputStream(path, &error), nullptr);
    QCOMPARE(int(error), int(InputFileError::NotRegular));
    QCOMPARE(InputFileErrorText(error), QString("The file is not a regular file."));
}

QTEST_GUILESS_MAIN(tst_InputFile)
#include "tst_inputfile.moc"
