/*
 * Checks the folder upload at two levels against servers whose root is a plain local folder, so
 * results are read straight from disk. The first tests call UploadFolder directly through a Walk,
 * passing a counter of 0 for a pass that only counts units and -1 for the pass that uploads and
 * moves the progress. The tool tests run qmtool's upload-folder command instead and judge its exit
 * code, its output, its log file and what reached the server. Data-driven tests build their
 * folders anew for each row.
 */
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "helper_ftpserver.h"
#include "helper_recorders.h"
#include "publish/folderupload.h"
#include "publish/ftpclient.h"
#include "testenv.h"
#include "toolrun.h"

// The folder walk on its own, against pyftpdlib: counting, the upload pass, the
// first failure, Overwrite off and cancel.
class TestFolderUpload : public QObject {
    Q_OBJECT

    struct Walk {
        // The context works on these members through this one Walk object, so a test can change
        // cancelAtCall or read noticeShown while the context is in use. The context is declared
        // last and is therefore destroyed before the members it was built from.
        RecordingProgress progress;
        RecordingMessages messages;
        FtpClient ftp;
        bool noticeShown = false;
        int cancelAtCall = 0; // CheckForCancel answers true from this call on (0: never)
        int cancelCalls = 0;
        std::unique_ptr<FolderUploadContext> context;
    };

    std::unique_ptr<Walk> connect(const PyFtpServer& server) {
        auto walk = std::make_unique<Walk>();
        walk->ftp.setProgressWindow(&walk->progress);
        walk->ftp.setMessageService(&walk->messages);
        walk->ftp.setTimeout(5000);
        // A null result stands for a failed connection or login, so callers have to check it
        // before using the walk.
        if (!walk->ftp.FTPConnect("127.0.0.1", server.port()) || !walk->ftp.FTPLogin("tester", "secret"))
            return nullptr;
        // The callback keeps a plain pointer because the unique_ptr is handed to the caller. The
        // Walk itself stays at its place on the heap, so the pointer remains valid after the
        // return.
        Walk* raw = walk.get();
        walk->context.reset(new FolderUploadContext{walk->ftp,
                                                    walk->progress,
                                                    walk->messages,
                                                    [raw] {
                                                        // Every query counts, across all passes made with
                                                        // one context. With cancelAtCall at 3 the first two
                                                        // calls answer false, the third and all later ones
                                                        // true.
                                                        ++raw->cancelCalls;
                                                        return raw->cancelAtCall > 0 &&
                                                               raw->cancelCalls >= raw->cancelAtCall;
                                                    },
                                                    {},
                                                    walk->noticeShown,
                                                    false,
                                                    {}});
        return walk;
    }

    // qmtool's folder upload of local into remote, as the test user with the password
    // "secret", under the tool's bounds.
    static TestEnv::RunOutcome uploadWithTool(const QString& local, int port, const QString& remote,
                                              const QString& home, TestEnv::RunLimits limits = {}) {
        // The password travels as input and not among the arguments. The limits are taken by
        // value, so the caller's own copy keeps its input.
        limits.input = "secret\n";
        return TestEnv::runTool({"upload-folder", local, "--server", "127.0.0.1", "--user", "tester",
                                 "--folder", remote, "--port", QString::number(port)},
                                home, limits);
    }

    // Files named in the list, each a few bytes, below root.
    static void makeTree(const QString& root, const QStringList& files) {
        // The root is made even for an empty list, which the empty folder row depends on.
        QDir().mkpath(root);
        int seed = 1;
        for (const QString& file : files) {
            QDir().mkpath(QFileInfo(root + "/" + file).path());
            // Size and seed change with each file, 101 bytes from seed 1, then 102 from seed 2, so
            // a file stored under the wrong name would differ in content.
            WritePatternFile(root + "/" + file, 100 + seed, seed);
            ++seed;
        }
    }

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void unitCounts_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<qint64>("units");
        // The chosen folder itself is one unit, even with nothing in it.
        QTest::newRow("empty folder") << QStringList{} << qint64(1);
        // A sub-folder counts twice, once as an entry of its parent and once as a folder of its
        // own: 1 for the root, 3 files, 2 for sub and 2 files in it make 8.
        QTest::newRow("3 files and a sub-folder with 2")
            << QStringList{"a", "b", "c", "sub/d", "sub/e"} << qint64(8);
        // The same rule gives 1 for the root, 2 for x, 2 for y and 1 for the file, 6 in all.
        QTest::newRow("two levels down") << QStringList{"x/y/z"} << qint64(6);
    }
    void unitCounts() {
        QFETCH(QStringList, files);
        QFETCH(qint64, units);
        const QTemporaryDir local;
        makeTree(local.path(), files);
        PyFtpServer server;
        QVERIFY(server.isRunning());
        auto walk = connect(server);
        QVERIFY(walk);
        qint64 counter = 0;
        QVERIFY(UploadFolder(local.path(), "site", true, *walk->context, counter));
        QCOMPARE(counter, units);
        // The counting pass must leave the server untouched, so not even the target folder may
        // exist yet.
        QVERIFY(!QFileInfo::exists(server.root() + "/site"));

        counter = -1;
        // Both paths now end in a slash, which must change neither the unit count nor the place
        // where the files land.
        QVERIFY(UploadFolder(local.path() + "/", "site/", true, *walk->context, counter));
        // The number of steps covers both passes on this walk. Its being equal to the units shows
        // that counting moved no progress and that uploading made exactly one step per unit.
        QCOMPARE(walk->progress.progressSteps, units);
        QCOMPARE(walk->progress.GetProgress(), int(units));
        for (const QString& file : files)
            QVERIFY(ReadWholeFile(server.root() + "/site/" + file) ==
                    ReadWholeFile(local.path() + "/" + file));
    }

    void firstFailureEndsTheWalk() {
        PyFtpServer::Options options;
        options.Mode = "reply552";
        PyFtpServer server(options);
        QVERIFY(server.isRunning());
        const QTemporaryDir local;
        makeTree(local.path(), {"1", "2", "3", "4", "5"});
        auto walk = connect(server);
        QVERIFY(walk);
        qint64 counter = -1;
        QVERIFY(!UploadFolder(local.path(), "site", true, *walk->context, counter));
        // Five files were offered but only one copy was begun, so the walk did not go on to the
        // next file after the refusal.
        QCOMPARE(walk->progress.log.count("Copying file "), 1);
        QCOMPARE(walk->progress.GetProgress(), 2); // the folder and the failed file
        // A failed transfer is reported through the return value and the log here; it must not
        // open a message box.
        QVERIFY(walk->messages.shown.isEmpty());
    }

    void overwriteOffSkipsPresentFiles() {
        PyFtpServer server;
        QVERIFY(server.isRunning());
        const QTemporaryDir local;
        makeTree(local.path(), {"present.htm", "new.htm"});
        QVERIFY(QDir().mkpath(server.root() + "/site"));
        // The server's copy has 7 bytes from seed 99 and the local one 101 bytes from seed 1, so
        // an overwrite could not go unnoticed.
        QVERIFY(WritePatternFile(server.root() + "/site/present.htm", 7, 99));
        const QByteArray before = ReadWholeFile(server.root() + "/site/present.htm");
        auto walk = connect(server);
        QVERIFY(walk);
        qint64 counter = -1;
        QVERIFY(UploadFolder(local.path(), "site", false, *walk->context, counter));
        QCOMPARE(ReadWholeFile(server.root() + "/site/present.htm"), before);
        QVERIFY(ReadWholeFile(server.root() + "/site/new.htm") == ReadWholeFile(local.path() + "/new.htm"));
        // A skipped file still uses up its unit: the folder and two files make 3. Otherwise the
        // progress would stop short of the counted total.
        QCOMPARE(walk->progress.GetProgress(), 3);
    }

    void cancelDeepDownShowsTheNoticeOnce() {
        PyFtpServer server;
        QVERIFY(server.isRunning());
        const QTemporaryDir local;
        makeTree(local.path(), {"a/b/c/deep.bin"});
        auto walk = connect(server);
        QVERIFY(walk);
        walk->cancelAtCall = 3; // before the entry of the deepest folder
        qint64 counter = -1;
        QVERIFY(!UploadFolder(local.path(), "site", true, *walk->context, counter));
        QVERIFY(walk->noticeShown);
        // The cancel is met several folders down and passes up through each parent as a failure.
        // The shared noticeShown flag is what keeps those levels from showing the box again.
        QCOMPARE(walk->messages.shown.size(), 1);
        QCOMPARE(walk->messages.shown[0].Text, QString("The User has cancelled Upload of the Gallery"));
        QCOMPARE(walk->messages.shown[0].Title, QString("Upload cancelled"));
        QCOMPARE(walk->messages.shown[0].Icon, MessageIcon::Exclamation);
        QVERIFY(!QFileInfo::exists(server.root() + "/site/a/b/c/deep.bin"));
    }

    void cancelWhileCountingThenUploadStopsQuietly() {
        PyFtpServer server;
        QVERIFY(server.isRunning());
        const QTemporaryDir local;
        makeTree(local.path(), {"one.bin", "two.bin"});
        auto walk = connect(server);
        QVERIFY(walk);
        // The very first query answers true, so the counting pass already fails and shows the
        // notice.
        walk->cancelAtCall = 1;
        qint64 counter = 0;
        QVERIFY(!UploadFolder(local.path(), "site", true, *walk->context, counter));
        QCOMPARE(walk->messages.shown.size(), 1);
        counter = -1;
        // The same context is used again without a reset: the call count is past 1, so the query
        // still answers true, and noticeShown is still set, so no second box appears.
        QVERIFY(!UploadFolder(local.path(), "site", true, *walk->context, counter));
        QCOMPARE(walk->messages.shown.size(), 1);
        // The target folder is made before the first query in this pass, so it exists but stays
        // empty. A change in that order would fail here.
        QVERIFY(QFileInfo(server.root() + "/site").isDir());
        QVERIFY(QDir(server.root() + "/site").isEmpty());
    }

    // A link whose target lies outside the chosen folder is skipped and logged; a link
    // inside it uploads what it points to, once, under the link's name.
    void linksStayInsideTheChosenFolder_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("uploaded"); // besides a.txt and sub/b.txt
        QTest::addColumn<bool>("skipped");
        QTest::newRow("link to the root folder") << "root"
                                                 << "/" << QStringList{} << true;
        // The marks in braces are replaced in the test body, since the temporary folder is not
        // known when the rows are built.
        QTest::newRow("link to a folder outside") << "other"
                                                  << "{outside}" << QStringList{} << true;
        QTest::newRow("link to a file outside") << "key.txt"
                                                << "{outside}/secret.txt" << QStringList{} << true;
        // A relative target is resolved from the folder that holds the link, so this one leads
        // from local up to base and into outside.
        QTest::newRow("relative link that climbs out") << "up"
                                                       << "../outside" << QStringList{} << true;
        QTest::newRow("link to the parent folder") << "parent"
                                                   << ".." << QStringList{} << true;
        QTest::newRow("link to a file inside") << "copy.txt"
                                               << "a.txt" << QStringList{"copy.txt"} << false;
        QTest::newRow("link to a folder inside") << "alias"
                                                 << "sub" << QStringList{"alias/b.txt"} << false;
        QTest::newRow("absolute link inside") << "abs"
                                              << "{local}/sub" << QStringList{"abs/b.txt"} << false;
        // Following this link would nest self/self/... without end. It lies inside the chosen
        // folder, so it adds no files and is not logged as skipped either.
        QTest::newRow("link to the chosen folder itself") << "self"
                                                          << "." << QStringList{} << false;
    }
    void linksStayInsideTheChosenFolder() {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QStringList, uploaded);
        QFETCH(bool, skipped);
        const QTemporaryDir base;
        const QString local = base.filePath("local");
        const QString outside = base.filePath("outside");
        makeTree(local, {"a.txt", "sub/b.txt"});
        makeTree(outside, {"secret.txt"});
        // The marks are replaced in a copy of the fetched value. Targets without a mark, such as
        // ".." or "sub", go to symlink unchanged and stay relative.
        const QString linkTarget = QString(target).replace("{outside}", outside).replace("{local}", local);
        QCOMPARE(::symlink(QFile::encodeName(linkTarget).constData(),
                           QFile::encodeName(local + "/" + link).constData()),
                 0);
        PyFtpServer server;
        QVERIFY(server.isRunning());
        auto walk = connect(server);
        QVERIFY(walk);
        qint64 counter = 0;
        QVERIFY(UploadFolder(local, "site", true, *walk->context, counter));
        const qint64 units = counter;
        counter = -1;
        QVERIFY(UploadFolder(local, "site", true, *walk->context, counter));
        // The counting and the uploading pass have to treat links alike, or the progress would end
        // below or above the counted units.
        QCOMPARE(walk->progress.GetProgress(), int(units));

        QStringList expected = QStringList{"a.txt", "sub/b.txt"} + uploaded;
        // QDirIterator promises no order, so both lists are sorted before they are compared.
        expected.sort();
        QStringList found;
        QDirIterator it(server.root() + "/site", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(server.root() + "/site").relativeFilePath(it.next()));
        found.sort();
        QCOMPARE(found, expected);
        for (const QString& file : uploaded) {
            // Only copy.txt points to a.txt. The other uploaded names, such as alias/b.txt, come
            // from sub/b.txt.
            const QString original = file.startsWith("copy") ? "a.txt" : "sub/b.txt";
            QCOMPARE(ReadWholeFile(server.root() + "/site/" + file), ReadWholeFile(local + "/" + original));
        }
        // Comparing with the flag checks both directions: the line must be there for a link that
        // leads outside and must be missing for one that stays inside.
        QCOMPARE(walk->progress.log.contains("Skipping link \"" + local + "/" + link + "\""), skipped);
    }

    // The tool's folder upload with a link to "/" in the folder: bounded, nothing but the
    // folder's own file on the server, the skip in the upload log.
    void toolSkipsALinkToTheRootFolder() {
        const QTemporaryDir base;
        const QString local = base.filePath("local");
        makeTree(local, {"a.txt"});
        // Following this link would walk the whole file system, which is why the run is held to
        // time and output bounds. The second link covers a single file outside the folder.
        QCOMPARE(::symlink("/", QFile::encodeName(local + "/root").constData()), 0);
        QCOMPARE(::symlink("/etc/passwd", QFile::encodeName(local + "/passwd").constData()), 0);
        PyFtpServer server;
        QVERIFY(server.isRunning());
        QVERIFY(QDir().mkpath(server.root() + "/someone"));
        QVERIFY(WritePatternFile(server.root() + "/someone/else.htm", 64));
        // A neighbouring folder on the server is summed up before the run and again after it, to
        // show that the upload touches nothing beside its own target.
        const QByteArray others = TestEnv::treeDigest(server.root() + "/someone");
        const QString home = base.filePath("home");
        const TestEnv::RunOutcome outcome = uploadWithTool(local, server.port(), "site", home);
        QByteArray why;
        // withinBounds is handed the text of why, which then also serves as the message for the
        // exit code check below.
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(0), why.constData());
        QStringList found;
        // Folders are listed too, so an empty "root" folder created for the skipped link would be
        // caught as well.
        QDirIterator it(server.root() + "/site", QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(server.root() + "/site").relativeFilePath(it.next()));
        QCOMPARE(found, QStringList{"a.txt"});
        QCOMPARE(TestEnv::treeDigest(server.root() + "/someone"), others);
        const QByteArray log = ReadWholeFile(home + "/ftplog.txt");
        QVERIFY2(log.contains("Skipping link \"" + QFile::encodeName(local) + "/root\""), log.constData());
        QVERIFY2(log.contains("Skipping link \"" + QFile::encodeName(local) + "/passwd\""), log.constData());
    }

    // A server that takes only UTF-8 names refuses the MKD or STOR of one that is not:
    // the run fails with a message that names the file, readably, within its bounds.
    void toolFailsWhereTheServerRefusesTheName_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("refusedCommand");
        // A byte that is not valid UTF-8 is expected as this character, both in the tool's message
        // and in the recorded command.
        const QString bad(QChar::ReplacementCharacter);
        QTest::newRow("Latin-1 file name") << QByteArray("caf\xe9.htm") << false
                                           << "The server refused to store the file \"{local}/caf" + bad +
                                                  ".htm\", whose name is not valid UTF-8."
                                           << "STOR up/caf" + bad + ".htm";
        // A folder is refused at MKD, which carries the bare name, while the STOR rows carry the
        // path with "up/" in front.
        QTest::newRow("Latin-1 folder name") << QByteArray("\xc4rger") << true
                                             << "The server refused to create the folder \"{local}/" + bad +
                                                    "rger\", whose name is not valid UTF-8."
                                             << "MKD " + bad + "rger";
        // The two bytes begin a three-byte sequence that is never finished, and each of them gives
        // its own replacement character.
        QTest::newRow("cut multi-byte sequence") << QByteArray("cut\xe2\x82.txt") << false
                                                 << "The server refused to store the file \"{local}/cut" +
                                                        bad + bad + ".txt\", whose name is not valid UTF-8."
                                                 << "STOR up/cut" + bad + bad + ".txt";
    }
    void toolFailsWhereTheServerRefusesTheName() {
        QFETCH(QByteArray, name);
        QFETCH(bool, folder);
        QFETCH(QString, message);
        QFETCH(QString, refusedCommand);
        const QTemporaryDir base;
        // Declared after base, the guard runs before base is destroyed, also when a failed check
        // leaves the test early. RemoveNativeTree can delete the raw names that QTemporaryDir
        // would leave behind.
        const auto removeNames = qScopeGuard([&] { RemoveNativeTree(base.path()); });
        const QString local = base.filePath("local");
        QVERIFY(QDir().mkpath(local));
        // The raw name is joined on as bytes. Going through QString would replace the invalid
        // bytes and create a different file.
        const QByteArray path = QFile::encodeName(local) + "/" + name;
        if (folder) {
            QCOMPARE(::mkdir(path.constData(), 0755), 0);
            // With a file inside, the refused folder has content that would be lost, so the run
            // may not end as a success.
            QVERIFY(WriteNativeFile(path + "/inside.txt", "inside"));
        } else {
            QVERIFY(WriteNativeFile(path, "refused"));
        }
        HostileFtpServer server("utf8-names");
        QVERIFY(server.isRunning());
        const QString home = base.filePath("home");
        const TestEnv::RunOutcome outcome = uploadWithTool(local, server.port(), "up", home);
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(1), why.constData());
        const QString err = QString::fromUtf8(outcome.err);
        QVERIFY2(err.contains("FTP Error: " + QString(message).replace("{local}", local)), qPrintable(err));
        QVERIFY2(outcome.out.endsWith("\nUpload not completed\n"), outcome.out.constData());
        QVERIFY2(server.recorded().contains(refusedCommand), qPrintable(server.recorded().join('\n')));
        // The name is looked up byte for byte, since a QString path could not express it.
        QVERIFY(!NativePathExists(QFile::encodeName(server.root()) + "/up/" + name));
        const QByteArray log = ReadWholeFile(home + "/ftplog.txt");
        QVERIFY2(log.contains("553 File names must be UTF-8"), log.constData());
        // The log has to stay readable as UTF-8 even though it reports a name that is not.
        QVERIFY(QUtf8StringView(log).isValidUtf8());
    }

    // A sub-folder whose entries the user may not list or look at cannot go up whole:
    // the run fails rather than leave them out. Run as a user without privileges, since
    // root may read any folder.
    void toolFailsOnAFolderItCannotRead_data() {
        QTest::addColumn<int>("mode");
        // The owner's digit 3 allows writing and searching but not reading, so the folder can be
        // entered while its entries cannot be listed.
        QTest::newRow("no read right") << 0311;
        // The owner's digit 6 allows listing the names, but without the search right the entries
        // themselves cannot be looked at or opened.
        QTest::newRow("no search right") << 0644;
    }
    void toolFailsOnAFolderItCannotRead() {
        QFETCH(int, mode);
        const QTemporaryDir base;
        const QString local = base.filePath("local");
        makeTree(local, {"a.txt", "closed/inside.txt"});
        const QString home = base.filePath("home");
        // home is made before the tree is handed over, so that the other user's run finds it
        // inside that tree.
        QVERIFY(QDir().mkpath(home));
        TestEnv::RunLimits limits;
        limits.user = TestEnv::unprivilegedUser();
        if (limits.user)
            QVERIFY(TestEnv::giveTree(base.path(), *limits.user));
        // The rights are taken away last, since the file inside has to be written and the tree
        // handed over first.
        QCOMPARE(::chmod(QFile::encodeName(local + "/closed").constData(), mode_t(mode)), 0);
        // The rights come back before base is destroyed, because its clean-up has to list and
        // empty this folder. The guard also runs when a check fails.
        const auto reopen =
            qScopeGuard([&] { ::chmod(QFile::encodeName(local + "/closed").constData(), 0755); });
        PyFtpServer server;
        QVERIFY(server.isRunning());
        const TestEnv::RunOutcome outcome = uploadWithTool(local, server.port(), "up", home, limits);
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(1), why.constData());
        QVERIFY2(outcome.out.endsWith("\nUpload not completed\n"), outcome.out.constData());
        QVERIFY(!QFileInfo::exists(server.root() + "/up/closed/inside.txt"));
    }

    void uploadableNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("uploadable");
        QTest::newRow("plain") << "index.htm" << true;
        QTest::newRow("dot file") << ".htaccess" << true;
        // Two dots are refused only as the whole name; within a longer name they are ordinary
        // characters, as are blanks at either end.
        QTest::newRow("blanks and dots inside") << " a..b c " << true;
        QTest::newRow("backslash") << "a\\b" << false;
        // FTP commands end at a line break, so a name containing one would cut its command in two.
        // The same holds for the carriage return row.
        QTest::newRow("line feed") << "a\nb" << false;
        QTest::newRow("carriage return") << "a\rb" << false;
        QTest::newRow("dot dot") << ".." << false;
    }
    void uploadableNames() {
        QFETCH(QString, name);
        QFETCH(bool, uploadable);
        QCOMPARE(IsUploadableName(name), uploadable);
    }
};

// Runs the tests under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFolderUpload)
#include "tst_folderupload.moc"
