/*
 * Runs Create Gallery from the real dialog to the finished files, once into a local folder and
 * twice against an FTP server on this machine. The pictures and the project are made once and
 * shared, while init resets messages, preferences and the server profile before each test. A test
 * hands runGallery a function that fills the dialog; the driver shows the dialog through
 * ScriptedCreateDialog, reads the answers and carries out the chosen action. Afterwards the test
 * compares the files, the answers and the stored settings.
 */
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
#include "builder/gallerydriver.h"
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
    bool runGallery(frmCreateGallery& dialog, const std::function<void(frmCreateGallery&)>& fill, int port);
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
    CreateDialogAnswers answers; // as the driver read them
};

namespace {

// checkNoPasswordStored searches files for this text too, so it should be a word that does not
// occur in them for another reason.
const QString Password = "secret"; // the test server's password for "tester"

// Shows the real dialog without a nested event loop: the script plays the user, then
// Apply; the driver reads the dialog's answers.
class ScriptedCreateDialog : public CreateDialogService {
public:
    // Keeps only a reference to the dialog, which therefore has to outlive this object; the fill
    // function is held by value.
    ScriptedCreateDialog(frmCreateGallery& dialog, std::function<void(frmCreateGallery&)> fill)
        : m_dialog(dialog), m_fill(std::move(fill)) {}
    CreateDialogAnswers showCreateDialog() override {
        m_dialog.show();
        m_fill(m_dialog);
        // Apply comes before the answers are read, since it completes what was typed:
        // "/local/site" is answered as "/local/site/index.htm".
        m_dialog.OKButton_Click();
        return m_dialog.answers();
    }

private:
    frmCreateGallery& m_dialog;
    std::function<void(frmCreateGallery&)> m_fill;
};

// Stands in for the main window, which these tests do not create, so status, cursor and sound
// calls have no effect.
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
        // Gives widths of 96, 112 and 128, so the three pictures differ.
        options.width = 80 + 16 * i;
        QVERIFY(FixtureJpeg::write(path, options));
        // The position is i - 1 because the list counts from 0 while the file names count from 1.
        QVERIFY(AddImageEntry(images, i - 1, path, QString("picture%1").arg(i), "", "").Added);
    }
    SetProjectDefaults(project, state);
    // Runs after the defaults, as it only has to fill what they left empty.
    FillEmptySettingsWithDefaults(project, state);
}

void tst_CreateE2E::init() {
    messages = FakeMessageService();
    // Without this, the server profile written by one upload test would still be there for the
    // next test.
    QFile::remove(GetPubFilePath());
    preferences = Preferences();
    preferences.CreateFolder = scratch.path() + "/local/";
    preferences.TempFolderLocation = scratch.path() + "/temp";
}

// Create Gallery as the menu command runs it: the driver shows the dialog, which
// the script fills as a user would before Apply, and runs the chosen action.
bool tst_CreateE2E::runGallery(frmCreateGallery& dialog, const std::function<void(frmCreateGallery&)>& fill,
                               int port) {
    // The dialog script, the main window and the session are handed over by address. They are
    // declared before the driver, so they are destroyed after it.
    ScriptedCreateDialog scripted(dialog, fill);
    QuietMainWindow mainWindow;
    // The port is given here because the stored profile has no entry for it; createLocally uploads
    // nothing and passes 0.
    FtpPublishSession session(port);
    GalleryDriverServices services;
    services.messages = &messages;
    services.mainWindow = &mainWindow;
    services.createDialog = &scripted;
    services.createProgress = [this] { return std::make_unique<MemoryProgressWindow>(messages); };
    // Hands out the same session each time and keeps ownership here.
    services.publishSession = [&session] { return &session; };
    services.jobs = 1;
    GalleryDriver driver(project, state, images, preferences, services);
    driver.CreateGallery(0, 0);
    answers = dialog.answers();
    return driver.lastRunSucceeded();
}

// Has to run before the dialog is created, so that the dialog finds the server. The file is
// flushed and closed when this function returns.
void tst_CreateE2E::writeProfile() {
    QFile file(GetPubFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[PUBLISH]\r\nServerCount=\"1\"\r\nPreferredServer=\"1\"\r\nServerName1=\"Test\"\r\n"
               "ServerURL1=\"127.0.0.1\"\r\nUserName1=\"tester\"\r\nIndexFile1=\"site/gallery/index.htm\"\r\n"
               "TimeOut1=\"0\"\r\nJumpTo1=\"\"\r\n");
}

// Paths are relative and sorted because the iterator promises no order; this makes the lists of
// two different folders directly comparable. Empty folders do not appear in them.
QStringList tst_CreateE2E::filesBelow(const QString& folder) const {
    QStringList found;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

void tst_CreateE2E::checkNoPasswordStored() {
    // The preferences are written first, so a password that had slipped into them would be found
    // by the search below.
    QVERIFY(WritePreferences(preferences, GetIniFilePath()));
    for (QDirIterator it(GetAppPath(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(Password.toUtf8()), qPrintable(file.fileName()));
    }
}

void tst_CreateE2E::createLocally() {
    frmCreateGallery dialog(preferences, messages, files);
    // Only a folder is typed, so the index file name has to be added on the way.
    const bool ok = runGallery(
        dialog, [&](frmCreateGallery& d) { d.textCreateFilePath->setText(scratch.path() + "/local/site"); },
        0);
    // value(0) gives an empty message when none was shown, so building the text cannot fail on an
    // empty list.
    QVERIFY2(ok, qPrintable(messages.shown.value(0).text));
    QVERIFY(!answers.Cancelled);
    QCOMPARE(answers.CreateFilePath, scratch.path() + "/local/site/index.htm");

    const QString site = scratch.path() + "/local/site/";
    QVERIFY(QFileInfo(site + "index.htm").isFile());
    // 3 pictures with one thumbnail each make 6 files.
    QCOMPARE(filesBelow(site).filter(QRegularExpression("\\.jpg$")).size(), 6); // images and thumbnails
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
    // The driver keeps the chosen place for the next show.
    QCOMPARE(preferences.CreateFolder, site);
    QCOMPARE(preferences.GalleryIndexFileName, QString("index.htm"));
    dialog.show();
    QCOMPARE(dialog.textCreateFilePath->text(), site + "index.htm");
}

void tst_CreateE2E::publishToServer() {
    PyFtpServer server;
    if (!server.isRunning())
        QSKIP("the pyftpdlib test server does not start here");
    writeProfile();

    frmCreateGallery dialog(preferences, messages, files);
    QString destination;
    const bool ok = runGallery(
        dialog,
        [&](frmCreateGallery& d) {
            // Read before the script changes anything, so it shows what the dialog made of the
            // profile: the server address joined with the index file path.
            destination = d.textPublishDestination->text();
            // The option is chosen before typing because keyClicks sends real key events, which
            // need a field that accepts input.
            d.SetOption(UploadGallery);
            QTest::keyClicks(d.textPublishPassword, Password);
        },
        server.port());
    QVERIFY2(ok, qPrintable(messages.shown.value(0).text));
    QCOMPARE(destination, QString("127.0.0.1/site/gallery/index.htm"));
    QCOMPARE(answers.Mode, int(UploadGallery));
    QCOMPARE(answers.Password, Password);

    const QString remote = server.root() + "/site/gallery/";
    QVERIFY(QFileInfo(remote + "index.htm").isFile());
    QCOMPARE(filesBelow(remote).filter(QRegularExpression("\\.jpg$")).size(), 6);
    // The log lies below the application folder, so the password search that follows reads it as
    // well.
    QVERIFY(QFileInfo(GetAppPath() + "/ftplog.txt").isFile());
    checkNoPasswordStored();
}

void tst_CreateE2E::uploadFolderToServer() {
    PyFtpServer server;
    if (!server.isRunning())
        QSKIP("the pyftpdlib test server does not start here");
    writeProfile();
    const QString source = scratch.path() + "/tree";
    // The tree covers a file at the top, an empty file and a large one two folders down, so
    // folders must be created on the server and a file of 0 bytes must arrive too.
    QVERIFY(QDir().mkpath(source + "/sub/deeper"));
    QVERIFY(WritePatternFile(source + "/top.txt", 1000));
    QVERIFY(WritePatternFile(source + "/sub/empty.bin", 0));
    QVERIFY(WritePatternFile(source + "/sub/deeper/big.bin", 300000, 7));

    frmCreateGallery dialog(preferences, messages, files);
    const bool ok = runGallery(
        dialog,
        [&](frmCreateGallery& d) {
            d.SetOption(UploadFolder);
            d.textUploadSourceFolder->setText(source);
            QTest::keyClicks(d.textUploadPassword, Password);
        },
        server.port());
    QVERIFY2(ok, qPrintable(messages.shown.value(0).text));
    // The folder was typed without a slash at the end and is answered with one.
    QCOMPARE(answers.UploadSourceFolder, source + "/");

    const QString remote = server.root() + "/site/gallery/";
    // The tree lands in the folder of the profile's index file. Equal lists mean that nothing is
    // missing and nothing was added.
    QCOMPARE(filesBelow(remote), filesBelow(source));
    // Names alone would not show a cut or altered transfer, so the largest file is compared byte
    // by byte.
    QCOMPARE(ReadWholeFile(remote + "sub/deeper/big.bin"), ReadWholeFile(source + "/sub/deeper/big.bin"));
    checkNoPasswordStored();
}

QTEST_MAIN(tst_CreateE2E)
#include "tst_createe2e.moc"
