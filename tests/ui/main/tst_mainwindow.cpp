/*
 * Tests the main window as a whole: default values, numeric boxes, menus, the tray, saving and
 * opening, and the ways it closes or refuses to. init() deletes the preference file and renews the
 * fakes; a test may then write its own file, and must do so before Form_Load, which reads it.
 * Dialog answers are queued in the fakes before a command runs, and what was asked is read from
 * them afterwards. cleanup() closes a window that is still running, with its modified mark cleared
 * so that nothing is asked. The defaults table alone keeps one window for all its rows.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QLineEdit>

#include "ui/widgets/freetextspinbox.h"

#include <memory>

#include "helper_fakeservices.h"
#include "helper_widgets.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/inifile.h"
#include "project/projectstate.h"
#include "project/settingsrules.h"
#include "project/tempfolder.h"
#include "testenv.h"
#include "ui/dialogs/folderpicker.h"
#include "ui/dialogs/frmtempfolderlocation.h"
#include "ui/main/frmmain.h"
#include "ui/main/frminfo.h"
#include "ui/main/frmshutdown.h"
#include "ui/main/frmsystray.h"

namespace {

// The darkest pixel of what a label draws: the colour of its text.
QColor textColourOf(QLabel* label) {
    // grab() renders the label into a pixmap, so the colours do not depend on what covers it on
    // the screen.
    const QImage image = label->grab().toImage();
    // White is the starting point, so a label that draws nothing darker gives white. The method
    // only works for text darker than its background.
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.lightness() < darkest.lightness())
                darkest = colour;
        }
    }
    return darkest;
}

// The same text as an enabled label shows it.
QColor enabledTextColour(const QLabel* like) {
    // Without a parent the label has no disabled state to inherit. Font and size are copied so
    // that the glyphs are smoothed alike and the darkest pixels can be compared exactly.
    QLabel reference(like->text());
    reference.setFont(like->font());
    reference.resize(like->size());
    return textColourOf(&reference);
}

// Opened without the Text flag, so the "\r\n" line ends survive for callers that split on them. A
// file that can't be opened gives an empty string.
QString iniText() {
    QFile file(GetIniFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Call it before the window loads, or the text is not seen. QVERIFY only returns from this helper:
// on a failure the test is marked as failed, yet its remaining lines still run.
void writeIni(const QString& text) {
    QFile file(GetIniFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

} // namespace

// Qt Test runs a function once for each row its _data partner adds, with init() and cleanup()
// around every row. State meant to outlast a row therefore has to live in a member that those two
// leave alone, as defaultsWindow does.
class tst_MainWindow : public QObject {
    Q_OBJECT

    FakeServices fakes;
    std::unique_ptr<frmMain> window;
    std::unique_ptr<frmMain> defaultsWindow; // one fresh window for the whole defaults table

    // Uses the fake services as they come. Tests that replace a service build the window
    // themselves, since the replacement has to be in place before the constructor runs. The
    // reference is good until cleanup() resets the window.
    frmMain& startWindow() {
        window = std::make_unique<frmMain>(fakes.services());
        window->Form_Load(QString());
        window->show();
        return *window;
    }

private slots:
    void initTestCase() { TestEnv::isolate(); }
    // A window closed by the previous test has written its preferences, so the file must go or the
    // next window would start with them.
    void init() {
        QFile::remove(GetIniFilePath());
        fakes = FakeServices();
    }
    // The window is null in the defaults table, and a test may already have shut it down; both
    // cases skip the close. Clearing IsModified first keeps close() from asking whether to save.
    void cleanup() {
        if (window && !window->isShutDown()) {
            window->state().IsModified = false;
            window->close();
        }
        window.reset();
    }
    void cleanupTestCase() {
        if (defaultsWindow)
            defaultsWindow->close();
        defaultsWindow.reset();
    }

    void startsWithoutPreferences();
    void controlsShowDefaults_data();
    void controlsShowDefaults();
    void closingAtOnceAsksNothingAndWritesQuotedPreferences();
    void exitWithUnsavedChanges_data();
    void exitWithUnsavedChanges();
    void closeIgnoredWhileModalDialog();
    void numericFields_data();
    void numericFields();
    void pageCount();
    void browserMenusFollowTheList_data();
    void browserMenusFollowTheList();
    void trayMenuAndGate();
    void trayCloseClickedInTheMenu();
    void tableColourButtonShowsTheExactColour();
    void temporaryFolderPickerKeepsItsTree();
    void viewGalleryMenuKeepsItsSeparator_data();
    void viewGalleryMenuKeepsItsSeparator();
    void noticeWindowsDrawTheirTextInFullColour();
    void tabSwitchKeepsCurrentTab();
    void spinnerWritesTheNumber_data();
    void spinnerWritesTheNumber();
    void clearTemporaryFolder();
    void temporaryFolderAtExit_data();
    void temporaryFolderAtExit();
    void exitCommandClosesLikeTheCloseBox();
    void galleryCommandsReachTheDriver();
    void closeIgnoredDuringAGalleryRun();
    void saveAndOpenShowTheProject();
    void browserListEditingWritesTheList();
    void editorButtonsReachTheirDialogs();
    void addFilesUpdatesTheCounts();
};

void tst_MainWindow::startsWithoutPreferences() {
    frmMain& w = startWindow();
    QCOMPARE(w.windowTitle(), QString("Quillomar 3.0 - [Gallery1]"));
    QCOMPARE(w.widgets().sbMainPanel2->text(), QString("0 Image(s)"));
    QCOMPARE(w.widgets().lblThumbnailsPageCount->text(), QString("0 Images on 0 Pages"));
    QCOMPARE(w.statusText(), QString());
    QVERIFY(!w.state().IsModified);
    QVERIFY(w.state().IsUntitled);
    // Counted from 1, unlike the index of the tab widget: the first tab is 1 here, and
    // setCurrentIndex(3) gives 4 in tabSwitchKeepsCurrentTab.
    QCOMPARE(w.currentTabIndex(), 1);
    QVERIFY(fakes.messages->shown.isEmpty());
    // Loading also has to create the temporary folder below the application folder; either of the
    // two paths satisfies the check.
    QVERIFY(QDir(TempGalleryFolder(GetAppPath())).exists() ||
            QDir(GetAppPath() + "/QUILLOMAR_TEMP").exists());

    // The model is the default project, titled with the project name.
    GalleryProject defaults;
    ProjectState scratch;
    // The state is filled along with the project but plays no part in the comparison. The title is
    // set by hand because the window names its first project "Gallery1".
    SetProjectDefaults(defaults, scratch);
    defaults.Title = "Gallery1";
    QVERIFY(w.project() == defaults);
}

// Each row gives a control, the value it shows, whether it is shown on its own page, and whether
// it is enabled. An empty value is compared only for check boxes and combo boxes; for other
// controls it means that the text is not looked at.
void tst_MainWindow::controlsShowDefaults_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    // The control's name doubles as the row name, so a failure names the control directly. Most
    // controls are shown and enabled, hence the defaults.
    auto row = [](const char* control, const QString& shown, bool visible = true, bool enabled = true) {
        QTest::newRow(control) << QString(control) << shown << visible << enabled;
    };
    // Gallery tab.
    row("textGalleryTitle", "Gallery1");
    row("comboGalleryLayoutType", "single frame");
    row("frmFrameLayoutSingleFrame", "");
    // While "single frame" is chosen, the group for several frames and the controls after it in
    // this block are hidden, but they already hold their values. The hidden 200 is the stored size
    // that numericFields expects to keep.
    row("frmFrameLayoutMultipleFrames", "", false);
    row("comboGalleryFrameSizingPriority", "set thumbnail frame size, image frame follows", false);
    row("textGalleryFrameSize", "200", false);
    row("checkGalleryFrameSizeInPercent", "0", false);
    row("lblFrameLayoutFrameSize", "Frame Size (Pixels)", false);
    row("checkGalleryFramesResizable", "0", false);
    row("checkGalleryFramesDisplayBorders", "0", false);
    row("checkGallerySlideShow", "0");
    // The slide-show group is hidden along with its contents while its check box is clear, though
    // the delays 10 and 5 are already filled in.
    row("frmFrameLayoutSlideShow", "", false);
    row("comboGallerySlideShowBeginWith", "first image", false);
    row("checkGallerySlideShowAutoStart", "1", false);
    row("textGallerySlideShowAutoStartDelay", "10", false);
    row("textGallerySlideShowDelay", "5", false);
    row("comboGallerySlideShowActionAfterImage", "go to next image", false);
    row("comboGallerySlideShowStartOverWith", "back to first image", false);
    // Images tab.
    row("comboImagesSortingOrder", "unsorted");
    row("checkImagesPreview", "1");
    // Image Wrappers tab.
    row("checkImageWrapperUse", "1");
    row("frmImageWrapperImageSettings", "");
    row("frmImageWrapperCodeSettings", "");
    row("checkImageWrapperImageKeepSize", "0");
    row("frmImageWrapperImageSettingsSub", "");
    row("checkImageWrapperImagePhysicalResize", "1");
    row("checkImageWrapperImageKeepAspectRatio", "1");
    row("checkImageWrapperImageSetWidth", "0");
    row("checkImageWrapperImageSizesInPercent", "0", false);
    // Only one of the two size boxes is on show at the start: the width waits hidden with 400
    // while the height shows 300.
    row("textImageWrapperImageWidth", "400", false);
    row("textImageWrapperImageHeight", "300");
    row("lblImageWrapperImageHeight", "Height (Pixels)");
    row("checkImageWrapperSetColors", "0");
    // Shown but disabled, in contrast to the hidden rows: the last two arguments are tested
    // separately.
    row("btnImageWrapperColors", "", true, false);
    row("textImageWrapperBackdrop", "");
    // Thumbnails tab.
    row("textThumbnailsTableRows", "5");
    // With 5 rows and 5 columns a page holds 25 thumbnails, the figure that pageCount starts from.
    row("textThumbnailsTableColumns", "5");
    row("comboThumbnailsTableAlignment", "center");
    row("textThumbnailsTableBorder", "0");
    row("textThumbnailsTableCellSpacing", "2");
    row("textThumbnailsTableCellPadding", "0");
    row("textThumbnailsTableBackdrop", "");
    row("checkThumbnailsTableUseBGColor", "0");
    row("btnThumbnailsTableBGColor", "", false);
    row("Command1", "", true, false);
    row("checkThumbnailsPageSetColors", "0");
    row("btnThumbnailsPageColors", "", true, false);
    row("textThumbnailsPageBackdrop", "");
    row("checkThumbnailsImageKeepAspectRatio", "0");
    row("checkThumbnailsImageSetWidth", "0", false);
    row("textThumbnailsImageWidth", "60");
    row("textThumbnailsImageHeight", "60");
    // Captions tab.
    row("frmCaptionsImages", "");
    row("checkCaptionsImagesRegular", "0");
    row("comboCaptionsImagesRegularPlacement", "place below image", true, false);
    row("comboCaptionsImagesRegularAlignment", "align right", true, false);
    row("btnCaptionsImagesRegular", "", true, false);
    row("checkCaptionsImagesPopup", "0");
    row("btnCaptionsImagesPopup", "", true, false);
    row("checkCaptionsThumbnailsRegular", "0");
    row("comboCaptionsThumbnailsRegularPlacement", "place below image", true, false);
    row("comboCaptionsThumbnailsRegularAlignment", "align center", true, false);
    row("checkCaptionsThumbnailsPopup", "0");
    // Page Links tab.
    row("comboPageLinksThumbnailLinkPlacement", "above thumbnail table");
    row("checkPageLinksThumbnailDirectLinks", "0");
    row("textPageLinksThumbnailMaxDirectLinks", "0", true, false);
    row("frmPageLinksOnImagePages", "");
    row("comboPageLinksImageLinkPlacement", "below image");
    row("btnPageLinksImageIndexLink", "", true, true);
}

void tst_MainWindow::controlsShowDefaults() {
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    // Only the first row builds the window and all later rows read the same one, so nothing in
    // this function may change a control.
    if (!defaultsWindow) {
        defaultsWindow = std::make_unique<frmMain>(fakes.services());
        defaultsWindow->Form_Load(QString());
        defaultsWindow->show();
    }
    QWidget* c = WidgetProbe::find(defaultsWindow.get(), control);
    QVERIFY(c);
    // An empty expected value still counts for check boxes and combo boxes. For the rest it skips
    // the comparison: "textImageWrapperBackdrop" is checked for being visible and enabled, not for
    // its text.
    if (!shown.isEmpty() || qobject_cast<QCheckBox*>(c) || qobject_cast<QComboBox*>(c))
        QCOMPARE(WidgetProbe::shownValue(c), shown);
    QCOMPARE(WidgetProbe::shownOnItsPage(c), visible);
    // isEnabled() also turns false when a parent is disabled, so a row covers the state of the
    // surrounding group too.
    QCOMPARE(c->isEnabled(), enabled);
}

void tst_MainWindow::closingAtOnceAsksNothingAndWritesQuotedPreferences() {
    frmMain& w = startWindow();
    QVERIFY(w.close());
    QVERIFY(w.isShutDown());
    QVERIFY(fakes.messages->shown.isEmpty());

    const QStringList lines = iniText().split("\r\n", Qt::SkipEmptyParts);
    // The comparison includes the order in which the keys are written. Section headers are skipped
    // below, and no browser key is expected when no browser is listed.
    const QStringList expectedKeys = {"ProjectFolder",           "ImageSourceFolder",  "CreateFolder",
                                      "ImageDescriptionsFolder", "TempFolderLocation", "TempFolderAutoClear",
                                      "GalleryIndexFileName",    "ImagesPreview"};
    QStringList keys;
    // Accepts a word, an equals sign and one quoted value without inner quotes: ImagesPreview="1"
    // passes, ImagesPreview=1 does not.
    const QRegularExpression quoted("^(\\w+)=\"[^\"]*\"$");
    for (const QString& line : lines) {
        if (line.startsWith('['))
            continue;
        const QRegularExpressionMatch match = quoted.match(line);
        QVERIFY2(match.hasMatch(), qPrintable("not quoted: " + line));
        keys << match.captured(1);
    }
    QCOMPARE(keys, expectedKeys);
    // Read back through the reader as well, which must hand over the value without its quotes.
    QCOMPARE(ReadINIString("SETTINGS", "ImagesPreview", GetIniFilePath()).Value, QString("1"));
    QCOMPARE(ReadINIString("FOLDERS", "GalleryIndexFileName", GetIniFilePath()).Value, QString("index.htm"));
    QCOMPARE(ReadINIString("FOLDERS", "TempFolderAutoClear", GetIniFilePath()).Value, QString("1"));
}

// The length of saveDialogAnswers is also the number of file dialogs expected: one when Yes meets
// a project that has no file yet, none for Cancel and No.
void tst_MainWindow::exitWithUnsavedChanges_data() {
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<QStringList>("saveDialogAnswers");
    QTest::addColumn<bool>("exits");

    QTest::newRow("Cancel keeps running")
        << QList<MessageAnswer>{MessageAnswer::Cancel} << QStringList() << false;
    QTest::newRow("Yes on an untitled project, save cancelled, keeps running")
        << QList<MessageAnswer>{MessageAnswer::Yes} << QStringList{QString()} << false;
    QTest::newRow("No exits without saving")
        << QList<MessageAnswer>{MessageAnswer::No} << QStringList() << true;
}

void tst_MainWindow::exitWithUnsavedChanges() {
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(QStringList, saveDialogAnswers);
    QFETCH(bool, exits);

    frmMain& w = startWindow();
    // Typing in a control sets the modified mark the way a user would, so the link from the box to
    // the project state is tested too.
    QTest::keyClicks(w.widgets().textGalleryTitle, "x");
    QVERIFY(w.state().IsModified);
    fakes.messages->answers = answers;
    fakes.files->answers = saveDialogAnswers;

    const bool closed = w.close();
    QCOMPARE(closed, exits);
    QCOMPARE(w.isShutDown(), exits);
    QCOMPARE(fakes.messages->shown.size(), 1);
    QCOMPARE(fakes.messages->shown[0].text,
             QString("The current Gallery Project has been modified.  Do you wish to save the changes?"));
    QCOMPARE(fakes.messages->shown[0].title, QString("Project modified"));
    QCOMPARE(fakes.files->asked.size(), saveDialogAnswers.size());
    // init() removed the preference file, so its presence tells whether the shutdown went ahead. A
    // refused close must also leave the window open and the project still marked as modified.
    if (!exits) {
        QVERIFY(w.state().IsModified);
        QVERIFY(w.isVisible());
        QVERIFY(!QFile::exists(GetIniFilePath())); // nothing of the shutdown ran
    } else {
        QVERIFY(QFile::exists(GetIniFilePath()));
    }
}

void tst_MainWindow::closeIgnoredWhileModalDialog() {
    frmMain& w = startWindow();
    QDialog dialog(&w);
    dialog.setModal(true);
    // show() returns at once where exec() would block, so the test can try to close the main
    // window while the dialog is up.
    dialog.show();
    QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
    QVERIFY(!w.close());
    QVERIFY(!w.isShutDown());
    dialog.close();
    // The tray's close item goes the same way once nothing modal is open.
    w.sysTray()->HandleMenuChoice(5);
    // Choice 5 is "&Close" in the caption list of trayMenuAndGate. Called directly, the shutdown
    // is over when HandleMenuChoice returns, so nothing has to be waited for.
    QVERIFY(w.isShutDown());
}

void tst_MainWindow::numericFields_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("keyByKey");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("storedFrameSize"); // -1: not looked at

    // Only the frame-size rows name a stored number, and a single row turns percent on, so both
    // arguments come last with defaults.
    auto row = [](const char* name, const char* control, const QString& input, bool keys, const QString& text,
                  int stored = -1, bool percent = false) {
        QTest::newRow(name) << QString(control) << input << keys << percent << text << stored;
    };
    // Each box has its own lower limit: 1 for the thumbnail width and the wrapper height, 0 for
    // the table border. Text that is no number falls to that limit.
    row("0 in thumbnail width becomes 1", "textThumbnailsImageWidth", "0", false, "1");
    row("-5 in table border becomes 0", "textThumbnailsTableBorder", "-5", false, "0");
    row("abc in wrapper height becomes 1", "textImageWrapperImageHeight", "abc", false, "1");
    // The direct-links box differs from the others: unreadable text empties it, while a negative
    // number is raised to 0.
    row("abc in direct links becomes empty", "textPageLinksThumbnailMaxDirectLinks", "abc", false, "");
    row("-2 in direct links becomes 0", "textPageLinksThumbnailMaxDirectLinks", "-2", false, "0");
    row("emptied width stays empty", "textThumbnailsImageWidth", "", false, "");
    // An empty box is allowed as text but is not a size, so the project keeps the default 200.
    row("emptied frame size keeps the stored size", "textGalleryFrameSize", "", false, "", 200);
    row("0 rows accepted", "textThumbnailsTableRows", "0", false, "0");
    // Typed key by key, the text is corrected after each key. A lone 0 becomes 1 at once, while
    // the 0 after a 5 is judged as part of 50 and stays.
    row("first keystroke 0 in emptied width becomes 1", "textThumbnailsImageWidth", "0", true, "1");
    row("5 then 0 typed gives 50", "textThumbnailsImageWidth", "50", true, "50");
    row("fraction stays as typed", "textImageWrapperImageWidth", "12.75", true, "12.75");
    row("frame size 150 in percent becomes 99", "textGalleryFrameSize", "150", false, "99", 99, true);
    row("frame size 150 in pixels stays", "textGalleryFrameSize", "150", false, "150", 150);
    // Halves go to the even neighbour: 2.5 is stored as 2 and 3.5 as 4. The box itself keeps the
    // fraction as entered.
    row("frame size 2.5 stored as 2", "textGalleryFrameSize", "2.5", false, "2.5", 2);
    row("frame size 3.5 stored as 4", "textGalleryFrameSize", "3.5", false, "3.5", 4);
    // Exponent notation is accepted and stays in the box as typed; only the stored size becomes
    // 1000.
    row("frame size 1e3 stored as 1000", "textGalleryFrameSize", "1e3", false, "1e3", 1000);
    // The reader takes 16-bit numbers: a larger size would not come back from the file.
    row("frame size 70000 becomes 32767", "textGalleryFrameSize", "70000", false, "32767", 32767);
    row("frame size 0 becomes 1", "textGalleryFrameSize", "0", false, "1", 1);
    row("slide-show delay that is no number becomes 0", "textGallerySlideShowDelay", "x", true, "0");
}

void tst_MainWindow::numericFields() {
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(bool, keyByKey);
    QFETCH(bool, percent);
    QFETCH(QString, text);
    QFETCH(int, storedFrameSize);

    frmMain& w = startWindow();
    // Another layout brings up the frame-size box, which "single frame" hides, and the
    // direct-links check box enables its number box. Both have to happen before the input.
    w.widgets().comboGalleryLayoutType->setCurrentIndex(1);
    w.widgets().checkGalleryFrameSizeInPercent->setChecked(percent);
    w.widgets().checkPageLinksThumbnailDirectLinks->setChecked(true);
    // The preparations above may have marked the project as modified, so the mark is cleared to
    // make the later check speak for the input alone.
    w.state().IsModified = false;
    QWidget* c = WidgetProbe::find(&w, control);
    QVERIFY(c);
    // Key by key, the box sees every intermediate text; otherwise the whole value arrives in one
    // step.
    if (keyByKey)
        WidgetProbe::typeInto(c, input);
    else
        WidgetProbe::setValue(c, input);
    QCOMPARE(WidgetProbe::shownValue(c), text);
    QVERIFY(w.state().IsModified);
    if (storedFrameSize >= 0)
        QCOMPARE(w.project().ThumbFrameSize, storedFrameSize);
}

void tst_MainWindow::pageCount() {
    frmMain& w = startWindow();
    // Entries go straight into the list, past the Add button, so the status has to be updated by
    // hand afterwards. The path need not exist, since only the number of entries matters here.
    for (int i = 0; i < 26; ++i)
        QVERIFY(w.images().insertEntry(i, ImageEntry{QString("img%1").arg(i), {}, "/x.jpg", {}, {}, {}, {}}));
    w.UpdateImageCountStatus();
    QCOMPARE(w.widgets().sbMainPanel2->text(), QString("26 Image(s)"));
    // One image more than the 25 that fit on a page already needs a second one.
    QCOMPARE(w.widgets().lblThumbnailsPageCount->text(), QString("26 Images on 2 Pages"));
    QCOMPARE(w.widgets().lvImagesList->model()->rowCount(), 26);

    // The rows and columns boxes recount; an emptied box does not.
    WidgetProbe::setValue(w.widgets().textThumbnailsTableColumns, "2");
    // 5 rows by 2 columns hold 10 thumbnails, so 26 images take 2 full pages and a third with 6.
    QCOMPARE(w.widgets().lblThumbnailsPageCount->text(), QString("26 Images on 3 Pages"));
    WidgetProbe::setValue(w.widgets().textThumbnailsTableRows, "");
    QCOMPARE(w.widgets().lblThumbnailsPageCount->text(), QString("26 Images on 3 Pages"));
    WidgetProbe::setValue(w.widgets().textThumbnailsTableRows, "0");
    // A table without rows holds nothing, and the label has to report 0 pages where a plain
    // division would be by zero.
    QCOMPARE(w.widgets().lblThumbnailsPageCount->text(), QString("26 Images on 0 Pages"));
}

void tst_MainWindow::browserMenusFollowTheList_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QStringList>("dropDown");
    QTest::addColumn<QStringList>("viewMenu");

    // The drop-down has one separator without browsers and two with them. The view menu has no
    // closing entry, so its separator is then the last item.
    QTest::newRow("no browsers") << QString()
                                 << QStringList{"...in Default Browser", "-", "Available Browsers..."}
                                 << QStringList{"...in Default Browser", "-"};
    // The length of the list follows Count and not the names found: the third browser has no keys
    // at all and still gets an entry, with nothing after "...in ".
    QTest::newRow("three browsers, the third without a name")
        << QString("[BROWSERS]\r\nCount=\"3\"\r\nName1=\"Firefox\"\r\nLocation1=\"/usr/bin/firefox\"\r\n"
                   "Name2=\"Chromium\"\r\nLocation2=\"/usr/bin/chromium\"\r\n")
        << QStringList{"...in Default Browser", "-", "...in Firefox", "...in Chromium", "...in ", "-",
                       "Available Browsers..."}
        << QStringList{"...in Default Browser", "-", "...in Firefox", "...in Chromium", "...in "};
    QString twelve = "[BROWSERS]\r\nCount=\"12\"\r\n";
    // arg() replaces every %1 in the string, so one call numbers the keys and the values alike. B9
    // to B12 are in the file but must not reach the menus.
    for (int i = 1; i <= 12; ++i)
        twelve += QString("Name%1=\"B%1\"\r\nLocation%1=\"/b%1\"\r\n").arg(i);
    QTest::newRow("a count of 12 reads 8") << twelve
                                           << QStringList{"...in Default Browser",
                                                          "-",
                                                          "...in B1",
                                                          "...in B2",
                                                          "...in B3",
                                                          "...in B4",
                                                          "...in B5",
                                                          "...in B6",
                                                          "...in B7",
                                                          "...in B8",
                                                          "-",
                                                          "Available Browsers..."}
                                           << QStringList{"...in Default Browser",
                                                          "-",
                                                          "...in B1",
                                                          "...in B2",
                                                          "...in B3",
                                                          "...in B4",
                                                          "...in B5",
                                                          "...in B6",
                                                          "...in B7",
                                                          "...in B8"};
}

void tst_MainWindow::browserMenusFollowTheList() {
    QFETCH(QString, ini);
    QFETCH(QStringList, dropDown);
    QFETCH(QStringList, viewMenu);
    if (!ini.isEmpty())
        writeIni(ini);
    frmMain& w = startWindow();
    // Turns a menu into a plain list with "-" for separators, so texts, order and separators are
    // compared in one go.
    auto texts = [](QMenu* menu) {
        QStringList result;
        for (QAction* a : menu->actions())
            result << (a->isSeparator() ? QString("-") : a->text());
        return result;
    };
    QCOMPARE(texts(w.widgets().tbMainViewMenu), dropDown);
    QCOMPARE(texts(w.widgets().menuActionsView), viewMenu);
    // The tool button must carry this very menu object, not a copy that later rebuilds would miss.
    QCOMPARE(w.widgets().tbMainView->menu(), w.widgets().tbMainViewMenu);
}

void tst_MainWindow::trayMenuAndGate() {
    frmMain& w = startWindow();
    frmSysTray* tray = w.sysTray();
    QVERIFY(tray);
    QStringList captions, keys;
    // Separators count as items, so Help is choice 2, About 3 and Close 5. The HandleMenuChoice
    // calls in these tests use those numbers.
    for (int i = 0; i < tray->MenuItemCount(); ++i) {
        captions << tray->MenuItemCaption(i);
        keys << tray->MenuItemKey(i);
    }
    QCOMPARE(captions, QStringList({"&Quillomar", "-", "&Help", "&About...", "-", "&Close"}));
    QCOMPARE(keys, QStringList({"quillomar", "", "help", "about", "", "close"}));
    QCOMPARE(tray->DefaultMenuIndex(), 0);
    QCOMPARE(tray->menu()->defaultAction()->text(), QString("&Quillomar"));
    QCOMPARE(tray->ToolTip(), QString("Quillomar 3.0"));
    // Past the last of the six items, so the call must leave the default entry as it was.
    tray->SetDefaultMenuIndex(17);
    QCOMPARE(tray->DefaultMenuIndex(), 0);

    // While the gate is shut (a gallery run) neither help nor close does anything.
    tray->SetTrayEnabled(false);
    tray->HandleMenuChoice(2);
    tray->HandleMenuChoice(5);
    QVERIFY(fakes.desktop->opened.isEmpty());
    QVERIFY(!w.isShutDown());
    // Once the gate is open again, help opens exactly one document: choices made while it was shut
    // are dropped and not saved up.
    tray->SetTrayEnabled(true);
    tray->HandleMenuChoice(2);
    QCOMPARE(fakes.desktop->opened.size(), 1);
    QVERIFY(fakes.desktop->opened[0].endsWith("/Quillomar.chm"));

    // Close from the tray asks the same question as File > Exit.
    w.state().IsModified = true;
    // Cancel keeps the program running with one question asked; the same choice answered with No
    // then shuts it down.
    fakes.messages->answers = {MessageAnswer::Cancel};
    tray->HandleMenuChoice(5);
    QVERIFY(!w.isShutDown());
    QCOMPARE(fakes.messages->shown.size(), 1);
    fakes.messages->answers = {MessageAnswer::No};
    tray->HandleMenuChoice(5);
    QVERIFY(w.isShutDown());
}

void tst_MainWindow::trayCloseClickedInTheMenu() {
    frmMain& w = startWindow();
    frmSysTray* tray = w.sysTray();
    tray->ShowMenu();
    QMenu* menu = tray->menu();
    // The menu has to be on screen before actionGeometry() can give a usable place to click.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* close = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "&Close")
            close = action;
    }
    QVERIFY(close);
    // The shutdown takes the tray and its menu away; the menu's own click must be over
    // by then, or the menu writes into its freed self (memcheck in CI sees that).
    bool clicking = true;
    bool destroyedWhileClicking = false;
    // Copies the flag at the moment the menu is destroyed. A true here would mean that
    // mouseClick() had not yet returned.
    connect(menu, &QObject::destroyed, this, [&] { destroyedWhileClicking = clicking; });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
    clicking = false;
    // Unlike a direct HandleMenuChoice call, the shutdown after a real click comes later through
    // the event loop, so it is waited for.
    QTRY_VERIFY(w.isShutDown());
    QVERIFY(!w.sysTray());
    QVERIFY(!destroyedWhileClicking);
}

void tst_MainWindow::temporaryFolderPickerKeepsItsTree() {
    frmMain& w = startWindow();
    // Two sibling folders: the picker starts at the first, and the second lies off that path, so
    // opening the dialog has no reason of its own to expand it.
    const QString location = TestEnv::appHome() + "/tempplace";
    const QString other = TestEnv::appHome() + "/elsewhere";
    QVERIFY(QDir().mkpath(location));
    QVERIFY(QDir().mkpath(other + "/inner"));
    w.preferences().TempFolderLocation = location;
    // Each use: Browse, then look at the tree (and expand a folder off the start
    // folder's path the first time), Cancel the picker, Use this Path.
    auto use = [&](bool expand) {
        bool wasExpanded = false;
        // Both dialogs block their caller, so each step is queued before the call that opens the
        // dialog and runs inside its event loop. The outer timer handles the location dialog; the
        // inner one is set before Browse and handles the picker.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<frmTempFolderLocation*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTimer::singleShot(0, this, [&, dialog] {
                FolderTree* tree = dialog->folderPicker().ftvFolders;
                const QModelIndex folder = tree->fileSystemModel()->index(other);
                // Read before expanding, so the value tells what the previous use left behind.
                wasExpanded = tree->isExpanded(folder);
                if (expand)
                    tree->expand(folder);
                dialog->folderPicker().CancelButton->click();
            });
            dialog->btnBrowse_Click();
            dialog->OKButton_Click();
        });
        w.menuOptionsSetTempFolderLocation_Click();
        return wasExpanded;
    };
    // The first use finds the folder collapsed and expands it; the second finds it still expanded,
    // so the tree has to outlive a single use. Cancelling the picker leaves the location
    // untouched.
    QVERIFY(!use(true));
    QVERIFY(use(false));
    QCOMPARE(w.preferences().TempFolderLocation, location);
}

void tst_MainWindow::tableColourButtonShowsTheExactColour() {
    frmMain& w = startWindow();
    // The stored number has red in its lowest byte: 0x563412 is red 0x12, green 0x34 and blue
    // 0x56.
    w.project().ThumbnailPage.Table.BGColor = 0x563412;
    // Writing to the project does not touch the controls, so they are brought up to date before
    // the picture is taken.
    w.SyncControlsFromProject();
    const QImage face = w.widgets().btnThumbnailsTableBGColor->grab().toImage();
    // The centre keeps clear of the button's frame. grab() also renders a button that is not on
    // the current tab.
    QCOMPARE(face.pixelColor(face.rect().center()), QColor(0x12, 0x34, 0x56));
}

void tst_MainWindow::viewGalleryMenuKeepsItsSeparator_data() {
    QTest::addColumn<int>("browsers");
    QTest::newRow("no browser listed") << 0;
    QTest::newRow("two browsers") << 2;
}

void tst_MainWindow::viewGalleryMenuKeepsItsSeparator() {
    QFETCH(int, browsers);
    frmMain& w = startWindow();
    w.preferences().BrowserCount = browsers;
    // Browser names are stored from index 1, with the count held separately.
    for (int i = 1; i <= browsers; ++i)
        w.preferences().BrowserNames[i] = "Browser " + QString::number(i);
    w.RebuildBrowserMenus();
    QMenu* menu = w.widgets().menuActionsView;
    // popup() returns at once, and the geometry is read only after the menu is exposed and laid
    // out.
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The list starts with the separator, so browser n sits at index n.
    QAction* separator = w.widgets().menuActionsViewBrowser.constFirst();
    QVERIFY(separator->isSeparator());
    // Drawn under "...in Default Browser", with or without browsers below it.
    const QRect shown = menu->actionGeometry(separator);
    // By default QMenu collapses a separator that has nothing below it, which is the case with 0
    // browsers. A height above 0 shows that it is really drawn.
    QVERIFY(shown.height() > 0);
    QVERIFY(shown.top() >= menu->actionGeometry(w.widgets().menuActionsViewDefault).bottom());
    menu->hide();
}

void tst_MainWindow::noticeWindowsDrawTheirTextInFullColour() {
    frmMain& w = startWindow();
    w.ShowPleaseWait("Please wait... Reading Project File.");
    QVERIFY(!w.isEnabled());
    QLabel* waitText = w.infoWindow()->Label1;
    // Looked at while the main window is disabled, when a label that took over that state would be
    // drawn paler.
    QCOMPARE(textColourOf(waitText), enabledTextColour(waitText));
    w.HidePleaseWait();

    // The shutdown window, looked at while the main window is disabled.
    QColor shownColour;
    QColor enabledColour;
    // close() does not return until the shutdown is over, so the label has to be sampled from a
    // timer that fires while events are handled in between. Interval 0 gives it a chance at each
    // pass.
    QTimer look;
    look.setInterval(0);
    connect(&look, &QTimer::timeout, this, [&] {
        auto* shutdown = w.findChild<frmShutdown*>();
        // Waits until the shutdown window exists and the main window is disabled. A QColor starts
        // out invalid, so a valid one also marks the sample as taken.
        if (!shutdown || w.isEnabled() || shownColour.isValid())
            return;
        shownColour = textColourOf(shutdown->lblMessage);
        enabledColour = enabledTextColour(shutdown->lblMessage);
    });
    look.start();
    w.close();
    QVERIFY(w.isShutDown());
    // Without this check two colours that were never sampled would compare as equal and the test
    // would pass.
    QVERIFY(shownColour.isValid());
    QCOMPARE(shownColour, enabledColour);
}

void tst_MainWindow::tabSwitchKeepsCurrentTab() {
    frmMain& w = startWindow();
    QCOMPARE(w.widgets().tsMain->currentWidget(), w.widgets().frmGallery);
    // Index 3 is the fourth tab, so currentTabIndex() answers 4.
    w.widgets().tsMain->setCurrentIndex(3);
    QCOMPARE(w.currentTabIndex(), 4);
    QCOMPARE(w.widgets().tsMain->currentWidget(), w.widgets().frmThumbnails);
    // A new project leaves the tab where it was.
    QTest::keyClicks(w.widgets().textGalleryTitle, "y");
    // The typed "y" made the project modified, so the new one asks first, and No drops the change.
    fakes.messages->answers = {MessageAnswer::No};
    w.NewProjectCommand();
    QCOMPARE(w.windowTitle(), QString("Quillomar 3.0 - [Gallery2]"));
    QCOMPARE(w.currentTabIndex(), 4);
}

void tst_MainWindow::spinnerWritesTheNumber_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("after");
    QTest::newRow("rows up") << "textThumbnailsTableRows"
                             << "5" << 1 << "6";
    // At either limit a step leaves the text as it is: 0 minus 1 stays 0, and 99999 plus 1 stays
    // 99999.
    QTest::newRow("border stays at its bottom") << "textThumbnailsTableBorder"
                                                << "0" << -1 << "0";
    QTest::newRow("width stays at its top") << "textThumbnailsImageWidth"
                                            << "99999" << 1 << "99999";
    // An empty box has no number to step from, so the first step shows the lower limit, 1.
    QTest::newRow("an emptied box spins to the bottom") << "textThumbnailsImageHeight"
                                                        << "" << 1 << "1";
    // 2.5 rounds to the even 2 and one step up gives 3; rounding it up first would give 4.
    QTest::newRow("a fraction spins from its rounded number") << "textImageWrapperImageWidth"
                                                              << "2.5" << 1 << "3";
}

void tst_MainWindow::spinnerWritesTheNumber() {
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(int, steps);
    QFETCH(QString, after);
    frmMain& w = startWindow();
    auto* box = qobject_cast<FreeTextSpinBox*>(WidgetProbe::find(&w, control));
    QVERIFY(box);
    box->setText(before);
    // Setting the text may already mark the project, so the mark is cleared right before the step.
    // It must be set again even when a limit leaves the number unchanged.
    w.state().IsModified = false;
    box->stepBy(steps);
    QCOMPARE(box->text(), after);
    QVERIFY(w.state().IsModified);
}

void tst_MainWindow::clearTemporaryFolder() {
    frmMain& w = startWindow();
    // The path ends in a separator, so names are simply appended to it.
    const QString temp = TempGalleryFolder(w.preferences().TempFolderLocation);
    // A file inside a subfolder makes sure that clearing goes below the first level. The temporary
    // folder itself has to remain, empty.
    QVERIFY(QDir().mkpath(temp + "sub"));
    QFile file(temp + "sub/page.htm");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    w.widgets().menuOptionsClearTempFolder->trigger();
    QVERIFY(QDir(temp).exists());
    QVERIFY(QDir(temp).isEmpty());
    // The window must be usable again once the clearing is done.
    QVERIFY(w.isEnabled());
}

void tst_MainWindow::temporaryFolderAtExit_data() {
    QTest::addColumn<int>("autoClear");
    QTest::newRow("auto clear 0 keeps the files") << 0;
    QTest::newRow("auto clear 1 empties the folder") << 1;
}

void tst_MainWindow::temporaryFolderAtExit() {
    QFETCH(int, autoClear);
    frmMain& w = startWindow();
    // Set after loading, since the preferences are filled then; the value takes effect at exit and
    // is also written to the file.
    w.preferences().TempFolderAutoClear = autoClear;
    const QString temp = TempGalleryFolder(w.preferences().TempFolderLocation);
    // Needs no mkpath: starting the window has already created the folder.
    QFile file(temp + "left.htm");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(w.close());
    QVERIFY(QDir(temp).exists());
    // Only auto clear 0 leaves the file behind. The folder itself survives in both cases.
    QCOMPARE(QFile::exists(temp + "left.htm"), autoClear == 0);
    QCOMPARE(ReadINIString("FOLDERS", "TempFolderAutoClear", GetIniFilePath()).Value,
             QString::number(autoClear));
}

void tst_MainWindow::exitCommandClosesLikeTheCloseBox() {
    frmMain& w = startWindow();
    QTest::keyClicks(w.widgets().textGalleryTitle, "z");
    fakes.messages->answers = {MessageAnswer::Cancel};
    // The same command runs twice: Cancel leaves the window open after one question, then No shuts
    // it down and hides it.
    w.widgets().menuFileExit->trigger();
    QVERIFY(!w.isShutDown());
    QCOMPARE(fakes.messages->shown.size(), 1);
    fakes.messages->answers = {MessageAnswer::No};
    w.widgets().menuFileExit->trigger();
    QVERIFY(w.isShutDown());
    QVERIFY(!w.isVisible());
}

void tst_MainWindow::galleryCommandsReachTheDriver() {
    writeIni("[BROWSERS]\r\nCount=\"3\"\r\nName1=\"A\"\r\nName2=\"B\"\r\nName3=\"C\"\r\n");
    QList<QPair<int, int>> runs;
    auto services = fakes.services();
    // Replaced before the window is constructed, which is why startWindow() is not used. Each run
    // is only noted as a pair of mode and browser.
    services->createGallery = [&runs](frmMain&, int mode, int browser) { runs.append({mode, browser}); };
    window = std::make_unique<frmMain>(services);
    frmMain& w = *window;
    w.Form_Load(QString());
    w.show();

    // The drop-down holds the default entry, a separator, A, B and C at indexes 0 to 4, so index 3
    // is browser 2.
    w.widgets().tbMainViewMenu->actions().at(3)->trigger(); // position 4: browser 2
    w.widgets().tbMainViewMenu->actions().at(0)->trigger(); // "default"
    w.widgets().tbMainView->click();                        // the button itself: the default browser
    w.widgets().menuActionsViewBrowser.at(3)->trigger();    // "...in C"
    w.widgets().menuActionsViewDefault->trigger();
    w.widgets().menuActionsCreate->trigger();
    // View commands run in mode 1 and the create command in mode 0. Browser 0 is the default one,
    // and the order is that of the triggers above.
    const QList<QPair<int, int>> expected = {{1, 2}, {1, 0}, {1, 0}, {1, 3}, {1, 0}, {0, 0}};
    QCOMPARE(runs, expected);
    QCOMPARE(w.widgets().menuActionsCreate->shortcut(), QKeySequence("Ctrl+G"));
    QCOMPARE(w.widgets().menuActionsViewDefault->shortcut(), QKeySequence("Ctrl+I"));
}

void tst_MainWindow::closeIgnoredDuringAGalleryRun() {
    // Both flags start as true, the failing value, so the test can't pass if the replaced service
    // is never called.
    bool closedDuringRun = true;
    bool trayClosedDuringRun = true;
    auto services = fakes.services();
    services->createGallery = [&](frmMain& w, int, int) {
        // QVERIFY leaves only the lambda when it fails; the flags then stay true and the outer
        // checks fail as well.
        QVERIFY(w.galleryRunActive());
        closedDuringRun = w.close();
        w.sysTray()->HandleMenuChoice(5);
        trayClosedDuringRun = w.isShutDown();
    };
    window = std::make_unique<frmMain>(services);
    window->Form_Load(QString());
    window->show();
    window->CreateGalleryCommand();
    QVERIFY(!closedDuringRun);
    QVERIFY(!trayClosedDuringRun);
    // The mark of a run must be gone once the command returns, or the window could never be closed
    // again.
    QVERIFY(!window->galleryRunActive());
    QVERIFY(window->close());
}

void tst_MainWindow::saveAndOpenShowTheProject() {
    frmMain& w = startWindow();
    // Given as an index: 2 is the entry shown as "thumbnail frame right" after reopening.
    WidgetProbe::setValue(w.widgets().comboGalleryLayoutType, "2");
    WidgetProbe::setValue(w.widgets().textThumbnailsTableRows, "3");
    WidgetProbe::setValue(w.widgets().checkGalleryFramesDisplayBorders, "1");
    const QString path = TestEnv::appHome() + "/holiday.qmp";
    fakes.files->answers = {path};
    w.SaveProjectAsCommand();
    QVERIFY(QFile::exists(path));
    QCOMPARE(w.windowTitle(), QString("Quillomar 3.0 - [holiday.qmp]"));
    QVERIFY(!w.state().IsModified);
    QCOMPARE(fakes.files->asked.size(), 1);
    QCOMPARE(fakes.files->asked[0].title, QString("Save Gallery Project As"));

    w.NewProjectCommand(); // saved: no question
    QVERIFY(fakes.messages->shown.isEmpty());
    // Back at the defaults, so the values seen after opening can only have come from the saved
    // file.
    QCOMPARE(WidgetProbe::shownValue(w.widgets().comboGalleryLayoutType), QString("single frame"));
    QCOMPARE(WidgetProbe::shownValue(w.widgets().textThumbnailsTableRows), QString("5"));

    fakes.files->answers = {path};
    w.OpenProjectCommand();
    QCOMPARE(w.windowTitle(), QString("Quillomar 3.0 - [holiday.qmp]"));
    QCOMPARE(WidgetProbe::shownValue(w.widgets().comboGalleryLayoutType), QString("thumbnail frame right"));
    QCOMPARE(WidgetProbe::shownValue(w.widgets().textThumbnailsTableRows), QString("3"));
    QCOMPARE(WidgetProbe::shownValue(w.widgets().checkGalleryFramesDisplayBorders), QString("1"));
    // Opening must also apply what depends on the layout, not just the values: the group hidden
    // for "single frame" is on show again.
    QVERIFY(WidgetProbe::shownOnItsPage(w.widgets().frmFrameLayoutMultipleFrames));
    QVERIFY(!w.state().IsModified);
    QVERIFY(w.isEnabled());
    // The wait notice is hidden but keeps its last text, which proves that it was used while
    // reading.
    QVERIFY(w.infoWindow()->isHidden());
    QCOMPARE(w.infoWindow()->Label1->text(), QString("Please wait... Reading Project File."));
    QCOMPARE(w.state().ProjectFolder, w.state().CurrentProjectFolder);

    // The folder of the last project is the preference written at exit.
    QVERIFY(w.close());
    // Closing does not destroy the window object, so its state can still be compared with the
    // file.
    QCOMPARE(ReadINIString("FOLDERS", "ProjectFolder", GetIniFilePath()).Value,
             w.state().CurrentProjectFolder);
}

void tst_MainWindow::browserListEditingWritesTheList() {
    writeIni("[BROWSERS]\r\nCount=\"2\"\r\nName1=\"A\"\r\nLocation1=\"/a\"\r\nName2=\"B\"\r\nLocation2=\"/"
             "b\"\r\n");
    QList<BrowserEntry> handedIn;
    auto services = fakes.services();
    // The editor changes the list in place. Dropping A and adding C turns A, B into B, C, with the
    // count still 2.
    services->editBrowserList = [&handedIn](QWidget*, QList<BrowserEntry>& browsers) {
        handedIn = browsers;
        browsers.removeFirst();
        browsers.append(BrowserEntry{"C", "/c"});
    };
    window = std::make_unique<frmMain>(services);
    frmMain& w = *window;
    w.Form_Load(QString());
    w.show();

    w.widgets().menuOptionsAvailableBrowsers->trigger();
    QCOMPARE(handedIn, QList<BrowserEntry>({{"A", "/a"}, {"B", "/b"}}));
    QCOMPARE(w.preferences().BrowserCount, 2);
    QCOMPARE(w.widgets().tbMainViewMenu->actions().at(2)->text(), QString("...in B"));
    QCOMPARE(w.widgets().tbMainViewMenu->actions().at(3)->text(), QString("...in C"));
    // Looked up while the window is still open: an edit is saved at once and not just at exit.
    QCOMPARE(ReadINIString("BROWSERS", "Count", GetIniFilePath()).Value, QString("2"));
    // The entries are numbered anew from 1, so B moves from Name2 to Name1 and the location of C
    // becomes Location2.
    QCOMPARE(ReadINIString("BROWSERS", "Name1", GetIniFilePath()).Value, QString("B"));
    QCOMPARE(ReadINIString("BROWSERS", "Location2", GetIniFilePath()).Value, QString("/c"));
    QCOMPARE(w.statusText(), QString());

    // The drop-down's last entry runs the same editing.
    w.widgets().tbMainViewMenu->actions().last()->trigger();
    // The second edit is handed the result of the first, not the list that was loaded at the
    // start.
    QCOMPARE(handedIn, QList<BrowserEntry>({{"B", "/b"}, {"C", "/c"}}));
}

void tst_MainWindow::editorButtonsReachTheirDialogs() {
    frmMain& w = startWindow();
    // The path need not exist: it is taken over as it is into both the project and the text box.
    fakes.files->answers = {"/pictures/paper.jpg"};
    w.widgets().btnThumbnailsPageBackDropBrowse->click();
    QCOMPARE(fakes.files->asked.size(), 1);
    QCOMPARE(fakes.files->asked[0].title, QString("Select Backdrop Image for Thumbnail Page"));
    QCOMPARE(w.project().ThumbnailPage.Backdrop, QString("/pictures/paper.jpg"));
    QCOMPARE(w.widgets().textThumbnailsPageBackdrop->text(), QString("/pictures/paper.jpg"));
    // The folder of the chosen file, with its closing slash, becomes the image source folder in
    // the preferences.
    QCOMPARE(w.preferences().ImageSourceFolder, QString("/pictures/"));
    QVERIFY(w.state().IsModified);
}

void tst_MainWindow::addFilesUpdatesTheCounts() {
    frmMain& w = startWindow();
    // A picture from the source tree, found through a path set at build time. The entry's name
    // drops the folder and the extension.
    fakes.files->answers = {QString(QM_SOURCE_DIR) + "/examples/images/dune.jpg"};
    w.widgets().btnImagesAddFiles->click();
    QCOMPARE(w.imageCount(), 1);
    QCOMPARE(w.images().at(0).Name, QString("dune"));
    QCOMPARE(w.widgets().sbMainPanel2->text(), QString("1 Image(s)"));
    // The label's wording is fixed, so a single image also reads "1 Images on 1 Pages".
    QCOMPARE(w.widgets().lblThumbnailsPageCount->text(), QString("1 Images on 1 Pages"));
    QCOMPARE(w.widgets().lvImagesList->model()->rowCount(), 1);
    QVERIFY(w.state().IsModified);
    // Removing all images asks for confirmation, so the Yes must be ready before the click.
    fakes.messages->answers = {MessageAnswer::Yes};
    w.widgets().btnImagesRemoveAll->click();
    QCOMPARE(w.widgets().sbMainPanel2->text(), QString("0 Image(s)"));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
