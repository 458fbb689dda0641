#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

#include "platform/savefile.h"

// Holds the process's file-size limit for one test, the way a full disk or a quota
// would cut a write short.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }

private:
    rlimit saved{};
};

class tst_SaveFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); }
    void cutShortWriteKeepsOldFile();
    void completeWriteReplaces();
};

// The bytes stay in QSaveFile's write buffer, so write() reports them all written
// and only the flush while committing meets the limit.
void tst_SaveFile::cutShortWriteKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }

    bool committed = true;
    {
        FileSizeLimit limit(1024);
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes(3000, 'x');
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        committed = CommitSaveFile(file);
    }
    QVERIFY(!committed);
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("old contents"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});
}

void tst_SaveFile::completeWriteReplaces() {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new");
    QVERIFY(CommitSaveFile(file));
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("new"));
}

QTEST_GUILESS_MAIN(tst_SaveFile)
#include "tst_savefile.moc"
