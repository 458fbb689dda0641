/*
 * Creates galleries from end to end through the real create dialog and checks the resulting files,
 * in a local folder or on an FTP test server. The first three tests run GalleryDriver directly
 * with a scripted dialog service; the other two run the command of a whole frmMain and answer its
 * modal dialog from a timer. initTestCase writes three source pictures for all of them, and init
 * resets the preferences, messages and publish profile before each test. The tests that log in to
 * the server also check that the password ends up in no file below the application's folder.
 */
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
#include "quietmainwindow.h"
#include "testenv.h"
#include "ui/dialogs/frmcreate.h"
#include "ui/main/frmmain.h"
#include "ui/progress/frmprogress.h"

#include <unistd.h>

// The FTP test server lives with the FTP client's tests.
#include "../../publish/helper_ftpserver.cpp"

class tst_CreateE2E : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void createLocally();
    void publishToServer();
    void uploadFolderToServer();
    void mainWindowCreatesLocally();
    void mainWindowPublishesAndUploadsOnPort21();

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

const QString Password = "secret"; // the test server's password for "tester"

// Shows the real dialog without a nested event loop: the script plays the user, then
// Apply; the driver reads the dialog's answers.
class ScriptedCreateDialog : public CreateDialogService {
public:
    ScriptedCreateDialog(frmCreateGallery& dialog, std::function<void(frmCreateGallery&)> fill)
        : m_dialog(dialog), m_fill(std::move(fill)) {}
    // The fill function runs between show and Apply, so it can read what the dialog proposes as
    // well as change it; publishToServer picks up the proposed destination this way.
    CreateDialogAnswers showCreateDialog() override {
        m_dialog.show();
        m_fill(m_dialog);
        m_dialog.OKButton_Click();
        return m_dialog.answers();
    }

private:
    // Not owned: the test keeps the dialog, and createLocally shows it again after the run.
    frmCreateGallery& m_dialog;
    std::function<void(frmCreateGallery&)> m_fill;
};

} // namespace

void tst_CreateE2E::initTestCase() {
    TestEnv::isolate();
    QVERIFY(scratch.isValid());
    QVERIFY(QDir().mkpath(scratch.path() + "/sources"));
    for (int i = 1; i <= 3; ++i) {
        const QString path = scratch.path() + QString("/sources/picture%1.jpg").arg(i);
        FixtureJpeg::Options options;
        // Gives widths of 96, 112 and 128 pixels, so the three pictures differ in size.
        options.width = 80 + 16 * i;
        QVERIFY(FixtureJpeg::write(path, options));
        // Files and names count from 1 but list rows from 0, so picture1 goes to row 0 and each
        // entry is added at the end.
        QVERIFY(AddImageEntry(images, i - 1, path, QString("picture%1").arg(i), "", "").Added);
    }
    SetProjectDefaults(project, state);
    FillEmptySettingsWithDefaults(project, state);
}

void tst_CreateE2E::init() {
    // Messages left over from an earlier test would fail the checks that none was shown.
    messages = FakeMessageService();
    // Drops a profile left by an earlier test; a test that needs the server entry calls
    // writeProfile after this.
    QFile::remove(GetPubFilePath());
    preferences = Preferences();
    preferences.CreateFolder = scratch.path() + "/local/";
    preferences.TempFolderLocation = scratch.path() + "/temp";
}

// Create Gallery as the menu command runs it: the driver shows the dialog, which
// the script fills as a user would before Apply, and runs the chosen action.
bool tst_CreateE2E::runGallery(frmCreateGallery& dialog, const std::function<void(frmCreateGallery&)>& fill,
                               int port) {
    ScriptedCreateDialog scripted(dialog, fill);
    QuietMainWindow mainWindow;
    FtpPublishSession session(port);
    // The services hold plain pointers to the locals above, and the driver is declared after all
    // of them, so it is gone before they are.
    GalleryDriverServices services;
    services.messages = &messages;
    services.mainWindow = &mainWindow;
    services.createDialog = &scripted;
    services.createProgress = [this] { return std::make_unique<MemoryProgressWindow>(messages); };
    services.publishSession = [&session] { return &session; };
    services.jobs = 1;
    GalleryDriver driver(project, state, images, preferences, services);
    driver.CreateGallery(0, 0);
    // Fetched again once the run is over, so the test can check the answers after the scripted
    // service has gone.
    answers = dialog.answers();
    return driver.lastRunSucceeded();
}

void tst_CreateE2E::writeProfile() {
    QFile file(GetPubFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The profile holds no password, so each test has to type it into the dialog. The folder part
    // of IndexFile1, site/gallery, is where the tests look for the uploaded files below the
    // server's root.
    file.write("[PUBLISH]\r\nServerCount=\"1\"\r\nPreferredServer=\"1\"\r\nServerName1=\"Test\"\r\n"
               "ServerURL1=\"127.0.0.1\"\r\nUserName1=\"tester\"\r\nIndexFile1=\"site/gallery/index.htm\"\r\n"
               "TimeOut1=\"0\"\r\nJumpTo1=\"\"\r\n");
}

// Paths are relative to the folder so that two trees can be compared directly, and sorted because
// QDirIterator promises no order. Folders are not listed, so an empty one leaves no trace in the
// result.
QStringList tst_CreateE2E::filesBelow(const QString& folder) const {
    QStringList found;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

void tst_CreateE2E::checkNoPasswordStored() {
    // Written first, so that the search below also reads the preferences as the run left them.
    QVERIFY(WritePreferences(preferences, GetIniFilePath()));
    for (QDirIterator it(GetAppPath(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        // A failed check returns only from this helper, but the running test is still recorded as
        // failed.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(Password.toUtf8()), qPrintable(file.fileName()));
    }
}

void tst_CreateE2E::createLocally() {
    frmCreateGallery dialog(preferences, messages, files);
    const bool ok = runGallery(
        dialog, [&](frmCreateGallery& d) { d.textCreateFilePath->setText(scratch.path() + "/local/site"); },
        0);
    // value(0) gives a default entry when the list is empty, so the failure text can be built even
    // if no message was shown.
    QVERIFY2(ok, qPrintable(messages.shown.value(0).text));
    QVERIFY(!answers.Cancelled);
    // The text set in the field ended with the folder name, and the answer has index.htm added to
    // it.
    QCOMPARE(answers.CreateFilePath, scratch.path() + "/local/site/index.htm");

    const QString site = scratch.path() + "/local/site/";
    QVERIFY(QFileInfo(site + "index.htm").isFile());
    QCOMPARE(filesBelow(site).filter(QRegularExpression("\\.jpg$")).size(), 6); // images and thumbnails
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).text));
    // The driver keeps the chosen place for the next show.
    QCOMPARE(preferences.CreateFolder, site);
    QCOMPARE(preferences.GalleryIndexFileName, QString("index.htm"));
    dialog.show();
    // The folder and the file name were stored as two preferences; the dialog joins them again
    // into one path.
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
            // Read before anything is changed, so it is the dialog's own proposal, and kept
            // outside the function to be compared after the run.
            destination = d.textPublishDestination->text();
            d.SetOption(CreateGalleryOption::UploadGallery);
            QTest::keyClicks(d.textPublishPassword, Password);
        },
        server.port());
    QVERIFY2(ok, qPrintable(messages.shown.value(0).text));
    // This is ServerURL1 and IndexFile1 of the profile, joined by a slash.
    QCOMPARE(destination, QString("127.0.0.1/site/gallery/index.htm"));
    QCOMPARE(answers.Mode, CreateGalleryOption::UploadGallery);
    QCOMPARE(answers.Password, Password);

    const QString remote = server.root() + "/site/gallery/";
    QVERIFY(QFileInfo(remote + "index.htm").isFile());
    QCOMPARE(filesBelow(remote).filter(QRegularExpression("\\.jpg$")).size(), 6);
    // The log lies in the application's folder, so the password search that follows covers it too.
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
    // One file lies at the top, an empty one in a subfolder and a large one two folders down, so
    // the upload has to keep the folder structure and must not drop a file without content.
    QVERIFY(WritePatternFile(source + "/top.txt", 1000));
    QVERIFY(WritePatternFile(source + "/sub/empty.bin", 0));
    QVERIFY(WritePatternFile(source + "/sub/deeper/big.bin", 300000, 7));

    frmCreateGallery dialog(preferences, messages, files);
    const bool ok = runGallery(
        dialog,
        [&](frmCreateGallery& d) {
            d.SetOption(CreateGalleryOption::UploadFolder);
            d.textUploadSourceFolder->setText(source);
            QTest::keyClicks(d.textUploadPassword, Password);
        },
        server.port());
    QVERIFY2(ok, qPrintable(messages.shown.value(0).text));
    QCOMPARE(answers.UploadSourceFolder, source + "/");

    const QString remote = server.root() + "/site/gallery/";
    // Comparing the two lists finds missing files as well as extra ones; the contents are compared
    // for the largest file only.
    QCOMPARE(filesBelow(remote), filesBelow(source));
    QCOMPARE(ReadWholeFile(remote + "sub/deeper/big.bin"), ReadWholeFile(source + "/sub/deeper/big.bin"));
    checkNoPasswordStored();
}

namespace {

// Answers the create dialog once the command has shown it, as a user would; a
// progress window left open by a failed run is closed so the test cannot hang.
// Keep the returned timer while the command runs.
std::unique_ptr<QTimer> answerCreateDialog(std::function<void(frmCreateGallery&)> fill) {
    auto poll = std::make_unique<QTimer>();
    // The timer is also the connection's context, so destroying the returned pointer ends the
    // polling. The lambda owns fill and is mutable because it empties it after use.
    QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [fill = std::move(fill)]() mutable {
        // This comes before the check for the dialog, so progress windows are still looked after
        // once the answer has been given.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<frmProgress*>(top);
                progress && progress->isVisible() && progress->CancelButton->text() == "&Close")
                progress->CancelButton->click();
        auto* dialog = qobject_cast<frmCreateGallery*>(QApplication::activeModalWidget());
        if (!dialog || !fill)
            return;
        // Taken out before the call, so later ticks find fill empty and return. One timer
        // therefore answers at most one dialog, and a second command needs a new timer.
        auto answer = std::exchange(fill, nullptr);
        answer(*dialog);
        // An answer that clicks Cancel has already closed the dialog; OK is clicked only if it is
        // still open.
        if (dialog->isVisible())
            dialog->OKButton->click();
    });
    poll->start(20);
    return poll;
}

// The window has an image list of its own, so the three pictures from initTestCase are entered
// again here, under the same file names. Callers declare the fakes before the window, so that they
// outlive it.
std::unique_ptr<frmMain> startMainWindow(const FakeServices& fakes, const QString& sources) {
    auto window = std::make_unique<frmMain>(fakes.services());
    window->Form_Load(QString());
    window->show();
    for (int i = 1; i <= 3; ++i)
        AddImageEntry(window->images(), i - 1, sources + QString("/picture%1.jpg").arg(i),
                      QString("picture%1").arg(i), "", "");
    return window;
}

void closeMainWindow(std::unique_ptr<frmMain>& window) {
    // These tests never save the project, so the flag is cleared before close to leave no unsaved
    // changes to ask about.
    window->state().IsModified = false;
    window->close();
    window.reset();
}

} // namespace

void tst_CreateE2E::mainWindowCreatesLocally() {
    FakeServices fakes;
    std::unique_ptr<frmMain> window = startMainWindow(fakes, scratch.path() + "/sources");
    QCOMPARE(window->imageCount(), 3);
    const QString site = scratch.path() + "/menu/site/";
    // The timer has to stay in scope during the command: nothing else answers the modal dialog,
    // and the command would not return without an answer. The name start.html differs from the
    // usual index.htm, which shows that the typed name is the one used.
    auto answering =
        answerCreateDialog([&](frmCreateGallery& d) { d.textCreateFilePath->setText(site + "start.html"); });
    window->CreateGalleryCommand();
    QVERIFY2(fakes.messages->shown.isEmpty(), qPrintable(fakes.messages->shown.value(0).text));
    QVERIFY(QFileInfo(site + "start.html").isFile());
    QCOMPARE(filesBelow(site).filter(QRegularExpression("\\.jpg$")).size(), 6);
    // The typed path is stored in two parts, the folder with its trailing slash and the file name.
    QCOMPARE(window->preferences().CreateFolder, site);
    QCOMPARE(window->preferences().GalleryIndexFileName, QString("start.html"));
    QVERIFY2(fakes.messages->shown.isEmpty(), qPrintable(fakes.messages->shown.value(0).text));

    // Cancel runs nothing.
    answering = answerCreateDialog([](frmCreateGallery& d) { d.CancelButton->click(); });
    // The first run's site has to go, or the check below would find it and could not tell that
    // Cancel created nothing.
    QVERIFY(QDir(site).removeRecursively());
    window->CreateGalleryCommand();
    QVERIFY(!QFileInfo::exists(site));
    closeMainWindow(window);
}

// The window's runs use the FTP port 21, so this part runs again inside a private
// network namespace where the test server can listen there.
void tst_CreateE2E::mainWindowPublishesAndUploadsOnPort21() {
    // The variable marks the inner process; without it the test would start itself again and
    // again.
    if (qEnvironmentVariableIsEmpty("QM_CREATE_E2E_PORT21")) {
        if (geteuid() != 0 || QStandardPaths::findExecutable("unshare").isEmpty())
            QSKIP("a private network namespace needs root and unshare");
        QProcess inner;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QM_CREATE_E2E_PORT21", "1");
        // The inner process gets an application home of its own, so that it does not share files
        // with this one.
        environment.insert("QUILLOMAR_HOME", TestEnv::appHome() + "-port21");
        inner.setProcessEnvironment(environment);
        inner.setProcessChannelMode(QProcess::MergedChannels);
        inner.start("unshare",
                    {"-n", "sh", "-c", "ip link set lo up && exec \"$0\" \"$1\"",
                     QCoreApplication::applicationFilePath(), "mainWindowPublishesAndUploadsOnPort21"});
        QVERIFY(inner.waitForFinished(120000));
        const QByteArray output = inner.readAll();
        QVERIFY2(inner.exitStatus() == QProcess::NormalExit && inner.exitCode() == 0, output.constData());
        // An exit code of 0 is not enough, because a skipped test ends with it too; only the PASS
        // line shows that the inner test really ran.
        QVERIFY2(output.contains("PASS   : tst_CreateE2E::mainWindowPublishesAndUploadsOnPort21()"),
                 output.constData());
        return;
    }

    PyFtpServer::Options options;
    options.Port = 21;
    options.Password = Password;
    PyFtpServer server(options);
    // In the inner process a server that does not start is a failure, where the other server tests
    // skip.
    QVERIFY(server.isRunning());
    writeProfile();
    FakeServices fakes;
    std::unique_ptr<frmMain> window = startMainWindow(fakes, scratch.path() + "/sources");

    auto answering = answerCreateDialog([](frmCreateGallery& d) {
        d.SetOption(CreateGalleryOption::UploadGallery);
        QTest::keyClicks(d.textPublishPassword, Password);
    });
    window->CreateGalleryCommand();
    QVERIFY2(fakes.messages->shown.isEmpty(), qPrintable(fakes.messages->shown.value(0).text));
    const QString remote = server.root() + "/site/gallery/";
    QVERIFY(QFileInfo(remote + "index.htm").isFile());
    QCOMPARE(filesBelow(remote).filter(QRegularExpression("\\.jpg$")).size(), 6);

    const QString source = scratch.path() + "/menutree";
    QVERIFY(QDir().mkpath(source + "/sub"));
    QVERIFY(WritePatternFile(source + "/sub/data.bin", 5000, 3));
    // Replacing the pointer destroys the first timer, which has used up its answer, and starts one
    // for the second dialog.
    answering = answerCreateDialog([&](frmCreateGallery& d) {
        d.SetOption(CreateGalleryOption::UploadFolder);
        d.textUploadSourceFolder->setText(source);
        QTest::keyClicks(d.textUploadPassword, Password);
    });
    window->CreateGalleryCommand();
    QVERIFY2(fakes.messages->shown.isEmpty(), qPrintable(fakes.messages->shown.value(0).text));
    // The first command has already put a gallery into this remote folder, so the one file is
    // compared instead of the whole listing.
    QCOMPARE(ReadWholeFile(remote + "sub/data.bin"), ReadWholeFile(source + "/sub/data.bin"));

    // Closed before the search, so that files written while the window closes are searched as
    // well.
    closeMainWindow(window);
    checkNoPasswordStored();
}

QTEST_MAIN(tst_CreateE2E)
#include "tst_createe2e.moc"
