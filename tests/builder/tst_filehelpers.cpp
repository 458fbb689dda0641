/*
 * Tests CopyFileTime and GetFileIdentity on real files, setting and reading times and making hard
 * links with system calls, independently of the helpers under test. One temporary folder serves
 * the whole class, so files of earlier tests are still there and each test relies on its own file
 * names.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "builder/filehelpers.h"
#include "testenv.h"

namespace {

struct Times {
    qint64 access = 0;
    qint64 modification = 0;
};

Times timesOf(const QString& path) {
    // Zeroed first, so a failed stat gives times of 0 instead of random values.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    // Only whole seconds are kept; fractions are dropped.
    return {qint64(status.st_atim.tv_sec), qint64(status.st_mtim.tv_sec)};
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestFileHelpers : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void copiesAccessAndWriteTimes() {
        const QString source = m_dir.filePath("source.jpg");
        const QString dest = m_dir.filePath("dest.jpg");
        QVERIFY(writeFile(source, "source"));
        QVERIFY(writeFile(dest, "dest"));
        struct utimbuf times {
            // Access time first, then modification time. The two values differ, so a copy that
            // swapped them would be noticed.
            1000000000, 1100000000
        };
        QCOMPARE(::utime(QFile::encodeName(source).constData(), &times), 0);
        QVERIFY(CopyFileTime(source, dest));
        QCOMPARE(timesOf(dest).access, qint64(1000000000));
        QCOMPARE(timesOf(dest).modification, qint64(1100000000));
    }

    void missingFileChangesNothing_data() {
        QTest::addColumn<bool>("sourceMissing");
        QTest::newRow("missing source") << true;
        QTest::newRow("missing destination") << false;
    }
    void missingFileChangesNothing() {
        QFETCH(bool, sourceMissing);
        const QString present = m_dir.filePath("present.jpg");
        QVERIFY(writeFile(present, "kept"));
        const Times before = timesOf(present);
        const QString missing = m_dir.filePath("missing.jpg");
        // Both directions must report failure, whichever side is missing.
        QVERIFY(!(sourceMissing ? CopyFileTime(missing, present) : CopyFileTime(present, missing)));
        QCOMPARE(timesOf(present).modification, before.modification);
        // A failed copy must not leave a new file behind.
        QVERIFY(!QFile::exists(missing));
    }

    void sameFileThroughALink() {
        const QString file = m_dir.filePath("real.jpg");
        QVERIFY(writeFile(file, "x"));
        // Same content as real.jpg, so the inequality below shows that identity does not come from
        // the bytes.
        QVERIFY(writeFile(m_dir.filePath("other.jpg"), "x"));
        const std::optional<FileIdentity> real = GetFileIdentity(file);
        QVERIFY(real);
        QVERIFY(QFile::link(file, m_dir.filePath("link.jpg")));
        QCOMPARE(GetFileIdentity(m_dir.filePath("link.jpg")), real);
        // QFile::link above makes a symbolic link; this call makes a hard link, a second name for
        // the same file.
        QCOMPARE(::link(QFile::encodeName(file).constData(),
                        QFile::encodeName(m_dir.filePath("hard.jpg")).constData()),
                 0);
        QCOMPARE(GetFileIdentity(m_dir.filePath("hard.jpg")), real);
        QVERIFY(QDir(m_dir.path()).mkdir("sub"));
        // A different spelling of the path must still lead to the same identity.
        QCOMPARE(GetFileIdentity(m_dir.filePath("sub/../real.jpg")), real);
        QVERIFY(GetFileIdentity(m_dir.filePath("other.jpg")) != real);
        QCOMPARE(GetFileIdentity(m_dir.filePath("present-not.jpg")), std::nullopt);
    }
};

QTEST_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
