/*
 * Checks that listing a folder, telling the kind of an entry and resolving a path work on raw
 * bytes, so that names which are not valid UTF-8 come through unchanged. The tests build their
 * entries with POSIX calls in a temporary folder of their own and hand byte paths to the functions
 * under test. The folder's path is turned into bytes once, and entry names are appended to those
 * bytes without passing through QString.
 */
#include <QtTest>

#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foldernames.h"
#include "testenv.h"

namespace {

// A QTemporaryDir leaves names that are not UTF-8 behind.
struct RemovedWithItsNames {
    QTemporaryDir folder;
    // The body runs before the member is destroyed, so the tree is already gone when QTemporaryDir
    // does its own clean-up. The overload with an error code reports a failed removal there
    // instead of throwing out of a destructor.
    ~RemovedWithItsNames() {
        std::error_code error;
        std::filesystem::remove_all(QFile::encodeName(folder.path()).toStdString(), error);
    }
};

// Creates an empty file under exactly these bytes. Without O_EXCL an existing file counts as
// success too.
bool makeFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

class TestFolderNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    // Every entry with its own bytes, those that are not UTF-8 as well.
    void everyNameByteForByte() {
        const RemovedWithItsNames temporary;
        const QByteArray root = QFile::encodeName(temporary.folder.path());
        // The literal is split before "e.htm" because a hex escape takes every hex digit that
        // follows, and the e would become part of \x9f. A lone \xe9 or \xff is not UTF-8, and
        // \xe2\x82 is a three-byte sequence without its last byte.
        const QByteArrayList files{"plain.htm",
                                   "gr\xc3\xbc\xc3\x9f"
                                   "e.htm",
                                   "caf\xe9.htm",
                                   "\xff",
                                   "cut\xe2\x82.txt",
                                   ".hidden"};
        for (const QByteArray& name : files)
            QVERIFY(makeFile(root + "/" + name));
        QCOMPARE(::mkdir((root + "/\xc4rger").constData(), 0755), 0);
        QCOMPARE(::mkfifo((root + "/pipe\xe9").constData(), 0644), 0);
        const std::optional<QByteArrayList> found = NamesInFolder(root);
        QVERIFY(found);
        QByteArrayList sorted = *found;
        // A folder is read in no fixed order, so both lists are sorted before they are compared. A
        // missing, doubled or extra entry such as "." still makes them differ.
        std::sort(sorted.begin(), sorted.end());
        QByteArrayList expected = files + QByteArrayList{"\xc4rger", "pipe\xe9"};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
    }

    void missingFolderCannotBeListed() {
        QVERIFY(!NamesInFolder(QByteArray("/no/such/folder")));
        const QTemporaryDir folder;
        const QByteArray file = QFile::encodeName(folder.path()) + "/file";
        QVERIFY(makeFile(file));
        // A plain file in place of a folder gives an empty optional, not an empty list.
        QVERIFY(!NamesInFolder(file));
    }

    // What an entry is, looked up under a name that is not UTF-8; links are followed
    // for the kind and told apart.
    void kindsOfEntries_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("file");
        QTest::newRow("file") << QByteArray("caf\xe9") << false << false << true;
        QTest::newRow("folder") << QByteArray("\xc4rger") << false << true << false;
        // A FIFO exists but is neither folder nor file, so its flags equal those of the missing
        // entry.
        QTest::newRow("FIFO") << QByteArray("pipe\xe9") << false << false << false;
        QTest::newRow("link to the file") << QByteArray("link\xe9") << true << false << true;
        QTest::newRow("link to the folder") << QByteArray("folderlink\xe9") << true << true << false;
        QTest::newRow("dangling link") << QByteArray("dangling\xe9") << true << false << false;
        QTest::newRow("missing") << QByteArray("none\xe9") << false << false << false;
    }
    void kindsOfEntries() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, link);
        QFETCH(bool, folder);
        QFETCH(bool, file);
        const RemovedWithItsNames temporary;
        const QByteArray root = QFile::encodeName(temporary.folder.path());
        QVERIFY(makeFile(root + "/caf\xe9"));
        QCOMPARE(::mkdir((root + "/\xc4rger").constData(), 0755), 0);
        QCOMPARE(::mkfifo((root + "/pipe\xe9").constData(), 0644), 0);
        // The link targets are relative and resolve against the folder that holds the link.
        QCOMPARE(::symlink("caf\xe9", (root + "/link\xe9").constData()), 0);
        QCOMPARE(::symlink("\xc4rger", (root + "/folderlink\xe9").constData()), 0);
        QCOMPARE(::symlink("gone\xe9", (root + "/dangling\xe9").constData()), 0);
        const NativeEntryKind kind = EntryKindOf(root + "/" + entry);
        QCOMPARE(kind.IsLink, link);
        QCOMPARE(kind.IsFolder, folder);
        QCOMPARE(kind.IsFile, file);
    }

    void canonicalPathKeepsTheBytes() {
        const RemovedWithItsNames temporary;
        // The root is made canonical first, since the temporary folder may itself lie behind a
        // link and the expected paths would then differ from the resolved ones.
        const QByteArray root = QFile::encodeName(QFileInfo(temporary.folder.path()).canonicalFilePath());
        QCOMPARE(::mkdir((root + "/\xc4rger").constData(), 0755), 0);
        QCOMPARE(::symlink("\xc4rger", (root + "/link\xe9").constData()), 0);
        QCOMPARE(CanonicalPathOf(root + "/link\xe9/."), root + "/\xc4rger");
        QCOMPARE(CanonicalPathOf(root + "/\xc4rger/../link\xe9"), root + "/\xc4rger");
        QCOMPARE(CanonicalPathOf(root + "/none\xe9"), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestFolderNames)
#include "tst_foldernames.moc"
