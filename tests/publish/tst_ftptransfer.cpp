/*
 * Runs the FTP client against real servers and compares the files on their disk, the progress log,
 * the percentages and the messages with what each copy should leave behind. A test gets a Session
 * from open or openOn, which is null when connecting or logging in failed, and then looks at the
 * server's folder directly through its local path. The two servers started in initTestCase are
 * shared, so files stored by one test are still there for the next and their names must not get in
 * each other's way. A test that needs other permissions or a special server mode starts its own
 * PyFtpServer.
 */
#include <QtTest>

#include <memory>

#include "helper_ftpserver.h"
#include "helper_recorders.h"
#include "publish/ftpclient.h"
#include "testenv.h"

// Stores against real servers on 127.0.0.1: pyftpdlib (which opens the data
// connection while answering PORT, so STOR gets 125) and vsftpd (150).
class TestFtpTransfer : public QObject {
    Q_OBJECT

    std::unique_ptr<PyFtpServer> pyftpd;
    std::unique_ptr<VsftpdServer> vsftpd;
    QTemporaryDir local;

    // The client holds plain pointers to the two recorders. Members are destroyed in reverse
    // order, so ftp has to stay declared after progress and messages to go before them. Sessions
    // are handed around by unique_ptr, which keeps the addresses of the recorders fixed.
    struct Session {
        RecordingProgress progress;
        RecordingMessages messages;
        FtpClient ftp;
        QString remoteRoot; // local path of the remote folder the session works in
    };

    // Returns a client that is wired up but not connected. The recorders are attached before the
    // first command, so the log also covers connecting and logging in. The timeout is in
    // milliseconds, and connectionDroppedMidTransfer relies on its limit of 4000 being below the
    // 5000 set here.
    static std::unique_ptr<Session> newSession() {
        auto session = std::make_unique<Session>();
        session->ftp.setProgressWindow(&session->progress);
        session->ftp.setMessageService(&session->messages);
        session->ftp.setTimeout(5000);
        return session;
    }

    // A client logged in to a pyftpdlib server.
    static std::unique_ptr<Session> openOn(const PyFtpServer& server) {
        auto session = newSession();
        // A failure comes back as null because QVERIFY in a helper could only leave the helper,
        // not the test; the tests check the pointer before using it.
        if (!session->ftp.FTPConnect("127.0.0.1", server.port()) ||
            !session->ftp.FTPLogin("tester", "secret"))
            return nullptr;
        session->remoteRoot = server.root();
        return session;
    }

    // Each permission letter allows a group of commands in pyftpdlib. Tests leave letters out to
    // have a command refused: "elr" lacks w, so STOR fails, and "elradfwMT" lacks m, so MKD fails.
    static PyFtpServer::Options serverOptions(const QString& mode,
                                              const QString& permissions = "elradfmwMT") {
        PyFtpServer::Options options;
        options.Mode = mode;
        options.Permissions = permissions;
        return options;
    }

    // A logged-in client in the shared server's writable folder.
    std::unique_ptr<Session> open(const QString& server) {
        // Any name other than "pyftpdlib" leads to the vsftpd server, so a misspelt row would run
        // there unnoticed.
        if (server == "pyftpdlib")
            return openOn(*pyftpd);
        auto session = newSession();
        // The anonymous login does not start in the writable folder, so the session changes to pub
        // first. The remote names used later are relative to it, and remoteRoot is the matching
        // folder on the local disk.
        if (!session->ftp.FTPConnect("127.0.0.1", vsftpd->port()) ||
            !session->ftp.FTPLogin("anonymous", "test@example.com") || !session->ftp.FTPChangeDir("pub"))
            return nullptr;
        session->remoteRoot = vsftpd->uploadFolder();
        return session;
    }

    // Gives the path of a freshly written source file, or an empty string if writing failed. Size
    // and seed determine the pattern, so two files that must be told apart need different seeds.
    QString localFile(const QString& name, qint64 size, int seed = 1) {
        const QString path = local.filePath(name);
        if (!WritePatternFile(path, size, seed))
            return {};
        return path;
    }

    // Adds the same row once for each server, for example "pyftpdlib, 4096 bytes" and "vsftpd,
    // 4096 bytes". The server name is streamed first, so "server" has to be the first column
    // declared, and add must stream the remaining columns in their declared order.
    static void addServerRows(const char* suffix, const std::function<void(QTestData&)>& add) {
        for (const char* server : {"pyftpdlib", "vsftpd"}) {
            QTestData& row = QTest::newRow(qPrintable(QString("%1, %2").arg(server, suffix)))
                             << QString(server);
            add(row);
        }
    }

private slots:
    // When a check fails in here, Qt Test skips the test functions, so they can use pyftpd and
    // vsftpd without testing for null.
    void initTestCase() {
        TestEnv::isolate();
        pyftpd = std::make_unique<PyFtpServer>();
        QVERIFY2(pyftpd->isRunning(), "pyftpdlib did not start");
        vsftpd = std::make_unique<VsftpdServer>();
        QVERIFY2(vsftpd->isRunning(), "vsftpd did not start");
        QVERIFY(local.isValid());
    }

    // Some source files have names that do not survive the way through QString and back, so a
    // removal based on QString paths could not name them. The folder is therefore cleared by the
    // native helper before QTemporaryDir gets its turn.
    void cleanupTestCase() {
        pyftpd.reset();
        vsftpd.reset();
        RemoveNativeTree(local.path());
    }

    void uploadArrivesByteIdentical_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("sizeText");
        // The expected texts are cut down, not rounded: 10000 bytes are 9.77 KB and read as "9KB".
        // The sizes cover no data, exactly one chunk of 4096, and two lengths whose last chunk is
        // short; 3 MB + 17 ends with a chunk of 17 bytes.
        const QList<std::pair<qint64, QString>> sizes = {
            {0, "0 Bytes"}, {4096, "4KB"}, {10000, "9KB"}, {3 * 1024 * 1024 + 17, "3MB"}};
        for (const auto& [size, text] : sizes)
            addServerRows(qPrintable(QString("%1 bytes").arg(size)),
                          [size, text](QTestData& row) { row << size << text; });
    }
    void uploadArrivesByteIdentical() {
        QFETCH(QString, server);
        QFETCH(qint64, size);
        QFETCH(QString, sizeText);
        auto session = open(server);
        QVERIFY(session);
        const QString name = QString("file-%1.bin").arg(size);
        // The seed follows the size, so the rows differ in content as well as length; 10000 gives
        // seed 9.
        const QString source = localFile(name, size, int(size % 97));
        QVERIFY(session->ftp.FTPCopyFile(source, name, true));
        const QString arrived = session->remoteRoot + "/" + name;
        QVERIFY(QFileInfo::exists(arrived));
        QCOMPARE(QFileInfo(arrived).size(), size);
        QVERIFY(ReadWholeFile(arrived) == ReadWholeFile(source));
        QCOMPARE(session->ftp.FTPGetFileSizeText(name), sizeText);
        // A successful copy must not put up a message.
        QVERIFY(session->messages.shown.isEmpty());
    }

    void filePercentPerChunk_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<int>>("percents");
        // After the first chunk 4096 of 10000 bytes are sent, 40.96 percent, reported as 41; after
        // the second it is 81.92, reported as 82. A file with data reports 0 twice before its
        // first chunk, an empty one reports 0 once and goes straight to 100.
        QTest::newRow("10000 bytes: 4096, 4096, 1808") << qint64(10000) << QList<int>{0, 0, 41, 82, 100};
        QTest::newRow("4096 bytes: one chunk") << qint64(4096) << QList<int>{0, 0, 100};
        QTest::newRow("empty file") << qint64(0) << QList<int>{0, 100};
    }
    void filePercentPerChunk() {
        QFETCH(qint64, size);
        QFETCH(QList<int>, percents);
        auto session = open("pyftpdlib");
        QVERIFY(session);
        QVERIFY(session->ftp.FTPCopyFile(localFile("percent.bin", size), "percent.bin", true));
        QCOMPARE(session->progress.filePercents, percents);
    }

    void largeFilePercentRises() {
        auto session = open("pyftpdlib");
        QVERIFY(session);
        QVERIFY(session->ftp.FTPCopyFile(localFile("big.bin", 21 * 1024 * 1024), "big.bin", true));
        const QList<int>& percents = session->progress.filePercents;
        // 21 MB make 5376 chunks of 4096 bytes, so more than 5000 values shows that progress is
        // reported per chunk.
        QVERIFY(percents.size() > 5000);
        for (qsizetype i = 1; i < percents.size(); ++i)
            QVERIFY(percents[i] >= percents[i - 1]);
        QCOMPARE(percents.last(), 100);
        // One chunk is less than 0.02 percent of the file, so no whole percent may be skipped.
        QVERIFY(percents.contains(50));
    }

    void existingRemoteFile_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("overwrite");
        addServerRows("overwrite on replaces", [](QTestData& row) { row << true; });
        addServerRows("overwrite off keeps", [](QTestData& row) { row << false; });
    }
    void existingRemoteFile() {
        QFETCH(QString, server);
        QFETCH(bool, overwrite);
        auto session = open(server);
        QVERIFY(session);
        // The servers are shared by the rows, so each setting gets a remote name of its own.
        const QString name = overwrite ? "replaced.bin" : "kept.bin";
        QVERIFY(session->ftp.FTPCopyFile(localFile("old.bin", 5000, 7), name, true));
        const QString arrived = session->remoteRoot + "/" + name;
        const QByteArray old = ReadWholeFile(arrived);
        QCOMPARE(old.size(), 5000);

        // The new file is shorter than the old one, 3000 against 5000 bytes, so a replacement that
        // left the old tail in place would be noticed too.
        const QString source = localFile("new.bin", 3000, 8);
        // Clearing the log drops the lines of the first upload. With overwrite off, the second
        // copy may then add its announcement and nothing more, and still counts as a success.
        session->progress.log.clear();
        QVERIFY(session->ftp.FTPCopyFile(source, name, overwrite));
        QCOMPARE(ReadWholeFile(arrived), overwrite ? ReadWholeFile(source) : old);
        if (!overwrite)
            QCOMPARE(session->progress.log, "Copying file " + source + " to " + name + "\r\n");
    }

    void refusedStoreDeletesNothing() {
        // A user who may not store: the STOR is refused, the remote file that was
        // already there must stay.
        PyFtpServer readOnly(serverOptions("normal", "elr"));
        QVERIFY(readOnly.isRunning());
        // The file is written straight into the server's folder, because this user could not
        // upload it.
        QVERIFY(WritePatternFile(readOnly.root() + "/index.htm", 100, 3));
        auto session = openOn(readOnly);
        QVERIFY(session);
        QVERIFY(!session->ftp.FTPCopyFile(localFile("new.htm", 200), "index.htm", true));
        QVERIFY(session->progress.log.contains("\r\n550 "));
        // The client removes a partial file only once a store has begun. Doing so after a refused
        // STOR would ask the server to delete the good file that was there before.
        QVERIFY(!session->progress.log.contains("Deleting file"));
        QCOMPARE(QFileInfo(readOnly.root() + "/index.htm").size(), qint64(100));
        QVERIFY(session->ftp.IsConnected());
    }

    void missingLocalFileTouchesNothing() {
        auto session = open("pyftpdlib");
        QVERIFY(session);
        QVERIFY(WritePatternFile(pyftpd->root() + "/keep.htm", 100, 3));
        // The remote file would already be emptied if STOR were sent before the local file had
        // been opened, so its size is checked as well as the log.
        QVERIFY(!session->ftp.FTPCopyFile(local.filePath("no-such-file"), "keep.htm", true));
        QCOMPARE(session->messages.shown.size(), 1);
        QCOMPARE(session->messages.shown[0].Title, QString("FTP Error"));
        QVERIFY(!session->progress.log.contains("Deleting file"));
        QCOMPARE(QFileInfo(pyftpd->root() + "/keep.htm").size(), qint64(100));
    }

    void reply552AfterTheData() {
        PyFtpServer server(serverOptions("reply552"));
        QVERIFY(server.isRunning());
        auto session = openOn(server);
        QVERIFY(session);
        // The 552 reply makes the copy fail although the store was accepted, which is the opposite
        // case to refusedStoreDeletesNothing: here the remote file is the client's own remainder.
        QVERIFY(!session->ftp.FTPCopyFile(localFile("full.bin", 9000), "full.bin", true));
        const QString& log = session->progress.log;
        QVERIFY(log.contains("\r\n552 "));
        // The store began, so its partial file is removed.
        QVERIFY(log.contains("Deleting file full.bin\r\n250 "));
        QVERIFY(!QFileInfo::exists(server.root() + "/full.bin"));
        QVERIFY(session->ftp.IsConnected());
    }

    // A name that is not UTF-8 arrives under the bytes the local file system holds, and
    // with Overwrite off the remote copy is found under them and kept.
    void nameThatIsNotUtf8KeepsItsBytes_data() {
        QTest::addColumn<QString>("server");
        addServerRows("Latin-1 and a cut sequence", [](QTestData&) {});
    }
    void nameThatIsNotUtf8KeepsItsBytes() {
        QFETCH(QString, server);
        auto session = open(server);
        QVERIFY(session);
        // The bytes e9 and c4 are Latin-1 letters, and e2 82 is the start of a three-byte UTF-8
        // sequence without its end. A hex escape takes in every hex digit that follows, so the
        // character after each one must not be such a digit; the r in "\xc4rger" is fine, an a
        // would not be.
        const QByteArray name("caf\xe9 \xc4rger cut\xe2\x82.bin");
        // The path is put together from bytes, since a QString would turn the invalid ones into
        // replacement characters and name a different file.
        const QByteArray source = QFile::encodeName(local.path()) + "/" + name;
        const QByteArray content = QByteArray("first upload ") + name;
        QVERIFY(WriteNativeFile(source, content));
        QVERIFY(session->ftp.FTPCopyFileBytes(source, name, true));
        const QByteArray arrived = QFile::encodeName(session->remoteRoot) + "/" + name;
        QCOMPARE(ReadNativeFile(arrived), content);
        // Only the log shows the decoded name; the file itself must arrive under the original
        // bytes, as checked above.
        QVERIFY2(session->progress.log.contains("Copying file " + QFile::decodeName(source) + " to " +
                                                QString::fromUtf8(name) + "\r\n"),
                 qPrintable(session->progress.log));
        QVERIFY(session->messages.shown.isEmpty());

        // The source now has other content, so a second store would show in the remote file.
        QVERIFY(WriteNativeFile(source, "second upload"));
        QVERIFY(session->ftp.FTPCopyFileBytes(source, name, false));
        QCOMPARE(ReadNativeFile(arrived), content);
    }

    void partialFileWithANameThatIsNotUtf8IsDeleted() {
        PyFtpServer server(serverOptions("reply552"));
        QVERIFY(server.isRunning());
        auto session = openOn(server);
        QVERIFY(session);
        const QByteArray name("full\xe9.bin");
        const QByteArray source = QFile::encodeName(local.path()) + "/" + name;
        QVERIFY(WriteNativeFile(source, QByteArray(9000, 'f')));
        QVERIFY(!session->ftp.FTPCopyFileBytes(source, name, true));
        // The log shows U+FFFD where the name holds e9, but the delete command must carry the raw
        // byte. Sending the logged form would name another file and leave the partial one behind.
        QVERIFY(session->progress.log.contains(u"Deleting file full\uFFFD.bin\r\n250 "));
        QVERIFY(!NativePathExists(QFile::encodeName(server.root()) + "/" + name));
        // The server took the name and failed later, so this does not count as a refused name.
        QVERIFY(!session->ftp.ServerRefusedName());
    }

    // A STOR refused by the server is told apart from a failure after it.
    void refusedStoreIsTold() {
        PyFtpServer readOnly(serverOptions("normal", "elrf")); // no STOR, but RNFR
        QVERIFY(readOnly.isRunning());
        QVERIFY(WritePatternFile(readOnly.root() + "/present.htm", 10));
        auto session = openOn(readOnly);
        QVERIFY(session);
        const QByteArray source = QFile::encodeName(local.path()) + "/refused\xe9.htm";
        QVERIFY(WriteNativeFile(source, "page"));
        QVERIFY(!session->ftp.FTPCopyFileBytes(source, "refused\xe9.htm", true));
        QVERIFY(session->ftp.ServerRefusedName());
        // The next copy starts afresh: a file kept as it is was refused nothing.
        QVERIFY(session->ftp.FTPCopyFile(localFile("present.htm", 10), "present.htm", false));
        QVERIFY(!session->ftp.ServerRefusedName());
    }

    // CR LF ends an FTP command, so this name sent as it stands would reach the server as a STOR
    // followed by a separate DELE. The copy has to fail with the other file still at its 100 bytes
    // and the connection still usable.
    void unsafeRemoteBytesAreNotSent() {
        auto session = open("pyftpdlib");
        QVERIFY(session);
        QVERIFY(WritePatternFile(pyftpd->root() + "/keep\xc3\xa9.htm", 100, 3));
        const QByteArray source = QFile::encodeName(local.path()) + "/unsafe\xe9.htm";
        QVERIFY(WriteNativeFile(source, "page"));
        QVERIFY(!session->ftp.FTPCopyFileBytes(source, "x\xe9\r\nDELE keep\xc3\xa9.htm", true));
        QCOMPARE(QFileInfo(pyftpd->root() + "/keep\xc3\xa9.htm").size(), qint64(100));
        QVERIFY(!session->progress.log.contains("Deleting file"));
        QVERIFY(session->ftp.IsConnected());
    }

    void connectionDroppedMidTransfer() {
        PyFtpServer server(serverOptions("drop"));
        QVERIFY(server.isRunning());
        auto session = openOn(server);
        QVERIFY(session);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!session->ftp.FTPCopyFile(localFile("dropped.bin", 2 * 1024 * 1024), "dropped.bin", true));
        // The session timeout is 5000 ms, so finishing within 4000 shows that the client noticed
        // the closed connection and did not wait for the timeout.
        QVERIFY(clock.elapsed() < 4000);
        QVERIFY(!session->ftp.IsConnected());
        // Commands after the loss must fail as well.
        QVERIFY(!session->ftp.FTPCreatePath("later"));
    }

    void awkwardFraming_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("replies split across reads") << QString("split");
        QTest::newRow("multi-line replies") << QString("multiline");
    }
    // Runs one sequence of commands under both reply forms: create nested folders, store, look for
    // a present and a missing file, ask the size, delete. A reply cut or joined wrongly would put
    // the later commands out of step with their answers.
    void awkwardFraming() {
        QFETCH(QString, mode);
        PyFtpServer server(serverOptions(mode));
        QVERIFY(server.isRunning());
        auto session = openOn(server);
        QVERIFY(session);
        FtpClient& ftp = session->ftp;
        QVERIFY(ftp.FTPCreatePath("a/b"));
        const QString source = localFile("framed.bin", 6000, 5);
        QVERIFY(ftp.FTPCopyFile(source, "a/b/framed.bin", true));
        QVERIFY(ReadWholeFile(server.root() + "/a/b/framed.bin") == ReadWholeFile(source));
        QVERIFY(ftp.FTPFileExists("a/b/framed.bin"));
        QVERIFY(!ftp.FTPFileExists("a/b/missing.bin"));
        // A multi-line SIZE answer joins its texts, which then read as no number.
        QCOMPARE(ftp.FTPGetFileSizeText("a/b/framed.bin"), QString(mode == "split" ? "5KB" : "0KB"));
        QVERIFY(ftp.FTPDeleteFile("a/b/framed.bin"));
        QVERIFY(!QFileInfo::exists(server.root() + "/a/b/framed.bin"));
    }

    void abortedTransferFails() {
        auto session = open("pyftpdlib");
        QVERIFY(session);
        FtpClient& ftp = session->ftp;
        // The callback runs inside FTPCopyFile, so the abort comes from within the running
        // transfer, after about 200 of 1024 chunks. IsTransferActive keeps a report that arrives
        // when no transfer is running from aborting anything.
        session->progress.onFileProgress = [&ftp](int percent) {
            if (percent >= 20 && ftp.IsTransferActive())
                ftp.FTPAbortTransfer();
        };
        QVERIFY(!ftp.FTPCopyFile(localFile("aborted.bin", 4 * 1024 * 1024), "aborted.bin", true));
        QVERIFY(session->progress.log.contains("Deleting file aborted.bin"));
        QVERIFY(!QFileInfo::exists(pyftpd->root() + "/aborted.bin"));
        // The control connection survives the cut data connection.
        session->progress.onFileProgress = nullptr;
        // The callback had to be cleared first, or this copy could be cut as well once its
        // progress passed 20 percent.
        QVERIFY(ftp.FTPCopyFile(localFile("after.bin", 100), "after.bin", true));
    }

    void refusedLogin() {
        auto session = newSession();
        QVERIFY(session->ftp.FTPConnect("127.0.0.1", pyftpd->port()));
        QVERIFY(!session->ftp.FTPLogin("tester", "wrong password"));
        QVERIFY(session->progress.log.contains("530 "));
        // The server's refusal belongs in the log, the password that was sent does not.
        QVERIFY(!session->progress.log.contains("wrong password"));
    }

    void neverAnsweringServer() {
        PyFtpServer::Options options;
        options.Mode = "silent";
        PyFtpServer server(options);
        QVERIFY(server.isRunning());
        // This client has neither a progress window nor a message service, so connecting must work
        // without them.
        FtpClient ftp;
        ftp.setTimeout(300);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!ftp.FTPConnect("127.0.0.1", server.port()));
        // The connection is accepted but no greeting follows, so FTPConnect has to wait out its
        // 300 ms and then give up. The lower limit allows 50 ms for timer inaccuracy, the upper
        // one leaves room for a slow machine.
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY(clock.elapsed() < 3000);
        QVERIFY(!ftp.IsConnected());
    }

    void nobodyListening() {
        FtpClient ftp;
        ftp.setTimeout(2000);
        // A port without a listener must give a plain failure, and so must a host name made of
        // blanks.
        QVERIFY(!ftp.FTPConnect("127.0.0.1", FreeTcpPort()));
        QVERIFY(!ftp.FTPConnect("   ", 21));
    }

    void folderThatCannotBeCreated() {
        PyFtpServer server(serverOptions("normal", "elradfwMT")); // no MKD
        QVERIFY(server.isRunning());
        auto session = openOn(server);
        QVERIFY(session);
        QVERIFY(!session->ftp.FTPCreatePath("gallery/images"));
        // The first level is already refused, so not even the parent folder may exist afterwards.
        QVERIFY(!QFileInfo::exists(server.root() + "/gallery"));
    }
};

// The tests run under a QCoreApplication, so no display is needed. The moc include has to stay
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFtpTransfer)
#include "tst_ftptransfer.moc"
