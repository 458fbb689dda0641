#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "builder/cancelcontroller.h"
#include "builder/ftppublishsession.h"
#include "builder/generator.h"
#include "builder/mainwindowstate.h"
#include "builder/memoryprogress.h"
#include "fixturejpeg.h"
#include "helper_fakeservices.h"
#include "project/emptysettings.h"
#include "project/fileutils.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/preferences.h"
#include "project/projectstate.h"
#include "project/tempfolder.h"
#include "publish/remotepath.h"
#include "testenv.h"
#include "ui/dialogs/frmcreate.h"

// The FTP test server lives with the FTP client's tests.
#include "../publish/helper_ftpserver.cpp"

class tst_CreateE2E : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void createLocally();
    void publishToServer();
    void uploadFolderToServer();

private:
    bool runGallery(const CreateDialogAnswers& answers, int port);
    void writeProfile();
    QStringList filesBelow(const QString& folder) const;
    void checkNoPasswordStored();

    QTemporaryDir scratch;
    Preferences preferences;
    FakeMessageService messages;
    FakeFileDialogService files;
    GalleryProject project;
    ProjectState state;
    ImageList images;
};

namespace {

const QString Password = "secret"; // the test server's password for "tester"

class QuietMainWindow : public MainWindowState {
public:
    void setStatusText(const QString&) override {}
    void setWindowEnabled(bool) override {}
    void setBusyCursor(bool) override {}
    void beep(BeepSound) override {}
};

} // namespace

void tst_CreateE2E::initTestCase() {
    TestEnv::isolate();
    QVERIFY(scratch.isValid());
    QVERIFY(QDir().mkpath(scratch.path() + "/sources"));
    for (int i = 1; i <= 3; ++i) {
        const QString path = scratch.path() + QString("/sources/picture%1.jpg").arg(i);
        FixtureJpeg::Options options;
        options.width = 80 + 16 * i;
        QVERIFY(FixtureJpeg::write(path, options));
        QVERIFY(AddImageEntry(images, i - 1, path, QString("picture%1").arg(i), "", "").Added);
    }
    SetProjectDefaults(project, state);
    FillEmptySettingsWithDefaults(project, state);
}

void tst_CreateE2E::init() {
    messages = FakeMessageService();
    QFile::remove(GetPubFilePath());
    preferences = Preferences();
    preferences.CreateFolder = scratch.path() + "/local/";
    preferences.TempFolderLocation = scratch.path() + "/temp";
}

// The driver's arguments, taken from the dialog's answers by the run's mode.
bool tst_CreateE2E::runGallery(const CreateDialogAnswers& answers, int port) {
    GalleryRun run;
    run.Project = project;
    run.Images = images.entries();
    run.CreateImages = answers.CreateImages;
    run.CreateThumbnails = answers.CreateThumbnails;
    run.CreateHTMLFiles = answers.CreateHTMLFiles;
    run.Overwrite = answers.Overwrite;
    QString indexPath = answers.IndexPath;
    if (!indexPath.isEmpty() && !indexPath.endsWith('/') && !indexPath.endsWith('\\'))
        indexPath += '/';
    CreatePath(TempGalleryFolder(preferences.TempFolderLocation));
    if (answers.Mode == CreateGallery) {
        run.Mode = GalleryMode::Create;
        run.TargetFolder = GetFolderPart(answers.CreateFilePath);
        run.IndexFileName = GetFileNamePart(answers.CreateFilePath);
    } else {
        run.ServerURL = answers.ServerURL;
        run.UserName = answers.UserName;
        run.Password = answers.Password;
        run.JumpTo = answers.JumpTo;
        if (answers.Mode == UploadGallery) {
            run.Mode = GalleryMode::Publish;
            run.RemoteFolder = GetRemoteFolder(indexPath + answers.IndexFile);
            run.RemoteIndexFileName = GetRemoteFileName(indexPath + answers.IndexFile);
            run.TargetFolder = TempGalleryFolder(preferences.TempFolderLocation);
            run.IndexFileName = run.RemoteIndexFileName;
        } else {
            run.Mode = GalleryMode::UploadFolder;
            run.TargetFolder = GetFolderPart(answers.UploadSourceFolder);
            run.RemoteFolder = GetRemoteFolder(indexPath);
        }
    }

    QuietMainWindow mainWindow;
    CancelController cancel(messages);
    FtpPublishSession session(port);
    GeneratorServices services;
    services.createProgress = [this] { return std::make_unique<MemoryProgressWindow>(messages); };
    services.messages = &messages;
    services.mainWindow = &mainWindow;
    services.cancel = &cancel;
    services.publish = run.Mode == GalleryMode::Create ? nullptr : &session;
    services.tempFolderLocation = preferences.TempFolderLocation;
    services.jobs = 1;
    return GenerateGallery(run, services);
}

void tst_CreateE2E::writeProfile() {
    QFile file(GetPubFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[PUBLISH]\r\nServerCount=\"1\"\r\nPreferredServer=\"1\"\r\nServerName1=\"Test\"\r\n"
               "ServerURL1=\"127.0.0.1\"\r\nUserName1=\"tester\"\r\nIndexFile1=\"site/gallery/index.htm\"\r\n"
               "TimeOut1=\"0\"\r\nJumpTo1=\"\"\r\n");
}

QStringList tst_CreateE2E::filesBelow(const QString& folder) const {
    QStringList found;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

void tst_CreateE2E::checkNoPasswordStored() {
    QVERIFY(WritePreferences(preferences, GetIniFilePath()));
    for (QDirIterator it(GetAppPath(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(Password.toUtf8()), qPrintable(file.fileName()));
    }
}

void tst_CreateE2E::createLocally() {
    frmCreateGallery dialog(preferences, messages, files);
    dialog.show();
    dialog.textCreateFilePath->setText(scratch.path() + "/local/site");
    dialog.OKButton_Click();
    const CreateDialogAnswers answers = dialog.answers();
    QVERIFY(!answers.Cancelled);
    QCOMPARE(answers.CreateFilePath, scratch.path() + "/local/site/index.htm");

    QVERIFY(runGallery(answers, 0));
    const QString site = scratch.path() + "/local/site/";
    QVERIFY(QFileInfo(site + "index.htm").isFile());
    const QStringList produced = filesBelow(site);
    QCOMPARE(produced.filter(QRegularExpression("\\.jpg$")).size(), 6); // images and thumbnails
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
}

void tst_CreateE2E::publishToServer() {
    PyFtpServer server;
    if (!server.isRunning())
        QSKIP("the pyftpdlib test server does not start here");
    writeProfile();

    frmCreateGallery dialog(preferences, messages, files);
    dialog.show();
    QCOMPARE(dialog.textPublishDestination->text(), QString("127.0.0.1/site/gallery/index.htm"));
    dialog.SetOption(UploadGallery);
    QTest::keyClicks(dialog.textPublishPassword, Password);
    dialog.OKButton_Click();
    const CreateDialogAnswers answers = dialog.answers();
    QVERIFY(!answers.Cancelled);
    QCOMPARE(answers.Password, Password);

    QVERIFY2(runGallery(answers, server.port()), qPrintable(messages.shown.value(0).text));
    const QString remote = server.root() + "/site/gallery/";
    QVERIFY(QFileInfo(remote + "index.htm").isFile());
    QCOMPARE(filesBelow(remote).filter(QRegularExpression("\\.jpg$")).size(), 6);
    QVERIFY(QFileInfo(GetAppPath() + "/ftplog.txt").isFile());
    checkNoPasswordStored();
}

void tst_CreateE2E::uploadFolderToServer() {
    PyFtpServer server;
    if (!server.isRunning())
        QSKIP("the pyftpdlib test server does not start here");
    writeProfile();
    const QString source = scratch.path() + "/tree";
    QVERIFY(QDir().mkpath(source + "/sub/deeper"));
    QVERIFY(WritePatternFile(source + "/top.txt", 1000));
    QVERIFY(WritePatternFile(source + "/sub/empty.bin", 0));
    QVERIFY(WritePatternFile(source + "/sub/deeper/big.bin", 300000, 7));

    frmCreateGallery dialog(preferences, messages, files);
    dialog.show();
    dialog.SetOption(UploadFolder);
    dialog.textUploadSourceFolder->setText(source);
    QTest::keyClicks(dialog.textUploadPassword, Password);
    dialog.OKButton_Click();
    const CreateDialogAnswers answers = dialog.answers();
    QVERIFY(!answers.Cancelled);
    QCOMPARE(answers.UploadSourceFolder, source + "/");

    QVERIFY2(runGallery(answers, server.port()), qPrintable(messages.shown.value(0).text));
    const QString remote = server.root() + "/site/gallery/";
    QCOMPARE(filesBelow(remote), filesBelow(source));
    QCOMPARE(ReadWholeFile(remote + "sub/deeper/big.bin"), ReadWholeFile(source + "/sub/deeper/big.bin"));
    checkNoPasswordStored();
}

QTEST_MAIN(tst_CreateE2E)
#include "tst_createe2e.moc"
