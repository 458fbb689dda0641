/*
 * Drives the gallery generator end to end against real FTP servers on the loopback address and
 * checks what arrives there, what the user is told and what gets logged. A typical test builds a
 * GalleryRun, has runGallery wire recorders, a cancel controller and an FTP session into a Run,
 * and passes both to generate. It then compares the server's folder with a local tree or an
 * expected message list. The tests share the work folder, the template gallery that initTestCase
 * fills and the application home with its ftplog.txt, so local folders get names of their own per
 * test. The last tests start the command line tool as a separate process instead.
 */
#include <QtTest>

#include <QDirIterator>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "builder/cancelcontroller.h"
#include "builder/ftppublishsession.h"
#include "builder/generator.h"
#include "fixturejpeg.h"
#include "helper_ftpserver.h"
#include "helper_recorders.h"
#include "project/emptysettings.h"
#include "project/fileutils.h"
#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"
#include "project/tempfolder.h"
#include "testenv.h"

namespace {

// Every file below root with its bytes, keyed by the path relative to root.
QMap<QString, QByteArray> treeOf(const QString& root) {
    QMap<QString, QByteArray> tree;
    // Hidden brings in dot files, and System brings in FIFOs and broken links on Unix. Symbolic
    // links to folders are not followed, so a link back up the tree cannot make the walk run in
    // circles.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().isFile())
            continue; // a FIFO would block the read
        // QMap keeps its keys sorted, so keys() of two trees can be compared directly, whatever
        // order the file system lists the entries in.
        tree.insert(QDir(root).relativeFilePath(path), ReadWholeFile(path));
    }
    return tree;
}

// Lists the folders below root by relative path, empty ones included, which treeOf cannot show
// because it records files. The result is sorted because QDirIterator promises no order.
QStringList foldersOf(const QString& root) {
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(QDir(root).relativeFilePath(it.next()));
    folders.sort();
    return folders;
}

// Files below root (recursively) whose bytes contain the text.
QStringList filesContaining(const QString& root, const QByteArray& text) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isFile() && ReadWholeFile(path).contains(text))
            found.append(path);
    }
    return found;
}

// The tool comes from the build tree and may not have been built, so the tests that start it check
// that it is executable and skip otherwise.
QString qmtoolPath() {
    return QStringLiteral(QM_BINARY_DIR) + "/tools/qmtool/qmtool";
}

} // namespace

// Whole runs of the generator in Publish and UploadFolder over the FTP session,
// against servers on 127.0.0.1.
class TestPublishRun : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    // Filled once in initTestCase and meant to stay unchanged afterwards: tests copy it and set
    // mode, folders and login on the copy.
    GalleryRun galleryTemplate;

    // Holds what one generator run needs and what it records. The services keep raw pointers into
    // this object, so it lives on the heap and has to outlive the run. Member order matters:
    // cancel takes a reference to messages and so comes after it, and session is destroyed before
    // the controller whose flag it was given.
    struct Run {
        RecordingMessages messages;
        RecordingMainWindow mainWindow;
        CancelController cancel{messages};
        RunRecord record;
        // This and the percentage below are set by a test between runGallery and generate. That
        // works because the createProgress lambda reads them when the generator calls it, not when
        // it is built.
        QString cancelAtText;
        int cancelAtFilePercent = 0;
        std::unique_ptr<FtpPublishSession> session;
        GeneratorServices services;
        bool ok = false;
    };

    // Wires up a run without starting it; generate does that. The port is the one the session will
    // connect to. Create runs pass 21 although no server is started for them.
    std::unique_ptr<Run> runGallery(int port) {
        auto result = std::make_unique<Run>();
        Run* state = result.get();
        state->session = std::make_unique<FtpPublishSession>(port);
        // A default for the tests; neverAnsweringServerTimesOut replaces it with 300 before its
        // run starts.
        state->session->client().setTimeout(5000);
        state->session->setCancelNoticeFlag(state->cancel.UploadCancelNoticeShown);
        // Capturing the raw pointer is sound because returning the unique_ptr moves ownership
        // while the Run itself stays at the same address.
        state->services.createProgress = [state] {
            return std::make_unique<RecordingRunProgress>(state->messages, state->record, state->cancelAtText,
                                                          state->cancelAtFilePercent);
        };
        state->services.messages = &state->messages;
        state->services.mainWindow = &state->mainWindow;
        state->services.cancel = &state->cancel;
        state->services.publish = state->session.get();
        // Has to be the same base folder that publishRun hands to TempGalleryFolder; initTestCase
        // creates the subfolder in it.
        state->services.tempFolderLocation = work.filePath("temp");
        state->services.jobs = 1;
        return result;
    }

    // Clears both cancel flags first, so what a test reads from them afterwards stems from this
    // run. The result is returned and also kept in ok.
    bool generate(Run& state, GalleryRun& run) {
        state.cancel.CancelRequested = false;
        state.cancel.UploadCancelNoticeShown = false;
        state.ok = GenerateGallery(run, state.services);
        return state.ok;
    }

    // Copies the template and points it at a server. remoteFolder is relative to the start
    // directory jumpTo, or to the login folder when jumpTo is empty, and callers give it with a
    // trailing slash. With "pub" and "gallery/" the index ends up as pub/gallery/index.htm.
    GalleryRun publishRun(const QString& user, const QString& password, const QString& jumpTo,
                          const QString& remoteFolder) {
        GalleryRun run = galleryTemplate;
        run.Mode = GalleryMode::Publish;
        run.TargetFolder = TempGalleryFolder(work.filePath("temp"));
        run.IndexFileName = "index.htm";
        run.RemoteFolder = remoteFolder;
        run.RemoteIndexFileName = "index.htm";
        run.ServerURL = "127.0.0.1";
        run.UserName = user;
        run.Password = password;
        run.JumpTo = jumpTo;
        run.Overwrite = true;
        return run;
    }

    // Starts from a blank GalleryRun rather than the template, since uploading a folder needs no
    // project or images. An empty remoteFolder means the start directory itself.
    GalleryRun folderUploadRun(const QString& local, const QString& remoteFolder, const QString& password) {
        GalleryRun run;
        run.Mode = GalleryMode::UploadFolder;
        // Ensures exactly one added slash where it is missing: /x/tree becomes /x/tree/, while
        // /x/tree/ stays as it is.
        run.TargetFolder = local.endsWith('/') ? local : local + '/';
        run.RemoteFolder = remoteFolder;
        run.ServerURL = "127.0.0.1";
        run.UserName = "tester";
        run.Password = password;
        run.Overwrite = true;
        return run;
    }

private slots:
    // Qt Test calls this once before the test functions, and a failed check here makes it skip
    // them.
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(work.isValid());
        QVERIFY(CreatePath(work.filePath("temp") + "/" + TempFolderName));
        QVERIFY(QDir().mkpath(work.filePath("sources")));

        // Seven images over two thumbnail pages, wrapper pages, a backdrop and
        // link graphics: every publish branch of the stages has work to do.
        GalleryRun& run = galleryTemplate;
        ProjectState state;
        SetProjectDefaults(run.Project, state);
        run.Project.Title = "Publish test";
        // Two rows by two columns give four thumbnails a page, so the seven images split into four
        // and three.
        run.Project.ThumbnailPage.Table.Rows = "2";
        run.Project.ThumbnailPage.Table.Columns = "2";
        run.Project.ImagePage.Use = 1;
        // The size text shows on the pages, so a run without images must read it
        // from where the images already are (the server, in Publish).
        run.Project.ThumbCaptions.RegularEnabled = 1;
        run.Project.ThumbCaptions.RegularCaption = "<QUILLOMAR_IMAGE_TITLE> <QUILLOMAR_IMAGE_FILESIZE>";
        const QString backdrop = work.filePath("sources/backdrop.jpg");
        FixtureJpeg::Options solid;
        solid.pattern = FixtureJpeg::Pattern::Solid;
        solid.colour = qRgb(40, 90, 160);
        QVERIFY(FixtureJpeg::write(backdrop, solid));
        run.Project.ThumbnailPage.Backdrop = backdrop;
        const QString next = work.filePath("sources/next.jpg");
        // The same options are reused, so the link graphic keeps the solid pattern and colour and
        // differs from the backdrop in size.
        solid.width = 20;
        solid.height = 10;
        QVERIFY(FixtureJpeg::write(next, solid));
        run.Project.ThumbnailPage.Links.Next.Graphic = next;
        run.Project.ImagePage.Links.Next.Graphic = next;
        FillEmptySettingsWithDefaults(run.Project, state);
        for (int i = 1; i <= 7; ++i) {
            FixtureJpeg::Options options;
            // Sizes run from 67 x 43 for the first image to 109 x 61 for the seventh, so no two
            // images share their dimensions and a mix-up between them would show.
            options.width = 60 + i * 7;
            options.height = 40 + i * 3;
            const QString name = QString("picture%1").arg(i);
            const QString path = work.filePath("sources/" + name + ".jpg");
            QVERIFY(FixtureJpeg::write(path, options));
            run.Images.append({name, "key_" + name, path, {}, {}, "Picture " + QString::number(i), {}});
        }
        run.ProjectFolder = work.filePath("sources") + "/";
    }

    void publishLeavesTheCreateTree_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("pyftpdlib, remote folder below the login folder") << QString("pyftpdlib");
        QTest::newRow("vsftpd, start directory pub") << QString("vsftpd");
    }
    // Uses a local Create run as the reference: the same template is published, and the server
    // must then hold the same names, bytes and folders.
    void publishLeavesTheCreateTree() {
        QFETCH(QString, server);
        GalleryRun create = galleryTemplate;
        create.Mode = GalleryMode::Create;
        // The server name is part of the folder name, so the two data rows do not write into each
        // other's reference tree.
        const QString createFolder = work.filePath("create-" + server) + "/";
        QVERIFY(CreatePath(createFolder));
        create.TargetFolder = createFolder;
        create.IndexFileName = "index.htm";
        create.Overwrite = true;
        auto created = runGallery(21);
        QVERIFY2(generate(*created, create), qPrintable(created->messages.texts().join(" | ")));

        // Contains a space and the row's server name, which makes it distinctive enough for the
        // searches below not to match by chance.
        const QString password = "Se cret-" + server;
        // Both pointers live at function scope so that whichever server the row starts keeps
        // running until the last check, including the second publish.
        std::unique_ptr<PyFtpServer> pyftpd;
        std::unique_ptr<VsftpdServer> vsftpd;
        int port = 0;
        QString remoteRoot;
        GalleryRun publish;
        if (server == "pyftpdlib") {
            PyFtpServer::Options options;
            options.Password = password;
            pyftpd = std::make_unique<PyFtpServer>(options);
            QVERIFY(pyftpd->isRunning());
            port = pyftpd->port();
            remoteRoot = pyftpd->root() + "/www/gallery";
            publish = publishRun("tester", password, "", "www/gallery/");
        } else {
            vsftpd = std::make_unique<VsftpdServer>();
            QVERIFY(vsftpd->isRunning());
            port = vsftpd->port();
            remoteRoot = vsftpd->uploadFolder() + "/gallery";
            // The login is anonymous, but the row's password is passed all the same, so the search
            // for it below covers this row too.
            publish = publishRun("anonymous", password, "pub", "gallery/");
        }
        auto published = runGallery(port);
        QVERIFY2(generate(*published, publish), qPrintable(published->messages.texts().join(" | ")));
        QVERIFY(published->messages.shown.isEmpty());

        const QMap<QString, QByteArray> local = treeOf(createFolder);
        const QMap<QString, QByteArray> remote = treeOf(remoteRoot);
        // At least 24 files, 7 x 3 + 3. Without a lower bound two empty trees would count as
        // equal.
        QVERIFY(local.size() >= 7 * 3 + 3);
        // The names have to be compared before the contents: value() returns an empty array for a
        // missing key, which would pass as equal to an empty local file.
        QCOMPARE(remote.keys(), local.keys());
        for (auto it = local.begin(); it != local.end(); ++it)
            QVERIFY2(remote.value(it.key()) == it.value(), qPrintable(it.key()));
        // Folders need a check of their own, since an empty or surplus one leaves no trace in
        // treeOf.
        QCOMPARE(foldersOf(remoteRoot), foldersOf(createFolder));
        // diff -r agrees.
        QProcess diff;
        // diff exits with 0 when the trees match, 1 when they differ and 2 on trouble, so the exit
        // code check below also catches a diff that could not read a folder.
        diff.start("diff", {"-r", createFolder, remoteRoot});
        QVERIFY(diff.waitForFinished(10000));
        QCOMPARE(diff.exitCode(), 0);

        // The password is in no file the program wrote and in none of its output.
        QVERIFY(filesContaining(TestEnv::appHome(), password.toUtf8()).isEmpty());
        QVERIFY(filesContaining(work.path(), password.toUtf8()).isEmpty());
        QVERIFY(!published->record.log.contains(password));
        // Shows that a log with transfer lines really was written, so the search of the
        // application home above had something to look through.
        QVERIFY(QFileInfo::exists(TestEnv::appHome() + "/ftplog.txt"));
        QVERIFY(ReadWholeFile(TestEnv::appHome() + "/ftplog.txt").contains("Copying file "));

        // Again without images: the pages take the size texts of the images already
        // in place, read locally in Create and with SIZE in Publish.
        create.CreateImages = false;
        auto createdAgain = runGallery(21);
        QVERIFY(generate(*createdAgain, create));
        publish.CreateImages = false;
        auto publishedAgain = runGallery(port);
        QVERIFY2(generate(*publishedAgain, publish),
                 qPrintable(publishedAgain->messages.texts().join(" | ")));
        // This line in the log tells that the sizes were asked for during the run; equal pages
        // alone would not show where they came from.
        QVERIFY(publishedAgain->record.log.contains("Reading file size for "));
        const QMap<QString, QByteArray> localAgain = treeOf(createFolder);
        QCOMPARE(treeOf(remoteRoot), localAgain);
        // Guards against both runs leaving the size text out, in which case the trees would still
        // be equal.
        QVERIFY(localAgain.value("thumbpage_1.htm").contains("KB"));
    }

    // Without Overwrite the server decides: files already there stay as they are,
    // and the pages show the size the server reports for them.
    void publishWithoutOverwriteKeepsServerFiles() {
        PyFtpServer::Options options;
        options.Password = "keep";
        PyFtpServer server(options);
        QVERIFY(server.isRunning());
        GalleryRun publish = publishRun("tester", "keep", "", "site/");
        auto first = runGallery(server.port());
        QVERIFY2(generate(*first, publish), qPrintable(first->messages.texts().join(" | ")));

        const QString remoteRoot = server.root() + "/site/";
        // 5000 bytes are 4.88 units of 1024, and the page is expected to say 4KB, so the size is
        // cut to whole kilobytes rather than rounded up.
        const QByteArray keptImage(5000, 'i');
        const QByteArray keptThumb(300, 't');
        // Opening with WriteOnly alone truncates the file, so nothing of the uploaded image is
        // left behind the new bytes. The file is closed when the lambda returns.
        auto overwriteWith = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(overwriteWith(remoteRoot + "Images/picture1.jpg", keptImage));
        QVERIFY(overwriteWith(remoteRoot + "Thumbs/thumb_picture2.jpg", keptThumb));
        // A file that is missing must still go up: Overwrite being off spares what is there and
        // does not stop the upload as a whole.
        QVERIFY(QFile::remove(remoteRoot + "Images/picture3.jpg"));

        publish.Overwrite = false;
        auto second = runGallery(server.port());
        QVERIFY2(generate(*second, publish), qPrintable(second->messages.texts().join(" | ")));
        QCOMPARE(ReadWholeFile(remoteRoot + "Images/picture1.jpg"), keptImage);
        QCOMPARE(ReadWholeFile(remoteRoot + "Thumbs/thumb_picture2.jpg"), keptThumb);
        QVERIFY(QFileInfo(remoteRoot + "Images/picture3.jpg").size() > 0);
        // The title and size together prove that the page describes the replaced file on the
        // server and not the freshly generated picture.
        QVERIFY(ReadWholeFile(remoteRoot + "thumbpage_1.htm").contains("picture1 4KB"));
    }

    // The failure column selects the one thing that connectionFailures spoils, the port, the
    // password or the start directory, while the other settings stay valid.
    void connectionFailures_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody listening")
            << "port"
            << "Cannot connect to Server.  Please check your Internet Connection and Server URL.";
        QTest::newRow("refused login") << "password"
                                       << "Invalid User ID or Password.";
        QTest::newRow("start directory missing") << "jumpto"
                                                 << "Cannot switch to specified base Directory \"nowhere\".";
    }
    void connectionFailures() {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        PyFtpServer server;
        QVERIFY(server.isRunning());
        // The server runs even in the row that connects elsewhere, so the last check can still
        // look into its root folder.
        const int port = failure == "port" ? FreeTcpPort() : server.port();
        GalleryRun publish = publishRun("tester", failure == "password" ? "wrong" : "secret",
                                        failure == "jumpto" ? "nowhere" : "", "gallery/");
        auto state = runGallery(port);
        QVERIFY(!generate(*state, publish));
        // Comparing the whole list proves that a single message was shown, and it makes the access
        // to shown[0] below valid, because a failed comparison leaves the test function.
        QCOMPARE(state->messages.texts(), QStringList{message});
        QCOMPARE(state->messages.shown[0].Title, QString("FTP Error"));
        QCOMPARE(state->messages.shown[0].Icon, MessageIcon::Critical);
        // Matters most for the missing start directory, where the login has already succeeded and
        // the session must be closed again.
        QVERIFY(!state->session->IsConnected());
        QVERIFY(!QFileInfo::exists(server.root() + "/gallery"));
    }

    void cancelDuringAnUploadAbortsIt() {
        // Cancel is confirmed in the middle of a file's chunks.
        GalleryRun publish = publishRun("tester", "secret", "", "gallery/");
        PyFtpServer server;
        QVERIFY(server.isRunning());
        auto state = runGallery(server.port());
        state->cancelAtFilePercent = 1;
        QVERIFY(!generate(*state, publish));
        QVERIFY(state->cancel.CancelRequested);
        // The cancel, not the failed upload, is reported.
        QCOMPARE(state->messages.texts(), (QStringList{"Are you sure you wish to cancel?",
                                                       "The User has cancelled Creation of the Gallery"}));
        const QString& log = state->record.log;
        // With this text known to be in the log its index is not negative, so the comparison below
        // also fails when the log has no deletion line and indexOf returns -1.
        QVERIFY(log.contains("Cancelling Request..."));
        // The cut transfer's partial file is removed, even though the server took
        // the closed data connection for a complete one.
        const qsizetype deleting = log.indexOf("Deleting file ");
        QVERIFY(deleting > log.indexOf("Cancelling Request..."));
        // "Deleting file " is 14 characters long, so the name starts 14 after the match and runs
        // to the line end. From "Deleting file gallery/a.jpg" followed by a line break this takes
        // "gallery/a.jpg".
        const QString deleted = log.mid(deleting + 14, log.indexOf("\r\n", deleting) - deleting - 14);
        // Confirms that a real path was cut out of the log; with a wrong or empty one, the check
        // that the file is gone would prove little.
        QVERIFY(deleted.startsWith("gallery/"));
        QVERIFY(!QFileInfo::exists(server.root() + "/" + deleted));
    }

    void neverAnsweringServerTimesOut() {
        PyFtpServer::Options options;
        options.Mode = "silent";
        PyFtpServer server(options);
        QVERIFY(server.isRunning());
        GalleryRun publish = publishRun("tester", "secret", "", "gallery/");
        auto state = runGallery(server.port());
        // Must come after runGallery, which sets 5000. Finishing in less than 5000 ms shows that
        // the shorter limit took effect.
        state->session->client().setTimeout(300);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!generate(*state, publish));
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(
            state->messages.texts(),
            QStringList{"Cannot connect to Server.  Please check your Internet Connection and Server URL."});
    }

    void remoteFolderThatCannotBeCreated() {
        PyFtpServer::Options options;
        // In pyftpdlib's permission letters a small m allows making directories; the capital M
        // here stands for changing file modes. Storing files stays allowed by w, so the missing
        // folder is what stops the run.
        options.Permissions = "elradfwMT"; // no MKD
        PyFtpServer server(options);
        QVERIFY(server.isRunning());
        GalleryRun publish = publishRun("tester", "secret", "", "gallery/");
        auto state = runGallery(server.port());
        QVERIFY(!generate(*state, publish));
        QCOMPARE(state->messages.shown.size(), 1);
        // The failed folder must not lead to files being stored somewhere else, such as directly
        // in the login folder.
        QVERIFY(treeOf(server.root()).isEmpty());
    }

    void folderUploadTree() {
        // A sub-folder, a dot file, an empty file; a FIFO and a link back up that
        // must be left out.
        const QString local = work.filePath("tree");
        QVERIFY(QDir().mkpath(local + "/sub/deeper"));
        QVERIFY(QDir().mkpath(local + "/.dotfolder"));
        QVERIFY(WritePatternFile(local + "/a.bin", 5000, 1));
        QVERIFY(WritePatternFile(local + "/empty", 0));
        QVERIFY(WritePatternFile(local + "/.htaccess", 120, 2));
        QVERIFY(WritePatternFile(local + "/sub/b.bin", 70000, 3));
        QVERIFY(WritePatternFile(local + "/sub/deeper/c.bin", 4096, 4));
        QVERIFY(WritePatternFile(local + "/.dotfolder/d.txt", 10, 5));
        // mkfifo returns 0 on success. Opening this pipe for reading would block, as it has no
        // writer, so an upload that tried to send it would hang.
        QCOMPARE(mkfifo(QFile::encodeName(local + "/sub/pipe").constData(), 0644), 0);
        // The first argument is the target: up points back to the root of the tree, and an upload
        // that followed it would descend into the same folders again.
        QVERIFY(QFile::link(local, local + "/sub/deeper/up"));
        // treeOf leaves out the pipe and does not follow the link, so the expected tree holds just
        // the six regular files.
        const QMap<QString, QByteArray> expected = treeOf(local);

        PyFtpServer server;
        QVERIFY(server.isRunning());
        GalleryRun upload = folderUploadRun(local, "site/", "secret");
        auto state = runGallery(server.port());
        QVERIFY2(generate(*state, upload), qPrintable(state->messages.texts().join(" | ")));
        QVERIFY(state->messages.shown.isEmpty());

        QCOMPARE(treeOf(server.root() + "/site"), expected);
        QVERIFY(!QFileInfo::exists(server.root() + "/site/sub/pipe"));
        QVERIFY(!QFileInfo::exists(server.root() + "/site/sub/deeper/up"));
        // Units: 1 + 2 x 3 folders + 6 files; the upload pass raises the bar once per unit.
        QCOMPARE(state->record.max, 13);
        QCOMPARE(state->record.progress, 13);
        QVERIFY(state->record.texts2.contains("Creating Directory \"site/sub/deeper\"..."));
        QVERIFY(state->record.texts2.contains("Uploading File \"" + local + "/.htaccess\"..."));
        QVERIFY(state->mainWindow.statusTexts.contains("Uploading File \"" + local + "/a.bin\"..."));
    }

    // With an empty remote folder the contents land directly in the login folder, with no extra
    // level for the local folder's name.
    void folderUploadIntoTheStartDirectory() {
        const QString local = work.filePath("flat");
        QVERIFY(QDir().mkpath(local + "/inner"));
        QVERIFY(WritePatternFile(local + "/inner/x.bin", 10, 1));
        PyFtpServer server;
        QVERIFY(server.isRunning());
        GalleryRun upload = folderUploadRun(local, "", "secret");
        auto state = runGallery(server.port());
        QVERIFY(generate(*state, upload));
        QCOMPARE(treeOf(server.root()).keys(), QStringList{"inner/x.bin"});
        // One base unit, two for the folder inner and one for the file make 4.
        QCOMPARE(state->record.max, 4);
    }

    // Uploading a folder without contents succeeds and still creates the remote folder. The bar
    // then has the base unit alone.
    void folderUploadEmptyFolder() {
        const QString local = work.filePath("nothing");
        QVERIFY(QDir().mkpath(local));
        PyFtpServer server;
        QVERIFY(server.isRunning());
        GalleryRun upload = folderUploadRun(local, "empty/", "secret");
        auto state = runGallery(server.port());
        QVERIFY(generate(*state, upload));
        QVERIFY(QFileInfo(server.root() + "/empty").isDir());
        QCOMPARE(state->record.max, 1);
    }

    // Refused before anything went up, with a message naming the file.
    void folderUploadRefusesUnsafeNames_data() {
        // The name is held as bytes because one row contains a byte that is not valid UTF-8 and
        // would not survive in a QString.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("shown"); // in the message
        // On Linux this is an ordinary name for a single file, since a backslash is no separator
        // there; read as a path elsewhere, it leads two folders up.
        QTest::newRow("backslash that would climb up")
            << QByteArray("..\\..\\escape.htm") << false << QString("..\\..\\escape.htm");
        QTest::newRow("line break") << QByteArray("two\nlines.htm") << false << QString("two\nlines.htm");
        QTest::newRow("carriage return") << QByteArray("cr\r.htm") << false << QString("cr\r.htm");
        // The lone byte E9 is no valid UTF-8, so the message shows U+FFFD in its place. This row
        // also checks the reason given, while the others stop after the name.
        QTest::newRow("line break in a folder name")
            << QByteArray("caf\xe9\nfolder") << true
            << QString("caf\uFFFD\nfolder\" cannot be uploaded: its name contains a line break");
    }
    void folderUploadRefusesUnsafeNames() {
        QFETCH(QByteArray, name);
        QFETCH(bool, folder);
        QFETCH(QString, shown);
        const QTemporaryDir local;
        // Declared after local, so it runs before the destructor of the temporary folder, which
        // works with QString paths and cannot name the entry that is not UTF-8.
        const auto removeNames = qScopeGuard([&] { RemoveNativeTree(local.path()); });
        // An acceptable file next to the bad one: if names were checked while uploading, this one
        // could already have gone up.
        QVERIFY(WritePatternFile(local.filePath("good.htm"), 10));
        const QByteArray path = QFile::encodeName(local.path()) + "/" + name;
        if (folder) {
            QCOMPARE(::mkdir(path.constData(), 0755), 0);
        } else {
            // The native calls take the name as bytes, where going through QString would alter it.
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "abc", 3), ssize_t(3));
            ::close(fd);
        }
        PyFtpServer server;
        QVERIFY(server.isRunning());
        GalleryRun upload = folderUploadRun(local.path(), "site/", "secret");
        auto state = runGallery(server.port());
        QVERIFY(!generate(*state, upload));
        QCOMPARE(state->messages.shown.size(), 1);
        QCOMPARE(state->messages.shown[0].Title, QString("Invalid File Name"));
        QVERIFY2(state->messages.shown[0].Text.startsWith("The file \"" + local.path() + "/" + shown),
                 qPrintable(state->messages.shown[0].Text));
        QVERIFY(treeOf(server.root()).isEmpty());
        // treeOf would not show an empty folder, so this separately proves that the refusal came
        // before the remote folder was made.
        QVERIFY(!QFileInfo::exists(server.root() + "/site"));
    }

    // Names that are not UTF-8 go up under the bytes the local file system holds, and
    // the server's tree is the local one byte for byte, names and contents; the texts
    // the user sees show them with replacement characters.
    void folderUploadSendsNamesByteForByte_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("pyftpdlib") << QString("pyftpdlib");
        QTest::newRow("vsftpd") << QString("vsftpd");
    }
    void folderUploadSendsNamesByteForByte() {
        QFETCH(QString, server);
        const QTemporaryDir base;
        const auto removeNames = qScopeGuard([&] { RemoveNativeTree(base.path()); });
        const QString local = base.filePath("tree");
        const QByteArray root = QFile::encodeName(local);
        QVERIFY(QDir().mkpath(local));
        // C4 is a capital A with umlaut in Latin-1. In UTF-8 it would need a continuation byte
        // after it, and the letter r is none, so the name is invalid there.
        QCOMPARE(::mkdir((root + "/\xc4rger").constData(), 0755), 0);
        QVERIFY(WriteNativeFile(root + "/caf\xe9.htm", "Latin-1 file name"));
        // E2 82 are the first two bytes of a three-byte UTF-8 sequence whose last byte is missing.
        QVERIFY(WriteNativeFile(root + "/cut\xe2\x82.txt", "cut multi-byte sequence"));
        QVERIFY(WriteNativeFile(root + "/plain.htm", "plain"));
        QVERIFY(WriteNativeFile(root + "/\xc4rger/inside.txt", "in a Latin-1 folder"));
        QVERIFY(WriteNativeFile(root + "/\xc4rger/.\xe9t\xe9", "hidden, Latin-1"));
        const QMap<QByteArray, QByteArray> expected = NativeTree(root);
        // Five files and one folder: NativeTree counts folders as well. This also proves that the
        // local file system accepted the names unchanged.
        QCOMPARE(expected.size(), 6);

        std::unique_ptr<PyFtpServer> pyftpd;
        std::unique_ptr<VsftpdServer> vsftpd;
        int port = 0;
        QString remoteRoot;
        GalleryRun upload = folderUploadRun(local, "site/", "secret");
        if (server == "pyftpdlib") {
            pyftpd = std::make_unique<PyFtpServer>();
            QVERIFY(pyftpd->isRunning());
            port = pyftpd->port();
            remoteRoot = pyftpd->root();
        } else {
            vsftpd = std::make_unique<VsftpdServer>();
            QVERIFY(vsftpd->isRunning());
            port = vsftpd->port();
            remoteRoot = vsftpd->uploadFolder();
            // The vsftpd row logs in anonymously and starts in pub, which is the folder
            // uploadFolder() points to, so site/ lies below remoteRoot in both rows.
            upload.UserName = "anonymous";
            upload.JumpTo = "pub";
        }
        auto state = runGallery(port);
        QVERIFY2(generate(*state, upload), qPrintable(state->messages.texts().join(" | ")));
        QVERIFY(state->messages.shown.isEmpty());
        // Keys and contents are bytes here, so a name that was converted on the way, even to
        // something that looks the same, makes the test fail.
        QCOMPARE(NativeTree(QFile::encodeName(remoteRoot) + "/site"), expected);
        // Units: 1 + 2 x 1 folder + 5 files.
        QCOMPARE(state->record.max, 8);
        QCOMPARE(state->record.progress, 8);

        const QString replacement(QChar::ReplacementCharacter);
        QVERIFY(
            state->record.texts2.contains("Uploading File \"" + local + "/caf" + replacement + ".htm\"..."));
        QVERIFY(state->record.texts2.contains("Creating Directory \"site/" + replacement + "rger\"..."));
        const QByteArray log = ReadWholeFile(TestEnv::appHome() + "/ftplog.txt");
        // A single raw byte from one of the names would make the whole log invalid as UTF-8.
        QVERIFY(QUtf8StringView(log).isValidUtf8());
        const QString logText = QString::fromUtf8(log);
        QVERIFY2(logText.contains("Copying file " + local + "/" + replacement + "rger/inside.txt to site/" +
                                  replacement + "rger/inside.txt"),
                 qPrintable(logText.right(3000)));
    }

    void folderUploadCancelShowsTheNoticeOnce() {
        const QString local = work.filePath("cancel");
        QVERIFY(QDir().mkpath(local + "/one/two"));
        QVERIFY(WritePatternFile(local + "/one/two/deep.bin", 10, 1));
        QVERIFY(WritePatternFile(local + "/one/two/deeper.bin", 10, 2));
        QVERIFY(WritePatternFile(local + "/top.bin", 10, 3));
        PyFtpServer server;
        QVERIFY(server.isRunning());
        GalleryRun upload = folderUploadRun(local, "site/", "secret");
        auto state = runGallery(server.port());
        // The cancel comes two folders down, so the run has to back out through several levels,
        // and the notice must still appear once rather than once per level.
        state->cancelAtText = "Creating Directory \"site/one/two\"...";
        QVERIFY(!generate(*state, upload));
        QCOMPARE(state->messages.texts().count("The User has cancelled Upload of the Gallery"), 1);
        QVERIFY(state->cancel.CancelRequested);
        // Both files lie in the folder being created at the time of the cancel, so neither may be
        // sent.
        QVERIFY(!QFileInfo::exists(server.root() + "/site/one/two/deep.bin"));
        QVERIFY(!QFileInfo::exists(server.root() + "/site/one/two/deeper.bin"));
    }

    void folderUploadMissingLocalFolder() {
        PyFtpServer server;
        QVERIFY(server.isRunning());
        GalleryRun upload = folderUploadRun(work.filePath("no-such-folder"), "site/", "secret");
        auto state = runGallery(server.port());
        // The run must fail, and the check below shows that the remote folder stays behind rather
        // than being removed again.
        QVERIFY(!generate(*state, upload));
        // The remote folder is made before the local one is found missing.
        QVERIFY(QFileInfo(server.root() + "/site").isDir());
    }

    void qmtoolKeepsThePasswordOut_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted password") << QString("Tool Secret 1") << true;
        QTest::newRow("refused password") << QString("Tool Secret 2") << false;
    }
    void qmtoolKeepsThePasswordOut() {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        if (!QFileInfo(qmtoolPath()).isExecutable())
            QSKIP("qmtool is not built");
        // Both data rows share this folder. That works because mkpath also succeeds when the
        // folder already exists.
        const QString local = work.filePath("tool-tree");
        QVERIFY(QDir().mkpath(local + "/sub"));
        QVERIFY(WritePatternFile(local + "/sub/a.bin", 3000));
        PyFtpServer::Options options;
        options.Password = "Tool Secret 1";
        PyFtpServer server(options);
        QVERIFY(server.isRunning());
        // A home of its own for the tool, so the log found there and the search for the password
        // concern this one process.
        const QTemporaryDir home;
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUILLOMAR_HOME", home.path());
        tool.setProcessEnvironment(environment);
        tool.start(qmtoolPath(), {"upload-folder", local, "--server", "127.0.0.1", "--user", "tester",
                                  "--folder", "up", "--port", QString::number(server.port())});
        QVERIFY(tool.waitForStarted(5000));
        // The password goes in as one line on standard input and is absent from the arguments.
        // Closing the channel afterwards gives the tool an end of file.
        tool.write((password + "\n").toUtf8());
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(30000));
        const QByteArray output = tool.readAllStandardOutput() + tool.readAllStandardError();
        // The exit code is 0 after an upload and 1 after a refused login; in the second case the
        // uploaded copy must not match the local file.
        QCOMPARE(tool.exitCode(), accepted ? 0 : 1);
        QCOMPARE(ReadWholeFile(server.root() + "/up/sub/a.bin") == ReadWholeFile(local + "/sub/a.bin"),
                 accepted);
        if (!accepted)
            QVERIFY(output.contains("Invalid User ID or Password."));
        QVERIFY(!output.contains(password.toUtf8()));
        // Without this check the search below would also pass if the tool had written nothing to
        // its home.
        QVERIFY(QFileInfo::exists(home.path() + "/ftplog.txt"));
        QVERIFY(filesContaining(home.path(), password.toUtf8()).isEmpty());
    }

    // Typed at a terminal, the password is asked for on standard error and not
    // echoed; the terminal gets its echo back afterwards.
    void qmtoolReadsThePasswordFromATerminalWithoutEcho() {
        if (!QFileInfo(qmtoolPath()).isExecutable())
            QSKIP("qmtool is not built");
        const QString password = "Tool Secret 3";
        const QString local = work.filePath("tty-tree");
        QVERIFY(QDir().mkpath(local));
        QVERIFY(WritePatternFile(local + "/a.bin", 2000));
        PyFtpServer::Options options;
        options.Password = password;
        PyFtpServer server(options);
        QVERIFY(server.isRunning());
        int master = -1, terminal = -1;
        // The test types on master, and terminal is the side the tool sees as its keyboard.
        // Keeping terminal open here lets its settings be read after the tool has ended.
        QVERIFY(::openpty(&master, &terminal, nullptr, nullptr, nullptr) == 0);
        const auto closeBoth = qScopeGuard([&] {
            ::close(master);
            ::close(terminal);
        });
        // Without O_NONBLOCK the read near the end would wait forever in the good case, where no
        // echo arrives.
        QVERIFY(::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK) == 0);
        const QTemporaryDir home;
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUILLOMAR_HOME", home.path());
        tool.setProcessEnvironment(environment);
        // Runs in the child just before the tool is executed and puts the terminal in place of the
        // standard input pipe. Standard output and standard error remain pipes that QProcess
        // reads.
        tool.setChildProcessModifier([terminal] { ::dup2(terminal, STDIN_FILENO); });
        tool.start(qmtoolPath(), {"upload-folder", local, "--server", "127.0.0.1", "--user", "tester",
                                  "--folder", "tty", "--port", QString::number(server.port())});
        QVERIFY(tool.waitForStarted(5000));
        QByteArray err;
        QElapsedTimer clock;
        clock.start();
        // Waits in slices of 100 ms because waitForReadyRead watches standard output by default
        // while the prompt arrives on standard error. Typing before the prompt could reach the
        // terminal while its echo is still on.
        while (!err.contains("Password: ") && clock.elapsed() < 10000) {
            tool.waitForReadyRead(100);
            err += tool.readAllStandardError();
        }
        QVERIFY2(err.contains("Password: "), err.constData());
        // The line break ends the input line, as the Enter key would.
        const QByteArray typed = (password + "\n").toUtf8();
        QCOMPARE(::write(master, typed.constData(), size_t(typed.size())), ssize_t(typed.size()));
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        char echoed[256];
        const ssize_t count = ::read(master, echoed, sizeof echoed);
        // A result of -1 means that nothing was waiting to be read. Even an echoed line break
        // would make the count positive and fail the test; the bytes read become the failure text.
        QVERIFY2(count <= 0, QByteArray(echoed, int(qMax<ssize_t>(count, 0))).constData());
        const QByteArray out = tool.readAllStandardOutput();
        QVERIFY(!out.contains("Password"));
        QVERIFY(out.contains("Upload completed"));
        QVERIFY(ReadWholeFile(server.root() + "/tty/a.bin") == ReadWholeFile(local + "/a.bin"));
        // The settings belong to the terminal and not to the process, so an echo left switched off
        // by the tool would still be visible here.
        termios settings{};
        QVERIFY(::tcgetattr(terminal, &settings) == 0);
        QVERIFY(settings.c_lflag & ECHO);
    }

    // Lets a script run the tool in a network namespace of its own, where port 21 cannot clash
    // with a service on the machine. It needs root and is skipped otherwise.
    void publishOnPort21InAPrivateNetwork() {
        if (!QFileInfo(qmtoolPath()).isExecutable())
            QSKIP("qmtool is not built");
        if (geteuid() != 0 || QStandardPaths::findExecutable("unshare").isEmpty())
            QSKIP("a private network namespace needs root and unshare");
        const QString folder = work.filePath("port21");
        QVERIFY(QDir().mkpath(folder));
        const QString project = folder + "/gallery.qmp";
        // The tool works from a project file, so the template's project and image list are written
        // out first; their source pictures are still in the work folder.
        QVERIFY(WriteProjectFile(project, galleryTemplate.Project, galleryTemplate.Images));
        const QString password = "Port 21 secret";
        QProcess run;
        // Merging both channels gives one output in order, which becomes the failure text below.
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start("unshare",
                  {"-n", QStringLiteral(QM_SOURCE_DIR) + "/tests/publish/servers/publish_port21.sh",
                   qmtoolPath(), project, folder, password});
        QVERIFY(run.waitForFinished(60000));
        const QByteArray output = run.readAll();
        // The exit code means something only after a normal exit, so the exit status is checked
        // first.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
        // The published index proves that the upload took place, so the password searches below
        // look at the traces of a complete run.
        QVERIFY(QFileInfo::exists(folder + "/root/www/gallery/index.htm"));
        QVERIFY(!ReadWholeFile(folder + "/publish.out").contains(password.toUtf8()));
        QVERIFY(filesContaining(folder + "/home", password.toUtf8()).isEmpty());
    }
};

// Creates a QCoreApplication, so the tests need no display. The moc file has to be included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPublishRun)
#include "tst_publishrun.moc"
