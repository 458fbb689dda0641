/*
 * Runs GalleryDriver::CreateGallery with fake services around it, while the generator writes real
 * files into temporary folders. Each test sets project, preferences and dialog answers on a
 * DriverFixture, starts the driver, and then reads what the fakes recorded and what is on disk.
 * The first argument of CreateGallery is 0 for the path through the create dialog and 1 for a
 * preview; the second selects the browser. The last tests also start the qmtool program and hold
 * its result against the window's.
 */
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "builder/gallerydriver.h"
#include "builder/publishsession.h"
#include "fixturejpeg.h"
#include "helper_fakes.h"
#include "limitedrun.h"
#include "platform/launcher.h"
#include "project/imagelist.h"
#include "project/preferences.h"
#include "project/headlessprojectwindow.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"
#include "testenv.h"
#include "timetextsmain.h"

namespace {

class FakeCreateDialog : public CreateDialogService {
public:
    CreateDialogAnswers showCreateDialog() override {
        ++shown;
        return answers;
    }
    // Left untouched, these answers count as a cancelled dialog. cancelledDialogDoesNothing relies
    // on that default, so a test that wants a run must set Cancelled to false.
    CreateDialogAnswers answers;
    int shown = 0;
};

class FakeLauncher : public BrowserLauncher {
public:
    bool openInDefaultBrowser(const QString& page, QString* error) override {
        // Both ways of opening a page go into one list; an empty program name marks the default
        // browser. The call is recorded even when it is set to fail.
        opened.append({QString(), page});
        if (!works && error)
            *error = "no browser";
        return works;
    }
    bool openInBrowser(const QString& program, const QString& page, QString* error) override {
        opened.append({program, page});
        if (!works && error)
            *error = "no browser";
        return works;
    }
    QList<QPair<QString, QString>> opened;
    bool works = true;
};

// Records what the run asked of the server and refuses the connection.
class RecordingSession : public PublishSession {
public:
    StageOutcome Connect(GalleryRun& run, RunContext&) override {
        // The folders are copied out at this moment because the run belongs to the driver and is
        // not available to the test afterwards.
        remoteFolder = run.RemoteFolder;
        remoteIndex = run.RemoteIndexFileName;
        targetFolder = run.TargetFolder;
        // Refusing here stops the publish before any transfer, which is why the remaining methods
        // can give fixed answers.
        return StageOutcome::Failure;
    }
    StageOutcome RunFolderUpload(GalleryRun&, RunContext&) override { return StageOutcome::Failure; }
    bool CreateRemotePath(const QString&) override { return false; }
    bool CopyFile(const QString&, const QString&, bool) override { return false; }
    bool FileExists(const QString&) override { return false; }
    QString GetFileSizeText(const QString&) override { return "0KB"; }
    void AbortTransfer() override {}
    bool IsConnected() const override { return false; }
    void Close() override {}
    QString remoteFolder, remoteIndex, targetFolder;
};

// Owns everything the driver works with. The services hold pointers to these members and lambdas
// that capture this, so a fixture must stay where it was built. The driver is declared last and is
// therefore destroyed first, while all it refers to still exists.
struct DriverFixture {
    GalleryProject project;
    ProjectState state;
    ImageList images;
    Preferences preferences;
    FakeMessages messages;
    FakeMainWindow mainWindow;
    FakeCreateDialog dialog;
    FakeLauncher launcher;
    RecordingSession session;
    // The values passed to setTrayEnabled, in call order.
    QList<bool> tray;
    // Counts the progress windows asked for; 0 shows that a request was turned down before a run
    // began.
    int windows = 0;
    // The runs' clock and noise seed.
    QDateTime now = QDateTime(QDate(2030, 6, 15), QTime(8, 4, 2));
    quint64 noiseSeed = 20261219;
    std::unique_ptr<GalleryDriver> driver;

    DriverFixture() {
        GalleryDriverServices services;
        services.messages = &messages;
        services.mainWindow = &mainWindow;
        services.createDialog = &dialog;
        services.launcher = &launcher;
        services.setTrayEnabled = [this](bool enabled) { tray.append(enabled); };
        // Makes a new window for each request and hands its ownership to the caller, so the
        // fixture keeps only the count.
        services.createProgress = [this]() -> std::unique_ptr<RunProgressWindow> {
            ++windows;
            return std::make_unique<FakeProgress>(messages);
        };
        // The session stays owned by the fixture; the driver gets a plain pointer.
        services.publishSession = [this] { return &session; };
        services.jobs = 1;
        // Reads the member when called, not when the fixture is built, so a test may still change
        // the time or the seed before it starts a run.
        services.now = [this] { return now; };
        services.noiseSeed = [this] { return noiseSeed; };
        driver = std::make_unique<GalleryDriver>(project, state, images, preferences, services);
    }
};

void writeJpeg(const QString& path, QRgb colour) {
    QDir().mkpath(QFileInfo(path).path());
    FixtureJpeg::Options options;
    options.pattern = FixtureJpeg::Pattern::Solid;
    options.colour = colour;
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but its
    // function carries on.
    QVERIFY(FixtureJpeg::write(path, options));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // The marker makes a missing file differ from an empty one. Two missing files would still
    // compare equal, so tests that compare two results first check that the run succeeded.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestGalleryDriver : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        TestEnv::isolate();
        FixtureJpeg::Options options;
        // The source picture shared by the tests that need just one image.
        QVERIFY(FixtureJpeg::write(m_dir.filePath("a.jpg"), options));
    }

    void previewWithoutImagesOnlySays() {
        DriverFixture f;
        f.project.ThumbnailPage.Table.Rows = "";
        f.driver->CreateGallery(1, 0);
        QCOMPARE(f.messages.texts(), QStringList{"You cannot preview a Gallery without Images."});
        QCOMPARE(f.messages.shown.at(0).title, QString("No Images"));
        QCOMPARE(f.project.ThumbnailPage.Table.Rows, QString("1")); // the empty settings were filled first
        // Refused before a progress window is made; the checks below show that the beep and the
        // tray are not touched either.
        QCOMPARE(f.windows, 0);
        QVERIFY(f.mainWindow.beeps.isEmpty());
        QVERIFY(f.tray.isEmpty());
    }

    void createWithoutImagesStoresTheChoice() {
        DriverFixture f;
        f.dialog.answers.Cancelled = false;
        f.dialog.answers.Mode = CreateGalleryOption::CreateGallery;
        f.dialog.answers.CreateFilePath = m_dir.filePath("out/start.htm");
        f.driver->CreateGallery(0, 0);
        // The chosen path is split into a folder, which keeps its final "/", and a file name. Both
        // are stored although the run is then refused for lack of images.
        QCOMPARE(f.preferences.CreateFolder, m_dir.filePath("out/"));
        QCOMPARE(f.preferences.GalleryIndexFileName, QString("start.htm"));
        QCOMPARE(f.messages.texts(), QStringList{"You cannot create a Gallery without Images."});
        QCOMPARE(f.windows, 0);
    }

    void cancelledDialogDoesNothing() {
        DriverFixture f;
        // The dialog's answers are left at their defaults, which means cancelled: it is shown once
        // and nothing follows.
        f.driver->CreateGallery(0, 0);
        QCOMPARE(f.dialog.shown, 1);
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(f.tray.isEmpty());
    }

    void createRunsAndEndsWithTheBeep() {
        DriverFixture f;
        f.images.insertEntry(0, TestImage("a", m_dir.filePath("a.jpg")));
        f.dialog.answers.Cancelled = false;
        f.dialog.answers.CreateFilePath = m_dir.filePath("created/index.htm");
        f.driver->CreateGallery(0, 0);
        QVERIFY(f.driver->lastRunSucceeded());
        QVERIFY(QFile::exists(m_dir.filePath("created/index.htm")));
        QVERIFY(QFile::exists(m_dir.filePath("created/Thumbs/thumb_a.jpg")));
        // The tray is switched off for the run and on again at its end, in that order and once
        // each.
        QCOMPARE(f.tray, (QList<bool>{false, true}));
        QCOMPARE(f.mainWindow.beeps, QList<BeepSound>{BeepSound::Information});
        // The last status text is empty, so no message of the run stays behind in the main window.
        QCOMPARE(f.mainWindow.statusTexts.last(), QString());
        // Creating a gallery does not open a browser; only the preview tests expect a page here.
        QVERIFY(f.launcher.opened.isEmpty());
    }

    // The driver's clock dates the pages and its seed draws the noise of every run.
    void runsTakeTheClockAndTheSeed() {
        QByteArray images[2];
        for (int pass = 0; pass < 2; ++pass) {
            // A new fixture for each pass, so that no state is carried over and only the equal
            // seed can make the noise equal.
            DriverFixture f;
            f.project.ThumbnailPage.BodyHeader = "<P><QUILLOMAR_GALLERY_CREATIONDATE_LONG></P>";
            // Noise is what makes the picture depend on the seed; without it the comparison at the
            // end would say nothing about the seed.
            f.project.ImageModify.Filters.Noise = 1;
            f.images.insertEntry(0, TestImage("a", m_dir.filePath("a.jpg")));
            f.dialog.answers.Cancelled = false;
            // Each pass writes to its own folder, seeded0 and seeded1, so the second cannot
            // overwrite the first.
            f.dialog.answers.CreateFilePath = m_dir.filePath(QString("seeded%1/index.htm").arg(pass));
            f.driver->CreateGallery(0, 0);
            QVERIFY(f.driver->lastRunSucceeded());
            // The fixture's clock stands at 15 June 2030, and the creation date tag in the header
            // must be replaced by that day, not by today's date.
            QVERIFY(fileBytes(m_dir.filePath(QString("seeded%1/thumbpage_1.htm").arg(pass)))
                        .contains("<P>Saturday, 15 June 2030</P>"));
            images[pass] = fileBytes(m_dir.filePath(QString("seeded%1/Images/a.jpg").arg(pass)));
        }
        QVERIFY(images[0] == images[1]);
    }

    void previewOpensTheBrowser_data() {
        QTest::addColumn<int>("browser");
        QTest::addColumn<QString>("program");
        // 0 stands for the default browser, for which the launcher gets no program name.
        QTest::newRow("default browser") << 0 << QString();
        QTest::newRow("listed browser 2") << 2 << QString("/usr/bin/firefox");
    }
    void previewOpensTheBrowser() {
        QFETCH(int, browser);
        QFETCH(QString, program);
        DriverFixture f;
        f.preferences.TempFolderLocation = m_dir.filePath("temp");
        f.preferences.BrowserCount = 2;
        // The browser number is used directly as the index: with a BrowserCount of 2, number 2 is
        // the last entry, so the list counts from 1.
        f.preferences.BrowserLocations[2] = "/usr/bin/firefox";
        f.images.insertEntry(0, TestImage("a", m_dir.filePath("a.jpg")));
        f.driver->CreateGallery(1, browser);
        QVERIFY(f.driver->lastRunSucceeded());
        // A preview is built in a QUILLOMAR_TEMP folder below the configured temporary folder, and
        // the launcher must get the full path of its index page.
        const QString page = m_dir.filePath("temp/QUILLOMAR_TEMP/index.htm");
        QCOMPARE(f.launcher.opened, (QList<QPair<QString, QString>>{{program, page}}));
        QVERIFY(QFile::exists(page));
    }

    void browserThatCannotStartIsReported() {
        DriverFixture f;
        f.preferences.TempFolderLocation = m_dir.filePath("temp2");
        f.launcher.works = false;
        f.images.insertEntry(0, TestImage("a", m_dir.filePath("a.jpg")));
        f.driver->CreateGallery(1, 0);
        // The launcher's own text, "no browser", must reach the user as the second part of the
        // message, and no other box may appear.
        QCOMPARE(f.messages.texts(), QStringList{"Error: 53\r\rno browser"});
        QCOMPARE(f.messages.shown.at(0).title, QString("Error"));
    }

    // The index path becomes a remote folder that is relative and ends with "/": "gallery" gives
    // "gallery/" and "/www/gallery" gives "www/gallery/". An empty path stays empty; turning it
    // into "/" would point to the server's root.
    void publishFolders_data() {
        QTest::addColumn<QString>("indexPath");
        QTest::addColumn<QString>("remoteFolder");
        QTest::newRow("gallery") << "gallery"
                                 << "gallery/";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("leading slash") << "/www/gallery"
                                       << "www/gallery/";
    }
    void publishFolders() {
        QFETCH(QString, indexPath);
        QFETCH(QString, remoteFolder);
        DriverFixture f;
        f.preferences.TempFolderLocation = m_dir.filePath("temp3");
        f.images.insertEntry(0, TestImage("a", m_dir.filePath("a.jpg")));
        f.dialog.answers.Cancelled = false;
        f.dialog.answers.Mode = CreateGalleryOption::UploadGallery;
        f.dialog.answers.IndexPath = indexPath;
        f.dialog.answers.IndexFile = "index.htm";
        f.driver->CreateGallery(0, 0);
        QCOMPARE(f.session.remoteFolder, remoteFolder);
        QCOMPARE(f.session.remoteIndex, QString("index.htm"));
        // A gallery to be published is first built in the temporary folder, the same one a preview
        // uses.
        QCOMPARE(f.session.targetFolder, m_dir.filePath("temp3/QUILLOMAR_TEMP/"));
        // The recording session refuses the connection, so the run must not count as a success.
        QVERIFY(!f.driver->lastRunSucceeded());
    }

    // A project gives the same gallery from the window and from qmtool, whatever
    // folder the tool is started in: bare backdrop and link-graphic names are taken
    // from the project's folder, not from the working folder.
    void sameGalleryAsTheTool_data() {
        QTest::addColumn<bool>("preview");
        QTest::newRow("create") << false;
        QTest::newRow("preview") << true;
    }
    void sameGalleryAsTheTool() {
        QFETCH(bool, preview);
        QTemporaryDir root;
        const QString projectFolder = root.filePath("project/");
        const QString projectFile = projectFolder + "gallery.qmp";
        writeJpeg(projectFolder + "paper.jpg", qRgb(200, 180, 120));
        writeJpeg(projectFolder + "next.jpg", qRgb(20, 40, 200));
        // Files of the same names where the tool is started.
        const QString workingFolder = root.filePath("elsewhere");
        // Same names but other colours than in the project's folder, so a lookup in the working
        // folder would change the bytes of the gallery.
        writeJpeg(workingFolder + "/paper.jpg", qRgb(255, 0, 0));
        writeJpeg(workingFolder + "/next.jpg", qRgb(0, 255, 0));
        {
            // This project lives only until the end of the block. From then on both the window and
            // the tool know it only from the file.
            GalleryProject project;
            project.Title = "Same";
            project.ThumbnailPage.Backdrop = "paper.jpg";
            project.ImagePage.Links.Next.Graphic = "next.jpg";
            QList<ImageEntry> rows;
            for (const QString name : {"a", "b"}) {
                writeJpeg(projectFolder + "photos/" + name + ".jpg", qRgb(90, 120, 60));
                rows.append(TestImage(name, projectFolder + "photos/" + name + ".jpg"));
            }
            QVERIFY(WriteProjectFile(projectFile, project, rows));
        }

        DriverFixture f;
        f.preferences.TempFolderLocation = root.filePath("windowhome");
        HeadlessProjectWindow window;
        // Loads into the same project, image list and state that the fixture's driver refers to,
        // so the driver sees the opened project without being told.
        ProjectLifecycle lifecycle(f.project, f.images, f.state, window, f.messages);
        lifecycle.OpenProjectFromCommandLine(projectFile);
        QCOMPARE(f.images.count(), 2);
        f.dialog.answers.Cancelled = false;
        f.dialog.answers.Mode = CreateGalleryOption::CreateGallery;
        f.dialog.answers.CreateFilePath = root.filePath("window/index.htm");
        f.driver->CreateGallery(preview ? 1 : 0, 0);
        QVERIFY2(f.driver->lastRunSucceeded(), qPrintable(f.messages.texts().join("\n")));
        const QString windowGallery =
            preview ? root.filePath("windowhome/QUILLOMAR_TEMP") : root.filePath("window");

        TestEnv::RunLimits limits;
        // The relative project path in the arguments is resolved from here:
        // "../project/gallery.qmp" leads from elsewhere back to the project's folder.
        limits.workingDirectory = workingFolder;
        // A home of its own sends the tool's preview to toolhome; the window's preview lies under
        // windowhome, so neither replaces the other.
        limits.environment.insert("QUILLOMAR_HOME", root.filePath("toolhome"));
        const QStringList arguments =
            preview ? QStringList{"preview", "../project/gallery.qmp", "--quiet"}
                    : QStringList{"generate", "../project/gallery.qmp", root.filePath("tool"), "--quiet"};
        const TestEnv::RunOutcome tool = TestEnv::runLimited(TestEnv::qmtoolPath(), arguments, limits);
        QVERIFY2(tool.exitedWith(0), tool.describe() + tool.err);
        const QString toolGallery =
            preview ? root.filePath("toolhome/QUILLOMAR_TEMP") : root.filePath("tool");

        // A preview keeps its pictures in "images/", a created gallery in the project's "Images/".
        const QString backdrop = (preview ? "/images/" : "/Images/") + QString("_backdrop_thumbpage.jpg");
        // Checked against the source picture because the tree comparison alone would also pass if
        // both sides had picked the same wrong file.
        QCOMPARE(fileBytes(windowGallery + backdrop), fileBytes(projectFolder + "paper.jpg"));
        // Compares the two galleries as whole trees, so a difference outside the backdrop is found
        // as well.
        QCOMPARE(TestEnv::treeDigest(toolGallery), TestEnv::treeDigest(windowGallery));
    }

    // The tool refuses a gallery without images with the window's box.
    void toolWithoutImagesSaysWhatTheWindowSays_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("generate") << QStringList{"generate", "empty.qmp", "out"}
                                  << "No Images: You cannot create a Gallery without Images.";
        QTest::newRow("preview") << QStringList{"preview", "empty.qmp"}
                                 << "No Images: You cannot preview a Gallery without Images.";
    }
    void toolWithoutImagesSaysWhatTheWindowSays() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir root;
        // A valid project file with no image rows, so the refusal comes from the missing images
        // and not from a failed load.
        QVERIFY(WriteProjectFile(root.filePath("empty.qmp"), GalleryProject(), {}));
        TestEnv::RunLimits limits;
        limits.workingDirectory = root.path();
        limits.environment.insert("QUILLOMAR_HOME", root.filePath("home"));
        const TestEnv::RunOutcome tool = TestEnv::runLimited(TestEnv::qmtoolPath(), arguments, limits);
        QVERIFY2(tool.exitedWith(1), tool.describe() + tool.out + tool.err);
        // The message has to be a complete line of the error output, box title and text joined by
        // a colon; other lines may stand around it.
        QVERIFY2(QString::fromUtf8(tool.err).split('\n').contains(message), tool.err);
        // The refusal comes before the output folder is made.
        QVERIFY(!QFileInfo::exists(root.filePath("out")));
    }
};

QM_TIME_TEXTS_MAIN(TestGalleryDriver, QGuiApplication, "UTC")
#include "tst_gallerydriver.moc"
