/*
 * Drives the gallery preview from the main window down to the browser launcher, which is replaced
 * by a recorder. One test starts with no project and expects a message and no launch; the other
 * generates the example project, previews it and checks the page on disk. Each test builds its own
 * window through startWindow, and cleanup destroys it, while the fakes and the launcher are shared
 * by both.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "helper_fakeservices.h"
#include "platform/launcher.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/projectlifecycle.h"
#include "project/tempfolder.h"
#include "testenv.h"
#include "ui/main/frmmain.h"
#include "ui/main/frmsystray.h"

#include <QLabel>

namespace {

// Records each request and returns true, so the window sees a successful launch though no browser
// starts. The error string is left untouched.
class FakeLauncher : public BrowserLauncher {
public:
    QStringList opened; // "default page" or "program page"
    bool openInDefaultBrowser(const QString& page, QString*) override {
        opened << "default " + page;
        return true;
    }
    bool openInBrowser(const QString& program, const QString& page, QString*) override {
        opened << program + " " + page;
        return true;
    }
};

} // namespace

// View Gallery through the real action driver and generator, with the browser faked.
class tst_MainWindowPreview : public QObject {
    Q_OBJECT

    FakeServices fakes;
    // Shared with the services given to the window, so the test can read what was opened. The list
    // is not cleared between tests; the refused preview must leave it empty for the exact
    // comparison in the other test.
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    std::unique_ptr<frmMain> window;
    QTemporaryDir work;

    frmMain& startWindow(const QString& commandLine) {
        auto services = fakes.services();
        // The launcher is swapped in before the window is constructed from these services.
        services->launcher = launcher;
        window = std::make_unique<frmMain>(services);
        window->Form_Load(commandLine);
        window->show();
        return *window;
    }

private slots:
    void initTestCase() { TestEnv::isolate(); }
    // Runs after every test function, also a failed one, so the window may be null here.
    void cleanup() {
        if (window) {
            window->state().IsModified = false;
            window->close();
        }
        window.reset();
    }
    void previewWithoutImagesIsRefused();
    void previewOfTheExampleOpensItsIndexPage();
};

void tst_MainWindowPreview::previewWithoutImagesIsRefused() {
    frmMain& w = startWindow(QString());
    w.widgets().menuActionsViewDefault->trigger();
    QCOMPARE(fakes.messages->shown.size(), 1);
    QCOMPARE(fakes.messages->shown[0].text, QString("You cannot preview a Gallery without Images."));
    QCOMPARE(fakes.messages->shown[0].title, QString("No Images"));
    QVERIFY(launcher->opened.isEmpty());
    // A refused preview must not leave the window disabled.
    QVERIFY(w.isEnabled());
}

void tst_MainWindowPreview::previewOfTheExampleOpensItsIndexPage() {
    QProcess make;
    make.start(QString(QM_SOURCE_DIR) + "/examples/make-example", {work.path() + "/example"});
    QVERIFY(make.waitForFinished(30000));
    const QString project = QString::fromUtf8(make.readAllStandardOutput()).trimmed();

    frmMain& w = startWindow(project);
    QCOMPARE(w.windowTitle(), QString("Quillomar 3.0 - [example.qmp]"));
    QCOMPARE(w.imageCount(), 5);
    QCOMPARE(w.widgets().sbMainPanel2->text(), QString("5 Image(s)"));

    w.ViewGalleryInBrowser(0);
    // The file name is appended directly, so the folder must already end with a separator.
    const QString page = TempGalleryFolder(w.preferences().TempFolderLocation) + "index.htm";
    // Comparing the whole list shows that there was exactly one launch and that index 0 chose the
    // default browser.
    QCOMPARE(launcher->opened, QStringList{"default " + page});
    QVERIFY(QFile::exists(page));
    QCOMPARE(QDir(TempGalleryFolder(w.preferences().TempFolderLocation) + w.project().ImageSubFolder)
                 .entryList({"*.jpg"})
                 .size(),
             0); // a preview points at the source images
    // The preview has to be finished when the call returns, as nothing waits here: window and tray
    // are enabled again, the status text is empty and no run is active.
    QVERIFY(w.isEnabled());
    QVERIFY(w.sysTray()->TrayEnabled());
    QCOMPARE(w.statusText(), QString());
    QVERIFY(!w.galleryRunActive());
}

QTEST_MAIN(tst_MainWindowPreview)
#include "tst_mainwindow_preview.moc"
