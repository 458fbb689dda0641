/*
 * Runs real uploads and publishes against a local FTP server that misbehaves on purpose and checks
 * that they end in time, within memory and with the right report. initTestCase builds the file
 * trees, the project and a locally generated gallery that all cases share. hostileServer starts
 * qmtool as a limited child process, then examines its exit code, output, log and the files that
 * reached the server. cancelDuringEachWait calls the generator in this process and presses Cancel
 * from a timer. Both ask the server what it recorded, to be sure the intended situation really
 * occurred.
 */
#include <QtTest>

#include "builder/cancelcontroller.h"
#include "builder/ftppublishsession.h"
#include "builder/generator.h"
#include "fixturejpeg.h"
#include "helper_ftpserver.h"
#include "helper_recorders.h"
#include "limitedrun.h"
#include "project/emptysettings.h"
#include "project/fileutils.h"
#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"
#include "project/tempfolder.h"
#include "testenv.h"

// The FTP client against a scripted server that misbehaves at one step: every run
// ends in bounded time and memory, tells what happened and keeps the password out of
// the log. The client is qmtool (publish or upload-folder) under an address-space
// limit; a cancel needs a window, so the cancel cases run the generator in-process.

namespace {

// What qmtool may take: its own start-up needs well under half of it, and a reply or
// pushed-back data kept in memory would need far more.
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer reserves terabytes of address space and keeps freed blocks in
// quarantine (256 MB), so only the resident set is bounded, more loosely; a gigabyte
// pushed back and kept would still exceed it.
constexpr qint64 AddressSpaceLimit = 0;
// In kB, about 900 MB. The pushback case sends 1 GB, so a client that kept it would still be found
// out.
constexpr qint64 PeakRssLimitKb = 900 * 1024;
#else
// A hard ceiling for the child: allocations beyond it fail, while the resident limit below is only
// compared after the run.
constexpr qint64 AddressSpaceLimit = 512ll * 1024 * 1024;
constexpr qint64 PeakRssLimitKb = 200 * 1024;
#endif
// Large enough not to vanish into the socket buffers, so a server that stops reading really blocks
// the sender.
constexpr qint64 BigFileSize = 64ll * 1024 * 1024;

// Files below root with their sizes, keyed by the path relative to root.
QMap<QString, qint64> filesBelow(const QString& root) {
    // Hidden files are included so that a stray dot file on the server counts too. A folder that
    // does not exist gives an empty map.
    QMap<QString, qint64> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), it.fileInfo().size());
    }
    return files;
}

bool sameBytes(const QString& a, const QString& b) {
    QFile first(a), second(b);
    // A file that cannot be opened counts as different. Comparing the sizes first also settles the
    // case where one file is just the beginning of the other.
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        // Both files are read in step, 1 MB at a time, so that comparing the 64 MB file does not
        // take that much memory.
        if (first.read(1 << 20) != second.read(1 << 20))
            return false;
    }
    return true;
}

// The resident set of this process and its peak so far, in kB.
QPair<qint64, qint64> ownMemoryKb() {
    // Linux only. Where the file cannot be opened both values stay 0.
    QFile status("/proc/self/status");
    qint64 rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            // From "VmRSS:   12345 kB" the six characters of the label are cut off, the blanks
            // trimmed, and the first word, 12345, is converted.
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').value(0).toLongLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return {rss, peak};
}

} // namespace

class TestFtpHostile : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString smallTree;          // a.bin and sub/b.bin
    QString bigTree;            // the same and a 64 MB big.bin
    QString stallTree;          // big.bin alone, so that it is the first store
    QString project;            // a gallery of three images
    QString created;            // the same gallery made locally: what a publish must leave
    GalleryRun publishTemplate; // the gallery as an in-process publish run
    // How each hostile case ended, for the table in the closing note.
    QStringList measured;

    void record(const QString& name, qint64 ms, qint64 peakKb) {
        // The peak comes in kB and is shown in MB with one decimal: 204800 becomes 200.0.
        measured.append(QString("%1 | %2 ms | %3 MB").arg(name).arg(ms).arg(peakKb / 1024.0, 0, 'f', 1));
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        // Every tree, project and gallery below lives in this folder. When a check fails here, Qt
        // Test runs none of the test functions.
        QVERIFY(work.isValid());
        smallTree = work.filePath("small");
        bigTree = work.filePath("big");
        // Both trees get the same two small files, one of them in a subfolder, so an upload has to
        // create a folder on the server as well.
        for (const QString& tree : {smallTree, bigTree}) {
            QVERIFY(QDir().mkpath(tree + "/sub"));
            QVERIFY(WritePatternFile(tree + "/a.bin", 3000, 1));
            QVERIFY(WritePatternFile(tree + "/sub/b.bin", 100000, 2));
        }
        QVERIFY(WritePatternFile(bigTree + "/big.bin", BigFileSize, 3));
        stallTree = work.filePath("stall");
        QVERIFY(QDir().mkpath(stallTree));
        QVERIFY(WritePatternFile(stallTree + "/big.bin", BigFileSize, 3));

        GalleryProject gallery;
        ProjectState state;
        SetProjectDefaults(gallery, state);
        gallery.Title = "Hostile";
        FillEmptySettingsWithDefaults(gallery, state);
        QList<ImageEntry> images;
        for (int i = 1; i <= 3; ++i) {
            FixtureJpeg::Options options;
            // The widths 81, 82 and 83 make the three pictures differ, so a mix-up between them
            // would show when files are compared.
            options.width = 80 + i;
            options.height = 60;
            const QString name = QString("picture%1").arg(i);
            const QString path = work.filePath(name + ".jpg");
            QVERIFY(FixtureJpeg::write(path, options));
            images.append({name, "key_" + name, path, {}, {}, {}, {}});
        }
        project = work.filePath("gallery.qmp");
        // Written to disk for qmtool, which takes a project file. The in-process publish gets the
        // same gallery and images through publishTemplate.
        QVERIFY(WriteProjectFile(project, gallery, images));
        QVERIFY(CreatePath(work.filePath("temp") + "/" + TempFolderName));
        publishTemplate.Project = gallery;
        publishTemplate.Images = images;
        publishTemplate.ProjectFolder = work.path() + "/";
        publishTemplate.Mode = GalleryMode::Publish;
        // Has to lie under the same temp folder that cancelDuringEachWait passes as
        // tempFolderLocation.
        publishTemplate.TargetFolder = TempGalleryFolder(work.filePath("temp"));
        publishTemplate.IndexFileName = "index.htm";
        publishTemplate.RemoteFolder = "up/";
        publishTemplate.RemoteIndexFileName = "index.htm";
        created = work.filePath("created");
        TestEnv::RunLimits limits;
        // The variable decides where qmtool keeps its files, ftplog.txt among them. A home of its
        // own keeps this run apart from the cases that read their log.
        limits.environment.insert("QUILLOMAR_HOME", work.filePath("createhome"));
        // The gallery is generated without a server. The publish case later compares each file on
        // the server with this copy.
        const TestEnv::RunOutcome generated =
            TestEnv::runLimited(TestEnv::qmtoolPath(), {"generate", project, created}, limits);
        QVERIFY2(generated.exitedWith(0), generated.describe().constData());
    }

    // Printed at the very end, so that the figures stand together and are not scattered among the
    // test results.
    void cleanupTestCase() {
        for (const QString& line : measured)
            qInfo().noquote() << line;
    }

    void hostileServer_data() {
        QTest::addColumn<QString>("scriptCase");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("messages");    // in qmtool's standard error, in this order
        QTest::addColumn<QStringList>("notMessages"); // nowhere in its output
        QTest::addColumn<bool>("uploaded");           // every local file arrived unchanged
        QTest::addColumn<QStringList>("logHas");
        QTest::addColumn<QStringList>("logHasNot");
        QTest::addColumn<qint64>("minMs");
        QTest::addColumn<qint64>("maxMs");

        // A failed greeting brings two messages: first the exact cause, then this general one. The
        // rows list them in that order.
        const QString noConnect =
            "Cannot connect to Server.  Please check your Internet Connection and Server URL.";
        QTest::newRow("endless continuation lines")
            << "endless-lines"
            << "upload-folder" << 1
            << QStringList{"The server sent a reply of more than 500 lines.  The connection has been closed.",
                           noConnect}
            << QStringList{"Upload completed"} << false << QStringList{"220-Welcome"} << QStringList{}
            << qint64(0) << qint64(10000);
        // The log must not hold even eight x in a row, so the oversized line may not be logged in
        // part either.
        QTest::newRow("huge line") << "huge-line"
                                   << "upload-folder" << 1
                                   << QStringList{"The server sent a reply line of more than 8192 bytes.  "
                                                  "The connection has been closed.",
                                                  noConnect}
                                   << QStringList{"Upload completed"} << false << QStringList{}
                                   << QStringList{"xxxxxxxx"} << qint64(0) << qint64(10000);
        // Bytes keep arriving, so a timer restarted by each read would never run out. The bounds
        // of 59 and 70 seconds around the 60 in the message show that the limit covers the reply
        // as a whole.
        QTest::newRow("drip-fed bytes")
            << "drip"
            << "upload-folder" << 1
            << QStringList{"The server did not complete its reply within 60 seconds.  The connection has "
                           "been "
                           "closed.",
                           noConnect}
            << QStringList{"Upload completed"} << false << QStringList{"220-Slow greeting line\r\n"}
            << QStringList{} << qint64(59000) << qint64(70000);
        // The server sends data towards the client on a connection meant for uploading. The client
        // must get rid of it without keeping it, and the upload still has to succeed.
        QTest::newRow("data pushed back during the upload")
            << "pushback"
            << "upload-folder" << 0 << QStringList{} << QStringList{"Error"} << true
            << QStringList{"226 Transfer complete"} << QStringList{"Deleting file"} << qint64(0)
            << qint64(60000);
        // The 3000 in the marker is the size of a.bin. Were the 110 taken as the end of the
        // transfer, the 226 would be left over as the answer to the next command.
        QTest::newRow("110 restart marker before 226")
            << "mark110"
            << "upload-folder" << 0 << QStringList{} << QStringList{"Error"} << true
            << QStringList{"110 MARK 3000 = 3000\r\n226 Transfer complete\r\n"}
            << QStringList{"Deleting file"} << qint64(0) << qint64(10000);
        QTest::newRow("120 and 151 before every reply, publish")
            << "prelim151"
            << "publish" << 0 << QStringList{} << QStringList{"Error"} << true
            << QStringList{"120 Ready in a moment\r\n220 ", "151 Working on it\r\n150 Opening"}
            << QStringList{"Deleting file"} << qint64(0) << qint64(30000);
        // No message is required here; the exit code, the missing success line and the duration
        // are what count. The lower bound shows that the client waited out its time and did not
        // give up at once.
        QTest::newRow("stalled data connection")
            << "stall"
            << "upload-folder" << 1 << QStringList{} << QStringList{"Upload completed"} << false
            << QStringList{"Copying file"} << QStringList{} << qint64(59000) << qint64(75000);
        QTest::newRow("reply that echoes the password")
            << "echo-password"
            << "upload-folder" << 0 << QStringList{} << QStringList{"Error"} << true
            << QStringList{"230-Welcome tester, your password ******** is accepted\r\n",
                           "250 Directory changed for ********\r\n"}
            << QStringList{} << qint64(0) << qint64(10000);
        // The login itself was accepted, so the general message about a wrong user or password
        // must not appear: it would send the user looking in the wrong place.
        QTest::newRow("binary mode refused")
            << "type-refused"
            << "upload-folder" << 1
            << QStringList{"The server refused binary transfers (TYPE I), so the files cannot be uploaded "
                           "unchanged."}
            << QStringList{"Invalid User ID or Password.", "Upload completed"} << false
            << QStringList{"504 Type not supported"} << QStringList{} << qint64(0) << qint64(10000);
    }
    void hostileServer() {
        QFETCH(QString, scriptCase);
        QFETCH(QString, command);
        QFETCH(int, exitCode);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, notMessages);
        QFETCH(bool, uploaded);
        QFETCH(QStringList, logHas);
        QFETCH(QStringList, logHasNot);
        QFETCH(qint64, minMs);
        QFETCH(qint64, maxMs);

        // Contains blanks, so it also shows that the password survives being read from standard
        // input and is masked as a whole.
        const QString password = "Hostile Secret 9";
        HostileFtpServer server(scriptCase, password);
        QVERIFY(server.isRunning());
        // A new home for each row, so ftplog.txt holds this run alone.
        const QTemporaryDir home;
        const bool publish = command == "publish";
        // The files the server must end up with. For a publish that is the gallery generated in
        // advance, while the command itself is given the project file.
        const QString local = publish                    ? created
                              : scriptCase == "pushback" ? bigTree
                              : scriptCase == "stall"    ? stallTree
                                                         : smallTree;
        const QString target = publish ? project : local;

        TestEnv::RunLimits limits;
        // The child gets 30 seconds more than the row allows. A run that is merely too slow then
        // ends by itself and is reported with its time, for example up to 100 seconds in the drip
        // row.
        limits.timeoutMs = int(maxMs + 30000);
        limits.addressSpaceBytes = AddressSpaceLimit;
        // The password goes in through standard input and not as an argument, so the command line
        // does not show it.
        limits.input = (password + "\n").toUtf8();
        limits.environment.insert("QUILLOMAR_HOME", home.path());
        const TestEnv::RunOutcome outcome =
            TestEnv::runLimited(TestEnv::qmtoolPath(),
                                {command, target, "--server", "127.0.0.1", "--user", "tester", "--folder",
                                 "up", "--port", QString::number(server.port())},
                                limits);
        // Comes before the checks so that a failing case is in the table too.
        record(QTest::currentDataTag(), outcome.elapsedMs, outcome.peakRssKb);
        QVERIFY2(outcome.exitedWith(exitCode), outcome.describe().constData());
        QVERIFY2(outcome.elapsedMs >= minMs && outcome.elapsedMs <= maxMs, outcome.describe().constData());
        QVERIFY2(outcome.peakRssKb < PeakRssLimitKb, outcome.describe().constData());

        const QString err = QString::fromUtf8(outcome.err);
        const QString all = QString::fromUtf8(outcome.out) + err;
        // The search for a message starts behind the previous match, so the messages must come in
        // the listed order and one piece of output cannot serve for two of them.
        qsizetype at = 0;
        for (const QString& message : messages) {
            const qsizetype found = err.indexOf("FTP Error: " + message, at);
            QVERIFY2(found >= 0, qPrintable(message + "\nnot in\n" + err));
            at = found + message.size();
        }
        for (const QString& message : notMessages)
            QVERIFY2(!all.contains(message), qPrintable(all));
        // Works both ways: the line must be there on success and must be missing on every failure.
        QCOMPARE(outcome.out.contains("Upload completed"), exitCode == 0);

        const QString logPath = home.filePath("ftplog.txt");
        QVERIFY(QFileInfo(logPath).isFile());
        // Bounds the log as well as the memory: a server that talks without end must not fill the
        // disk.
        QVERIFY2(QFileInfo(logPath).size() < 256 * 1024,
                 qPrintable(QString::number(QFileInfo(logPath).size())));
        const QString log = QString::fromUtf8(ReadWholeFile(logPath));
        for (const QString& text : logHas)
            QVERIFY2(log.contains(text), qPrintable(text + "\nnot in\n" + log.left(4000)));
        for (const QString& text : logHasNot)
            QVERIFY2(!log.contains(text), qPrintable(text + "\nin\n" + log.left(4000)));
        QVERIFY(!all.contains(password));
        QVERIFY(!log.contains(password));

        const QMap<QString, qint64> remote = filesBelow(server.root());
        if (uploaded) {
            const QMap<QString, qint64> expected = filesBelow(local);
            // The remote names start with the target folder, so the two maps cannot be compared
            // directly. Equal counts, together with finding every expected file below, leave no
            // room for extra files.
            QCOMPARE(remote.size(), expected.size());
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                QVERIFY2(sameBytes(local + "/" + it.key(), server.root() + "/up/" + it.key()),
                         qPrintable(it.key()));
        } else if (exitCode != 0 && scriptCase != "stall") {
            // These runs fail before the first store, so nothing may have arrived. The stall case
            // is left out because part of big.bin may be there.
            QVERIFY(remote.isEmpty());
        }
        // No good file is deleted; after the stalled store the server never answered,
        // so nothing could be matched to a reply and no DELE went out either.
        const QStringList commands = server.recorded();
        QVERIFY2(commands.filter(QRegularExpression("^DELE ")).isEmpty(), qPrintable(commands.join('\n')));
        // The server notes how much it really sent, 1 << 30 = 1073741824 bytes. Without this check
        // the memory limit could be met just because little was pushed.
        if (scriptCase == "pushback")
            QVERIFY2(commands.contains(QString("PUSHED %1").arg(1 << 30)), qPrintable(commands.join('\n')));
    }

    // Cancel pressed and confirmed while the client waits at one step; the run
    // must end within a second of the confirmation.
    void cancelDuringEachWait_data() {
        QTest::addColumn<QString>("scriptCase");
        QTest::addColumn<bool>("publish");
        QTest::addColumn<QString>("waitingAfter"); // the last thing the server saw
        // An empty last column means that the server must have recorded no command at all, as the
        // client is still connecting or waiting for the greeting.
        QTest::newRow("waiting for the connection") << "full-backlog" << false << "";
        QTest::newRow("waiting for the greeting") << "hang-greeting" << false << "";
        QTest::newRow("waiting for a trickling greeting") << "drip" << false << "";
        QTest::newRow("waiting for a command's reply") << "hang-mkd" << false << "MKD up";
        QTest::newRow("publish, waiting for a folder's reply") << "hang-mkd" << true << "MKD up";
        QTest::newRow("waiting for the data connection") << "hang-accept" << false << "STOR up/";
        QTest::newRow("sending to a server that stopped reading") << "stall" << false << "STOR up/";
        // An entry of the server's own about the data connection, not an FTP command: the file was
        // sent and only the closing reply is missing.
        QTest::newRow("waiting for the final reply") << "hang-final" << false << "DATA ";
        QTest::newRow("publish, waiting for the final reply") << "hang-final" << true << "DATA ";
    }
    void cancelDuringEachWait() {
        QFETCH(QString, scriptCase);
        QFETCH(bool, publish);
        QFETCH(QString, waitingAfter);
        HostileFtpServer server(scriptCase);
        QVERIFY(server.isRunning());
        // Taken before the run because this process already carries the memory of earlier cases;
        // only the growth is judged.
        const qint64 rssBefore = ownMemoryKb().first;

        RecordingMessages messages;
        RecordingMainWindow mainWindow;
        CancelController cancel(messages);
        RunRecord runRecord;
        FtpPublishSession session(server.port());
        session.setCancelNoticeFlag(cancel.UploadCancelNoticeShown);
        // Points to the progress window that the generator owns, so it may be used only while
        // GenerateGallery is running. The timer below keeps to that.
        RecordingRunProgress* window = nullptr;
        GeneratorServices services;
        services.createProgress = [&] {
            auto progress = std::make_unique<RecordingRunProgress>(messages, runRecord, QString());
            window = progress.get();
            return progress;
        };
        services.messages = &messages;
        services.mainWindow = &mainWindow;
        services.cancel = &cancel;
        services.publish = &session;
        services.tempFolderLocation = work.filePath("temp");
        services.jobs = 1;
        // A publish starts from the prepared gallery, an upload from an empty run that needs only
        // its folders. Server, user and password are set for both further down.
        GalleryRun run = publish ? publishTemplate : GalleryRun();
        if (!publish) {
            run.Mode = GalleryMode::UploadFolder;
            // The stall needs big.bin as the very first store, since a small file could be sent
            // completely and would not block.
            run.TargetFolder = (scriptCase == "stall" ? stallTree : smallTree) + "/";
            run.RemoteFolder = "up";
        }
        run.ServerURL = "127.0.0.1";
        run.UserName = "tester";
        run.Password = "secret";
        run.Overwrite = true;

        QElapsedTimer sinceConfirmed;
        // GenerateGallery blocks this thread, so the timer can fire only if the client handles
        // events while it waits. A wait that does not would end without a cancel and fail below.
        QTimer::singleShot(800, [&] {
            QVERIFY(window);
            window->pressCancel();
            // Started after pressCancel has returned, so the time spent on the confirmation is not
            // counted.
            sinceConfirmed.start();
        });
        QElapsedTimer whole;
        whole.start();
        // A cancelled run must report failure, also when the cancel comes while only the final
        // reply is outstanding.
        QVERIFY(!GenerateGallery(run, services));
        // Stays at -1 when the timer never fired, so a run that ended early cannot pass for a
        // quick cancel.
        const qint64 afterCancel = sinceConfirmed.isValid() ? sinceConfirmed.elapsed() : -1;
        const QPair<qint64, qint64> memory = ownMemoryKb();
        // The second value is the peak of the whole test process so far, so in the table it never
        // falls from one cancel case to the next.
        record(QString("cancel %1").arg(QTest::currentDataTag()), afterCancel, memory.second);

        QVERIFY2(afterCancel >= 0, "the run ended before the cancel");
        QVERIFY2(afterCancel < 1000, qPrintable(QString::number(afterCancel) + " ms after the cancel"));
        QVERIFY(cancel.CancelRequested);
        // value(0) gives an empty text when no box was shown, so the check fails without reading
        // past the end of the list.
        QCOMPARE(messages.texts().value(0), QString("Are you sure you wish to cancel?"));
        // A publish reports the cancel, not the failure the cancel caused.
        if (publish)
            QCOMPARE(messages.texts(), (QStringList{"Are you sure you wish to cancel?",
                                                    "The User has cancelled Creation of the Gallery"}));
        // A failure ending moves the log box into the upload log.
        const QString log = QString::fromUtf8(ReadWholeFile(TestEnv::appHome() + "/ftplog.txt"));
        // The text can be in either place, depending on how the run ended, so both are searched
        // together.
        QVERIFY((runRecord.log + log).contains("Cancelling Request..."));
        // In kB, thus 64 MB, the size of big.bin: a client that loaded the whole file before
        // sending it would go over.
        QVERIFY2(memory.first - rssBefore < 64 * 1024, qPrintable(QString::number(memory.first - rssBefore)));
        // The wait was where the case says.
        const QStringList commands = server.recorded();
        if (waitingAfter.isEmpty())
            QVERIFY2(commands.isEmpty(), qPrintable(commands.join('\n')));
        else
            QVERIFY2(!commands.isEmpty() && commands.last().startsWith(waitingAfter),
                     qPrintable(commands.join('\n')));
        // Nothing but the file being stored can have reached the server.
        QVERIFY(filesBelow(server.root()).size() <=
                (scriptCase == "hang-final" || scriptCase == "stall" ? 1 : 0));
    }
};

QTEST_GUILESS_MAIN(TestFtpHostile)
#include "tst_ftphostile.moc"
