/*
 * Checks that the folder QUILLOMAR_TEMP below a location is emptied or deleted completely while
 * nothing outside it changes. Most of the tests plant files, links or missing rights in a fresh
 * directory, call ResetTempFolder or DeleteTempTree and then compare the files beside the folder
 * with their state before. One table runs the command line tool as a process of its own instead,
 * so that mounts, limits and another user can be brought in. The callback that DeleteTempTree
 * takes serves both to count reports and to change the tree in the middle of a deletion.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "project/tempfolder.h"
#include "hostileinput.h"
#include "testenv.h"

// Qt Test runs the private slots in the order they are declared and feeds each one from the slot
// of the same name ending in _data. The helpers are plain private methods, so they are not run as
// tests.
class tst_TempFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void folderPath_data();
    void folderPath();
    void resetEmptiesEverything();
    void resetLeavesLinkTargetsUntouched();
    void resetThroughALinkedLocation();
    void resetOfMissingFolderCreatesIt();
    void resetNeverMakesTheLocation();
    void deletionIsNotRedirected_data();
    void deletionIsNotRedirected();
    void hostileTemporaryFolders_data();
    void hostileTemporaryFolders();
    void resetWithoutLocationDoesNothing();
    void deletionRefuses_data();
    void deletionRefuses();
    void progressIsReported();

private:
    QString makeFile(const QString& path, const QByteArray& bytes = "data");
    QString readFile(const QString& path);
    // Replaced before each test and each table row; letting go of the old directory also removes
    // what is left in it.
    QScopedPointer<QTemporaryDir> m_dir;
};

// Makes the folders above the file as well and returns the path, so that a caller can create and
// remember a file in one step. A failure aborts the whole run, because QVERIFY would only leave
// this helper and the test would go on without its file.
QString tst_TempFolder::makeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

// A file that cannot be opened gives a text that no fixture contains, so a comparison fails with a
// readable message.
QString tst_TempFolder::readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
}

void tst_TempFolder::initTestCase() {
    TestEnv::isolate();
}

// Called by Qt Test before every test function and every table row. If the check fails, the test
// itself is not run.
void tst_TempFolder::init() {
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// The result ends in exactly one slash whether or not the location does. No location must give no
// folder: a bare "QUILLOMAR_TEMP/" would be a path in the current directory.
void tst_TempFolder::folderPath_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("folder");
    QTest::newRow("location without slash") << "/home/u/.config/quillomar"
                                            << "/home/u/.config/quillomar/QUILLOMAR_TEMP/";
    QTest::newRow("location with slash") << "/var/tmp/"
                                         << "/var/tmp/QUILLOMAR_TEMP/";
    QTest::newRow("no location") << ""
                                 << "";
}

void tst_TempFolder::folderPath() {
    QFETCH(QString, location);
    QFETCH(QString, folder);
    QCOMPARE(TempGalleryFolder(location), folder);
}

// Hidden files, read-only files and folders without write rights all have to go, while the folder
// itself remains and its neighbour is untouched.
void tst_TempFolder::resetEmptiesEverything() {
    const QString location = m_dir->path();
    const QString temp = location + "/QUILLOMAR_TEMP/";
    makeFile(temp + "index.htm");
    makeFile(temp + ".hidden");
    const QString readOnly = makeFile(temp + "images/locked.jpg");
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    makeFile(temp + "thumbs/deep/er/t.jpg");
    // A folder without write rights still has to be emptied.
    const QString lockedFolder = temp + "thumbs/deep";
    // The files must exist before the rights are taken away, since nothing can be added to the
    // folder afterwards. Removing an entry needs write rights on the folder that holds it, so the
    // deletion has to restore them first.
    makeFile(lockedFolder + "/x.jpg");
    QVERIFY(QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString besides = makeFile(location + "/keep.txt", "keep");

    QVERIFY(ResetTempFolder(location));
    QVERIFY(QFileInfo(temp).isDir());
    // Hidden has to be named, or a leftover ".hidden" would go unnoticed and the folder would
    // count as empty.
    QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    QCOMPARE(readFile(besides), QString("keep"));
}

// Links inside the folder are removed as links, whether they lead to a folder, a file or nothing.
void tst_TempFolder::resetLeavesLinkTargetsUntouched() {
    const QString location = m_dir->path();
    const QString temp = location + "/QUILLOMAR_TEMP/";
    QDir().mkpath(temp);
    const QString outsideFolder = location + "/outside";
    const QString outsideFile = makeFile(outsideFolder + "/photo.jpg", "original");
    const QString outsideReadOnly = makeFile(outsideFolder + "/ro.jpg", "read only");
    QVERIFY(QFile::setPermissions(outsideReadOnly, QFileDevice::ReadOwner));
    // Emptying has to get past missing rights, and a change of rights through a link would land on
    // the target. So the rights are compared as well as the contents.
    const QFileDevice::Permissions readOnlyPermissions = QFile::permissions(outsideReadOnly);
    QVERIFY(QFile::link(outsideFolder, temp + "folderlink"));
    QVERIFY(QFile::link(outsideFile, temp + "filelink.jpg"));
    QVERIFY(QFile::link(location + "/gone", temp + "dangling"));

    QVERIFY(ResetTempFolder(location));
    // System makes Qt list links whose target is missing, so a dangling link left behind would be
    // found here.
    QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    QCOMPARE(readFile(outsideFile), QString("original"));
    QCOMPARE(readFile(outsideReadOnly), QString("read only"));
    QCOMPARE(QFile::permissions(outsideReadOnly), readOnlyPermissions);
}

// A link in the path above the temporary folder is followed, so a user may keep the location
// elsewhere. Only the temporary folder itself must not be a link, as the refusal tests check.
void tst_TempFolder::resetThroughALinkedLocation() {
    const QString real = m_dir->path() + "/real";
    makeFile(real + "/QUILLOMAR_TEMP/old.htm");
    const QString linkedLocation = m_dir->path() + "/linked";
    QVERIFY(QFile::link(real, linkedLocation));

    QVERIFY(ResetTempFolder(linkedLocation));
    QVERIFY(QFileInfo(real + "/QUILLOMAR_TEMP").isDir());
    QVERIFY(!QFileInfo::exists(real + "/QUILLOMAR_TEMP/old.htm"));
}

// A false result does not mean the folder is missing afterwards: with nothing there to empty, the
// reset answers false and still makes the folder.
void tst_TempFolder::resetOfMissingFolderCreatesIt() {
    const QString location = m_dir->path() + "/fresh";
    QVERIFY(QDir().mkdir(location));
    QVERIFY(!ResetTempFolder(location));
    QVERIFY(QFileInfo(location + "/QUILLOMAR_TEMP").isDir());
}

// Only the temporary folder itself is ever made, whatever the location says.
void tst_TempFolder::resetNeverMakesTheLocation() {
    // Two levels are missing, so the check on the upper one shows that neither was made.
    const QString location = m_dir->path() + "/missing/deeper";
    QVERIFY(!ResetTempFolder(location));
    QVERIFY(!CreateTempFolder(location));
    QVERIFY(!QFileInfo::exists(m_dir->path() + "/missing"));
}

void tst_TempFolder::deletionIsNotRedirected_data() {
    QTest::addColumn<QString>("linkTarget"); // what the swapped folders then point to
    QTest::newRow("folders swapped for links to a folder outside") << "victim";
    // This target is the directory that holds both the temporary folder and the victim, so
    // following the link would lead back into the tree being deleted and out to its neighbours.
    QTest::newRow("folders swapped for links to the folder above") << ".";
}

// A folder listed as a folder and then swapped for a link before it is entered: the
// link is removed as a link, and what it points to stays as it was.
void tst_TempFolder::deletionIsNotRedirected() {
    QFETCH(QString, linkTarget);
    const QString base = m_dir->path() + "/";
    const QString temp = base + "QUILLOMAR_TEMP/";
    // Several folders are needed so that some are still waiting, already listed, when the first
    // callback swaps them.
    for (int i = 0; i < 5; ++i)
        makeFile(temp + QString("s%1/inside.jpg").arg(i));
    makeFile(base + "victim/photo.jpg", "precious");
    makeFile(base + "victim/album/deep.jpg", "precious too");
    const QByteArray victim = TestEnv::treeDigest(base + "victim");

    bool swapped = false;
    // The progress callback is the way into a running deletion. The flag is set before the work,
    // so only the first call swaps anything.
    const auto swap = [&] {
        if (swapped)
            return;
        swapped = true;
        for (int i = 0; i < 5; ++i) {
            const QString folder = temp + QString("s%1").arg(i);
            // isDir follows links, so isSymLink is asked too. A folder already deleted is passed
            // over; the others are moved out whole, and a link takes over their name.
            if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink() &&
                QDir().rename(folder, base + QString("moved%1").arg(i)))
                QFile::link(base + linkTarget, folder);
        }
    };
    QVERIFY(DeleteTempTree(temp, swap));
    // Proves that the callback ran; without it the test would pass on a plain deletion.
    QVERIFY(swapped);
    QVERIFY(!QFileInfo::exists(temp));
    QCOMPARE(TestEnv::treeDigest(base + "victim"), victim);
}

// Where the folder cannot be emptied fully, the tool has to say "no" and still end normally, since
// the test demands exit code 0 for each row.
void tst_TempFolder::hostileTemporaryFolders_data() {
    QTest::addColumn<QString>("plant");   // what is put into QUILLOMAR_TEMP
    QTest::addColumn<bool>("asNobody");   // run by a user without privileges
    QTest::addColumn<QString>("outcome"); // the tool's last line
    QTest::newRow("link to a folder outside") << "link" << false << "Temporary folder emptied: yes";
    QTest::newRow("the temporary folder is a link") << "temp link" << false << "Temporary folder emptied: no";
    // A bind mount looks like an ordinary folder and not like a link, so a check for links alone
    // would walk into it.
    QTest::newRow("bind mount of a folder outside") << "bind" << false << "Temporary folder emptied: no";
    // This line is printed by the shell that starts the tool, after it has found the file on the
    // mounted file system still there.
    QTest::newRow("another file system inside") << "tmpfs" << false << "tmpfs kept";
    QTest::newRow("folders without rights inside") << "locked" << true << "Temporary folder emptied: yes";
    QTest::newRow("a tree deeper than any gallery") << "deep" << false << "Temporary folder emptied: no";
}

// The exit's emptying of the temporary folder, run by the tool under limits of time and
// memory against what a hostile user or program could plant there; the folder beside
// it must not change.
void tst_TempFolder::hostileTemporaryFolders() {
    QFETCH(QString, plant);
    QFETCH(bool, asNobody);
    QFETCH(QString, outcome);

    // The tool gets this folder as its home through the environment, while the sentinel lies
    // beside it and outside its reach.
    const QString home = m_dir->path() + "/home";
    const QString temp = home + "/QUILLOMAR_TEMP";
    const QString sentinel = m_dir->path() + "/sentinel";
    makeFile(sentinel + "/photo.jpg", "precious");
    makeFile(sentinel + "/album/deep.jpg", "precious too");
    QVERIFY(QDir().mkpath(temp));
    makeFile(temp + "/index.htm");

    TestEnv::RunLimits limits;
    limits.timeoutMs = 30000;
    limits.addressSpaceBytes = qint64(1) << 30;
    limits.environment.insert("QUILLOMAR_HOME", home);
    QString program = TestEnv::qmtoolPath();
    QStringList arguments{"session"};
    // Rewrites the command so that a shell mounts something in a mount namespace of its own and
    // then runs the tool, which it gets as $0. The mount is gone once the shell ends. The
    // semicolon makes the last part run whatever the tool returned, so the exit code is that of
    // this part. Answers false without root or when unshare does not work here.
    const auto inNewMountNamespace = [&](const QString& mount, const QString& after) {
        if (::geteuid() != 0 || TestEnv::runLimited("/usr/bin/unshare", {"-m", "true"}).exitCode != 0)
            return false;
        program = "/usr/bin/unshare";
        arguments = {"-m", "/bin/sh", "-c", mount + " && \"$0\" session; " + after, TestEnv::qmtoolPath()};
        return true;
    };
    if (plant == "link") {
        QVERIFY(QFile::link(sentinel, temp + "/outside"));
        QVERIFY(QFile::link(sentinel + "/photo.jpg", temp + "/photo.jpg"));
    } else if (plant == "temp link") {
        QVERIFY(QDir(temp).removeRecursively());
        QVERIFY(QFile::link(sentinel, temp));
    } else if (plant == "bind") {
        QVERIFY(QDir().mkpath(temp + "/bound"));
        if (!inNewMountNamespace("mount --bind '" + sentinel + "' '" + temp + "/bound'", "true"))
            QSKIP("no private mount namespace here");
    } else if (plant == "tmpfs") {
        QVERIFY(QDir().mkpath(temp + "/other"));
        const QString other = temp + "/other";
        // The mounted file system can be seen only inside that namespace, so the file has to be
        // looked for by the same shell and not by the test.
        if (!inNewMountNamespace("mount -t tmpfs none '" + other + "' && echo kept > '" + other + "/keep'",
                                 "test -f '" + other + "/keep' && echo 'tmpfs kept'"))
            QSKIP("no private mount namespace here");
    } else if (plant == "locked") {
        makeFile(temp + "/ro/deep/a.jpg");
        makeFile(temp + "/ro/b.jpg");
        // No rights at all: the owner can neither list nor enter this folder until they are given
        // back, and the folder above it lacks write rights.
        QVERIFY(QFile::setPermissions(temp + "/ro/deep", {}));
        QVERIFY(QFile::setPermissions(temp + "/ro", QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else if (plant == "deep") {
        // Builds 300 nested folders with one file at the bottom.
        QString folder = temp;
        for (int i = 0; i < 300; ++i)
            folder += "/d";
        makeFile(folder + "/bottom.jpg");
    }
    // Root passes over permission bits, so the row with locked folders would prove nothing if run
    // as root.
    if (asNobody && !TestEnv::runUnprivileged(limits, m_dir->path()))
        QSKIP("no user without privileges to run as");
    // Taken after everything is planted and just before the run, so a difference can only come
    // from the tool.
    const QByteArray before = TestEnv::treeDigest(sentinel);

    const TestEnv::RunOutcome run = TestEnv::runLimited(program, arguments, limits);
    QVERIFY2(run.exitedWith(0), run.describe());
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    // Only the last line is judged; whatever was printed before it does not matter.
    QVERIFY2(!lines.isEmpty() && lines.last() == outcome, run.out);
    // Stricter than the time limit of 30000 ms, so a slow run that still finishes is reported as
    // well.
    QVERIFY2(run.elapsedMs < 10000, run.describe());
    QCOMPARE(TestEnv::treeDigest(sentinel), before);
    // After a "no" the planted contents may remain, so emptiness is asked for only where the
    // outcome is "yes".
    if (outcome.endsWith("yes"))
        QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

// An empty location must not be taken as the current directory, where a folder would otherwise be
// made or emptied.
void tst_TempFolder::resetWithoutLocationDoesNothing() {
    const QString before = QDir::currentPath();
    QVERIFY(!ResetTempFolder(QString()));
    QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/QUILLOMAR_TEMP"));
    QCOMPARE(QDir::currentPath(), before);
}

// An empty target means that the folder is made as a real one; otherwise it becomes a link to the
// target.
void tst_TempFolder::deletionRefuses_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("target");
    QTest::newRow("other folder name") << "photos"
                                       << "";
    QTest::newRow("name in small letters") << "quillomar_temp"
                                           << "";
    QTest::newRow("name with more after it") << "QUILLOMAR_TEMP2"
                                             << "";
    // The path begins with the right name but leads to "photos", so a look at the text of its
    // beginning is not enough.
    QTest::newRow("dot-dot out of the temporary folder") << "QUILLOMAR_TEMP/../photos"
                                                         << "";
    QTest::newRow("the temporary folder is a link") << "links/QUILLOMAR_TEMP"
                                                    << "photos";
}

void tst_TempFolder::deletionRefuses() {
    QFETCH(QString, folder);
    QFETCH(QString, target);
    const QString base = m_dir->path() + "/";
    // Made first because the row with dot-dot goes through this folder, which has to exist for the
    // path to work. It also shows at the end that a refusal leaves the real temporary folder
    // alone.
    makeFile(base + "QUILLOMAR_TEMP/inside.txt");
    QString victim;
    if (target.isEmpty()) {
        victim = makeFile(base + folder + "/precious.jpg", "precious");
    } else {
        victim = makeFile(base + target + "/precious.jpg", "precious");
        QDir().mkpath(QFileInfo(base + folder).path());
        QVERIFY(QFile::link(base + target, base + folder));
    }

    QVERIFY(!DeleteTempTree(base + folder));
    // With a slash at the end the system looks at what a link points to and not at the link, so
    // the linked folder has to be refused in both spellings.
    QVERIFY(!DeleteTempTree(base + folder + "/"));
    QCOMPARE(readFile(victim), QString("precious"));
    QVERIFY(QFileInfo::exists(base + "QUILLOMAR_TEMP/inside.txt"));
}

// Fixes how often the callback comes, so that a long deletion keeps reporting without doing so for
// every file.
void tst_TempFolder::progressIsReported() {
    const QString temp = m_dir->path() + "/QUILLOMAR_TEMP";
    for (int i = 0; i < 450; ++i)
        makeFile(temp + QString("/f%1.jpg").arg(i));
    makeFile(temp + "/sub/a.jpg");
    int reports = 0;
    QVERIFY(DeleteTempTree(temp, [&reports] { ++reports; }));
    QVERIFY(!QFileInfo::exists(temp));
    // Once for the sub-folder and once every 201 files.
    QCOMPARE(reports, 3);
}

QTEST_GUILESS_MAIN(tst_TempFolder)
#include "tst_tempfolder.moc"
