/*
 * Runs WriteOutputFile, OutputScratchPath and RemoveScratchLeftovers and checks what they leave on
 * disk, mostly with real files in a temporary directory. Tests that touch the disk get a subfolder
 * of their own from folder(), so the directory listings they compare hold nothing from another
 * test or data row. Those listings include hidden names and dangling links, which makes a
 * forgotten scratch file fail the test. The leftover tests also need a process id that nobody is
 * using, and deadPid() searches for one.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/outputfile.h"
#include "testenv.h"

namespace {

// Parent folders are made first, so a test can name a file in a subfolder such as outside/ that
// does not exist yet.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, so a comparison with non-empty bytes also
// proves that the file is there.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// symlink() does not look at the target, so this can make dangling links too. It fails if the
// link's own name is already taken.
bool makeLink(const QString& target, const QString& link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// System is needed for dangling links to be listed, and Hidden for names with a leading dot. The
// default order is by name, so the result can be compared with a fixed list.
QStringList hiddenNames(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The lambda keeps its own copy of the bytes, and a short write makes it return false, the way a
// writer reports failure.
std::function<bool(QFile&)> bytesWriter(const QByteArray& bytes) {
    return [bytes](QFile& file) { return file.write(bytes) == bytes.size(); };
}

// Signal 0 delivers nothing and only tests whether the process can be signalled. ESRCH alone
// counts as dead, because EPERM means the process exists but belongs to another user. The answer
// is 0 if the search finds no free id.
qint64 deadPid() {
    for (qint64 pid = 4194000; pid > 1000; --pid) {
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
    }
    return 0;
}

} // namespace

class TestOutputFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString folder() const {
        // The dangling row of the first test, for example, gets
        // aLinkAtTheTargetIsReplaced-dangling-link. A test without rows has a null tag, which
        // leaves just the dash at the end.
        const QString path = m_dir.filePath(QString(QTest::currentTestFunction()) + '-' +
                                            QString(QTest::currentDataTag()).replace(' ', '-'));
        QDir().mkpath(path);
        return path + '/';
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    // What a link at the target points to stays as it was; the link gives way to the file.
    void aLinkAtTheTargetIsReplaced_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }
    void aLinkAtTheTargetIsReplaced() {
        QFETCH(bool, dangling);
        const QString here = folder();
        const QString victim = here + "outside/victim.txt";
        if (!dangling)
            QVERIFY(writeFile(victim, "precious"));
        QVERIFY(makeLink(victim, here + "page.htm"));
        QVERIFY(WriteOutputFile(here + "page.htm", bytesWriter("<HTML>")));
        QVERIFY(!QFileInfo(here + "page.htm").isSymLink());
        QCOMPARE(bytesOf(here + "page.htm"), QByteArray("<HTML>"));
        // In the dangling row this shows that the missing victim was not created through the link.
        QCOMPARE(QFileInfo::exists(victim), !dangling);
        if (!dangling)
            QCOMPARE(bytesOf(victim), QByteArray("precious"));
        QCOMPARE(hiddenNames(here).filter(".quillomar-"), QStringList{});
    }

    // Without replace an existing name, a link included, stays and the write fails.
    void withoutReplaceAnExistingNameStays_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("file") << false;
        QTest::newRow("dangling link") << true;
    }
    void withoutReplaceAnExistingNameStays() {
        QFETCH(bool, link);
        const QString here = folder();
        if (link)
            QVERIFY(makeLink(here + "nowhere", here + "copy.jpg"));
        else
            QVERIFY(writeFile(here + "copy.jpg", "kept"));
        QString error;
        QVERIFY(!WriteOutputFile(here + "copy.jpg", bytesWriter("new"), false, &error));
        QVERIFY(!error.isEmpty());
        // isSymLink() looks at the link itself, so it is true for a dangling one, where exists()
        // would be false.
        QCOMPARE(QFileInfo(here + "copy.jpg").isSymLink(), link);
        if (!link)
            QCOMPARE(bytesOf(here + "copy.jpg"), QByteArray("kept"));
        QCOMPARE(hiddenNames(here), QStringList{"copy.jpg"});
    }

    void aFailedWriteKeepsTheTarget() {
        const QString here = folder();
        QVERIFY(writeFile(here + "index.htm", "old page"));
        // Puts part of the content into the file before reporting failure, so a write straight
        // into the target would have damaged the old page.
        const auto half = [](QFile& file) {
            file.write("half a pa");
            return false;
        };
        QVERIFY(!WriteOutputFile(here + "index.htm", half));
        QCOMPARE(bytesOf(here + "index.htm"), QByteArray("old page"));
        QCOMPARE(hiddenNames(here), QStringList{"index.htm"});
    }

    // The new file's mode is that of any new file, whatever the old one had.
    void theNewFileGetsTheModeOfANewFile() {
        const QString here = folder();
        QVERIFY(writeFile(here + "a.jpg", "old"));
        QCOMPARE(::chmod(QFile::encodeName(here + "a.jpg").constData(), 0400), 0);
        // The umask belongs to the whole process, so it is put back before the first check that
        // could leave the test early.
        const mode_t saved = ::umask(027);
        const bool written = WriteOutputFile(here + "a.jpg", bytesWriter("new"));
        ::umask(saved);
        QVERIFY(written);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(here + "a.jpg").constData(), &status), 0);
        // A new file starts from 0666, and clearing the bits of 027 gives 0640. The mask 07777
        // drops the file type from st_mode.
        QCOMPARE(int(status.st_mode & 07777), 0640);
    }

    void aFolderAtTheTargetIsAFailure() {
        const QString here = folder();
        QVERIFY(QDir().mkpath(here + "Images"));
        QString error;
        QVERIFY(!WriteOutputFile(here + "Images", bytesWriter("page"), true, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(here + "Images").isDir());
        QCOMPARE(hiddenNames(here), QStringList{"Images"});
    }

    // Scratch names lie beside their target, hidden, and differ each time.
    void scratchNamesAreHiddenAndNew() {
        const QString first = OutputScratchPath("/gallery/Images/a.jpg");
        const QString second = OutputScratchPath("/gallery/Images/a.jpg");
        QVERIFY(first.startsWith("/gallery/Images/.quillomar-scratch-"));
        QVERIFY(first != second);
    }

    void leftoversOfEndedRunsAreRemoved_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        const QString dead = QString::number(deadPid());
        const QString self = QString::number(QCoreApplication::applicationPid());
        QTest::newRow("scratch file of an ended run")
            << ".quillomar-scratch-" + dead + "-00ff00ff00ff00ff" << true;
        QTest::newRow("thumbnail of an ended run") << ".quillomar-thumb-" + dead + "-12.jpg" << true;
        QTest::newRow("cut-short save of an ended run")
            << ".quillomar-image-" + dead + "-3.jpg.aB12cD" << true;
        // This process has no scratch file in use here, so one with its id must come from an
        // earlier process that had the same id.
        QTest::newRow("an earlier run of this process")
            << ".quillomar-scratch-" + self + "-0123456789abcdef" << true;
        // Process 1 exists for as long as the system runs, so its file must stay.
        QTest::newRow("a run that is still going") << ".quillomar-scratch-1-0123456789abcdef" << false;
        QTest::newRow("another name") << ".quillomar-settings" << false;
        QTest::newRow("a name that only ends like one") << "x.quillomar-thumb-" + dead + "-1.jpg" << false;
    }
    void leftoversOfEndedRunsAreRemoved() {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        const QString here = folder();
        QVERIFY(writeFile(here + name, "left over"));
        QVERIFY(writeFile(here + "photo.jpg", "the user's"));
        // The result counts removed entries, and photo.jpg must not be among them.
        QCOMPARE(RemoveScratchLeftovers(here), removed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(here + name), !removed);
        QCOMPARE(bytesOf(here + "photo.jpg"), QByteArray("the user's"));
    }

    // A link with a scratch name goes itself; what it points to and folders stay.
    void leftoverLinksGoAndFoldersStay() {
        const QString here = folder();
        const QString dead = QString::number(deadPid());
        QVERIFY(writeFile(here + "outside/victim", "precious"));
        QVERIFY(makeLink(here + "outside/victim", here + ".quillomar-scratch-" + dead + "-1111111111111111"));
        QVERIFY(QDir().mkpath(here + ".quillomar-scratch-" + dead + "-2222222222222222"));
        QCOMPARE(RemoveScratchLeftovers(here), 1);
        QCOMPARE(bytesOf(here + "outside/victim"), QByteArray("precious"));
        QCOMPARE(hiddenNames(here),
                 (QStringList{".quillomar-scratch-" + dead + "-2222222222222222", "outside"}));
    }
};

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
