/*
 * Checks that input files are opened and read only when they are regular files within a size
 * limit, and that other paths give an error without a long wait. Table rows name a kind of path,
 * the test creates that kind in a shared temporary folder, and the error and the bytes read are
 * compared with the row. QString paths go through ReadInputFile and OpenInputStream, byte paths
 * through OpenInputFile.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "platform/inputfile.h"

class tst_InputFile : public QObject {
    Q_OBJECT
private slots:
    void kindsOfPath_data();
    void kindsOfPath();
    void streamRefusesFifo();
    void nativeNamesThatAreNotUtf8_data();
    void nativeNamesThatAreNotUtf8();
    void cleanupTestCase();

private:
    // Shared by all tests of the class and removed at the end, so entries from earlier rows stay
    // in it while later rows run.
    QTemporaryDir m_dir;
    int m_case = 0;
};

void tst_InputFile::kindsOfPath_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("data");
    // The limit is inclusive: the five bytes of "hello" pass with a limit of 5 and fail with 4,
    // where no data comes back at all. A limit of -1 means no limit.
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
    // The counter gives every row a fresh path, as the first three rows all use "file" and become
    // file1, file2 and file3. For the kind "missing" nothing is created, so missing7 does not
    // exist.
    QString path = m_dir.filePath(kind + QString::number(++m_case));
    if (kind == "file") {
        // The QFile closes at the end of this block, which writes out its buffer before the path
        // is read below.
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
        // This device never reaches an end of file, so it has to be recognised by its kind and not
        // by reading it.
        path = "/dev/zero";
    }
    QElapsedTimer clock;
    clock.start();
    const InputFileData read = ReadInputFile(path, limit);
    QCOMPARE(int(read.error), error);
    QCOMPARE(read.data, data);
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The bound
    // turns a wait that does end, but late, into a failure.
    QVERIFY(clock.elapsed() < 2000);
}

void tst_InputFile::streamRefusesFifo() {
    const QString path = m_dir.filePath("stream.fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Starts as None, so the NotRegular expected below must have been stored by the call.
    InputFileError error = InputFileError::None;
    QCOMPARE(OpenInputStream(path, &error), nullptr);
    QCOMPARE(int(error), int(InputFileError::NotRegular));
    QCOMPARE(InputFileErrorText(error), QString("The file is not a regular file."));
}

// A name that is not UTF-8 is opened under its own bytes, through the same checks.
void tst_InputFile::nativeNamesThatAreNotUtf8_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("Latin-1 file name") << QByteArray("caf\xe9.txt") << "file" << int(InputFileError::None);
    QTest::newRow("cut multi-byte sequence")
        << QByteArray("cut\xe2\x82.txt") << "file" << int(InputFileError::None);
    QTest::newRow("FIFO with a Latin-1 name")
        << QByteArray("\xe9t\xe9.fifo") << "fifo" << int(InputFileError::NotRegular);
    QTest::newRow("missing") << QByteArray("\xff") << "missing" << int(InputFileError::Missing);
}

void tst_InputFile::nativeNamesThatAreNotUtf8() {
    QFETCH(QByteArray, name);
    QFETCH(QString, kind);
    QFETCH(int, error);
    const QByteArray path = QFile::encodeName(m_dir.path()) + "/" + name;
    if (kind == "file") {
        // fopen takes the path as bytes, so the file gets exactly the name in the row.
        std::FILE* out = std::fopen(path.constData(), "wb");
        QVERIFY(out);
        QCOMPARE(std::fwrite("bytes", 1, 5, out), size_t(5));
        std::fclose(out);
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    }
    QElapsedTimer clock;
    clock.start();
    QFile file;
    QCOMPARE(int(OpenInputFile(path, file, 100)), error);
    // The caller's QFile must be open exactly when the result is None; after a refusal it stays
    // closed.
    QCOMPARE(file.isOpen(), error == int(InputFileError::None));
    if (file.isOpen())
        QCOMPARE(file.readAll(), QByteArray("bytes"));
    QVERIFY(clock.elapsed() < 2000);
}

// A QTemporaryDir leaves names that are not UTF-8 behind.
void tst_InputFile::cleanupTestCase() {
    // Runs after the last test and before m_dir is destroyed. A failed removal ends up in the
    // error code and does not fail the run.
    std::error_code error;
    std::filesystem::remove_all(QFile::encodeName(m_dir.path()).toStdString(), error);
}

QTEST_GUILESS_MAIN(tst_InputFile)
#include "tst_inputfile.moc"
