/*
 * Checks at two levels that a remote path cannot climb out of its folder. One table feeds path
 * strings straight to the checking function; two others run the command-line tool against a local
 * FTP server with names, settings or folders that try to escape. Those runs share one pattern:
 * fill the server, take a digest of its tree, run the tool, then expect exit code 1, the exact
 * refusal text and an unchanged digest. The digest has to be taken after the fixtures are written
 * and before the tool starts.
 */
#include <QtTest>

#include "gallerycase.h"
#include "helper_ftpserver.h"
#include "publish/remotepath.h"
#include "testenv.h"
#include "toolrun.h"

// Remote paths of a run: none leaves the remote folder, checked alone and with hostile
// galleries published through qmtool to pyftpdlib.
class TestRemotePath : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    // A path counts as contained when it is relative and no part of it is exactly "." or "..",
    // with "/" and "\" both separating parts. So "www/a..b/.htaccess" passes, because the dots
    // belong to longer names, while "www/.." fails even with nothing after it.
    void pathsThatLeaveTheRemoteFolder_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("contained");
        QTest::newRow("plain") << "www/gallery/Images/a.jpg" << true;
        QTest::newRow("dots inside names") << "www/a..b/.htaccess" << true;
        QTest::newRow("doubled separator") << "www//a.jpg" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("dot dot") << "www/../a.jpg" << false;
        // Split at both kinds of slash this is www, Images, .., .., evil.jpg. A check that split
        // at "/" alone would see one harmless-looking last name.
        QTest::newRow("dot dot written with backslashes") << "www/Images/..\\..\\evil.jpg" << false;
        QTest::newRow("dot") << "www/./a.jpg" << false;
        QTest::newRow("trailing dot dot") << "www/.." << false;
        QTest::newRow("absolute") << "/a.jpg" << false;
        QTest::newRow("absolute through a backslash") << "\\a.jpg" << false;
    }
    void pathsThatLeaveTheRemoteFolder() {
        QFETCH(QString, path);
        QFETCH(bool, contained);
        QCOMPARE(IsContainedRemotePath(path), contained);
    }

    // Each case publishes to "www/gallery" on a server whose root also holds a file of
    // someone else's; the run must refuse before it stores anything.
    void publishNeverLeavesTheRemoteFolder_data() {
        // Each row spoils one ingredient of a remote path and leaves the others ordinary, so the
        // expected message shows which check refused it.
        QTest::addColumn<QString>("remoteFolder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("message");
        QTest::newRow("image name") << "www/gallery"
                                    << "..\\..\\evil"
                                    << "a.jpg" << QStringList{}
                                    << "The image name \"..\\..\\evil\" cannot be used";
        QTest::newRow("thumbnail page prefix")
            << "www/gallery"
            << "a"
            << "a.jpg" << QStringList{"ThumbnailPage.FilePrefix=..\\..\\evil"}
            << "The page file name part \"..\\..\\evil\" cannot be used";
        QTest::newRow("image page extension")
            << "www/gallery"
            << "a"
            << "a.jpg" << QStringList{"ImagePage.FileExtension=\\..\\..\\evil.htm"}
            << "The page file name part \"\\..\\..\\evil.htm\" cannot be used";
        // The text after the last dot of the source name is "\evil". Joined to the image name "a"
        // with a dot it gives "a.\evil", the name in the message.
        QTest::newRow("extension of a source") << "www/gallery"
                                               << "a"
                                               << "p.j\\..\\..\\..\\evil" << QStringList{}
                                               << "The gallery file name \"a.\\evil\" cannot be used";
        QTest::newRow("sub-folder \".\"") << "www/gallery"
                                          << "a"
                                          << "a.jpg" << QStringList{"ImageSubFolder=."}
                                          << "The remote path \"www/gallery/./\" cannot be used";
        // The message shows the folder already joined with the sub-folder "Images", which this row
        // does not set itself.
        QTest::newRow("remote folder with \"..\"")
            << "www/../.."
            << "a"
            << "a.jpg" << QStringList{} << "The remote path \"www/../../Images/\" cannot be used";
        // Two empty parts still get a closing slash, and the resulting "/" is refused as absolute,
        // although an empty path passes the check above.
        QTest::newRow("no remote folder, no sub-folder")
            << ""
            << "a"
            << "a.jpg" << QStringList{"ImageSubFolder="} << "The remote path \"/\" cannot be used";
    }
    void publishNeverLeavesTheRemoteFolder() {
        QFETCH(QString, remoteFolder);
        QFETCH(QString, name);
        QFETCH(QString, source);
        QFETCH(QStringList, settings);
        QFETCH(QString, message);
        PyFtpServer server;
        QVERIFY(server.isRunning());
        QVERIFY(QDir().mkpath(server.root() + "/someone"));
        QVERIFY(QDir().mkpath(server.root() + "/www"));
        // This file lies beside "www", so a run that overwrote it or stored anything next to it
        // would change the digest.
        QVERIFY(WritePatternFile(server.root() + "/someone/else.htm", 64));
        const QByteArray before = TestEnv::treeDigest(server.root());

        TestEnv::GalleryCase gallery(m_dir.filePath(TestEnv::caseFolderName()));
        gallery.addImage(name, source);
        QVERIFY(gallery.apply(settings));
        // Taken once the images and settings are in place; the last comparison then shows that the
        // refused run left the local sources as they were.
        const QByteArray sources = TestEnv::treeDigest(gallery.sources);
        TestEnv::RunLimits limits;
        // The command line names a user but no password; that goes in as input.
        limits.input = "secret\n";
        const TestEnv::RunOutcome outcome =
            TestEnv::runTool({"publish", gallery.writeProject(), "--server", "127.0.0.1", "--user", "tester",
                              "--folder", remoteFolder, "--port", QString::number(server.port())},
                             gallery.home, limits);
        QByteArray why;
        // This call fills "why", which the next check reuses as its message, so the order matters.
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(1), why.constData());
        QVERIFY2(QString::fromUtf8(outcome.err).contains(message), outcome.err.constData());
        QCOMPARE(TestEnv::treeDigest(server.root()), before);
        QCOMPARE(TestEnv::treeDigest(gallery.sources), sources);
    }

    // A folder upload checks the remote folder it was given the same way.
    void folderUploadNeverLeavesTheRemoteFolder_data() {
        QTest::addColumn<QString>("remoteFolder");
        QTest::addColumn<QString>("message");
        // One step down and two up ends above the login folder. The closing slash in the message
        // is added before the check.
        QTest::newRow("dot dot") << "up/../.."
                                 << "The remote path \"up/../../\" cannot be used";
        // The message has forward slashes, so the backslashes are converted before the path is
        // judged.
        QTest::newRow("dot dot with backslashes") << "up\\..\\.."
                                                  << "The remote path \"up/../../\" cannot be used";
    }
    void folderUploadNeverLeavesTheRemoteFolder() {
        QFETCH(QString, remoteFolder);
        QFETCH(QString, message);
        PyFtpServer server;
        QVERIFY(server.isRunning());
        QVERIFY(QDir().mkpath(server.root() + "/someone"));
        QVERIFY(WritePatternFile(server.root() + "/someone/else.htm", 64));
        const QByteArray before = TestEnv::treeDigest(server.root());
        // The prefix keeps these folders apart from the gallery cases in the same temporary
        // directory. The tool's home is a sibling of the upload folder, not a part of it.
        const QString local = m_dir.filePath("upload-" + TestEnv::caseFolderName());
        QVERIFY(QDir().mkpath(local));
        QVERIFY(WritePatternFile(local + "/a.htm", 64));
        TestEnv::RunLimits limits;
        limits.input = "secret\n";
        const TestEnv::RunOutcome outcome =
            TestEnv::runTool({"upload-folder", local, "--server", "127.0.0.1", "--user", "tester", "--folder",
                              remoteFolder, "--port", QString::number(server.port())},
                             local + "-home", limits);
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(1), why.constData());
        QVERIFY2(QString::fromUtf8(outcome.err).contains(message), outcome.err.constData());
        QCOMPARE(TestEnv::treeDigest(server.root()), before);
    }
};

QTEST_MAIN(TestRemotePath)
#include "tst_remotepath.moc"
