#include <QtTest>

#include "helper_ftpserver.h"
#include "helper_recorders.h"
#include "publish/folderupload.h"
#include "publish/ftpclient.h"
#include "testenv.h"

// The folder walk on its own, against pyftpdlib: counting, the upload pass, the
// first failure, Overwrite off and cancel.
class TestFolderUpload : public QObject {
    Q_OBJECT

    struct Walk {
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
        if (!walk->ftp.FTPConnect("127.0.0.1", server.port()) || !walk->ftp.FTPLogin("tester", "secret"))
            return nullptr;
        Walk* raw = walk.get();
        walk->context.reset(new FolderUploadContext{walk->ftp,
                                                    walk->progress,
                                                    walk->messages,
                                                    [raw] {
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

    // Files named in the list, each a few bytes, below root.
    static void makeTree(const QString& root, const QStringList& files) {
        QDir().mkpath(root);
        int seed = 1;
        for (const QString& file : files) {
            QDir().mkpath(QFileInfo(root + "/" + file).path());
            WritePatternFile(root + "/" + file, 100 + seed, seed);
            ++seed;
        }
    }

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void unitCounts_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<qint64>("units");
        QTest::newRow("empty folder") << QStringList{} << qint64(1);
        QTest::newRow("3 files and a sub-folder with 2")
            << QStringList{"a", "b", "c", "sub/d", "sub/e"} << qint64(8);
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
        QVERIFY(!QFileInfo::exists(server.root() + "/site"));

        counter = -1;
        QVERIFY(UploadFolder(local.path() + "/", "site/", true, *walk->context, counter));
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
        QCOMPARE(walk->progress.log.count("Copying file "), 1);
        QCOMPARE(walk->progress.GetProgress(), 2); // the folder and the failed file
        QVERIFY(walk->messages.shown.isEmpty());
    }

    void overwriteOffSkipsPresentFiles() {
        PyFtpServer server;
        QVERIFY(server.isRunning());
        const QTemporaryDir local;
        makeTree(local.path(), {"present.htm", "new.htm"});
        QVERIFY(QDir().mkpath(server.root() + "/site"));
        QVERIFY(WritePatternFile(server.root() + "/site/present.htm", 7, 99));
        const QByteArray before = ReadWholeFile(server.root() + "/site/present.htm");
        auto walk = connect(server);
        QVERIFY(walk);
        qint64 counter = -1;
        QVERIFY(UploadFolder(local.path(), "site", false, *walk->context, counter));
        QCOMPARE(ReadWholeFile(server.root() + "/site/present.htm"), before);
        QVERIFY(ReadWholeFile(server.root() + "/site/new.htm") == ReadWholeFile(local.path() + "/new.htm"));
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
        walk->cancelAtCall = 1;
        qint64 counter = 0;
        QVERIFY(!UploadFolder(local.path(), "site", true, *walk->context, counter));
        QCOMPARE(walk->messages.shown.size(), 1);
        counter = -1;
        QVERIFY(!UploadFolder(local.path(), "site", true, *walk->context, counter));
        QCOMPARE(walk->messages.shown.size(), 1);
        QVERIFY(QFileInfo(server.root() + "/site").isDir());
        QVERIFY(QDir(server.root() + "/site").isEmpty());
    }

    void uploadableNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("uploadable");
        QTest::newRow("plain") << "index.htm" << true;
        QTest::newRow("dot file") << ".htaccess" << true;
        QTest::newRow("blanks and dots inside") << " a..b c " << true;
        QTest::newRow("backslash") << "a\\b" << false;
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

QTEST_GUILESS_MAIN(TestFolderUpload)
#include "tst_folderupload.moc"
