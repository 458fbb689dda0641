/*
 * Drives the main window through edits of its settings controls and compares the controls and the
 * project model with what each row expects. A second test writes a project file and opens it in
 * the same window, and a third applies the rules to a bare project with no window at all. The
 * window is created once and shared; freshWindow starts a new project in it before each use, so
 * rows do not build on each other. Rows are plain strings that dependencyRules splits, applies
 * through WidgetProbe and reads back through observe.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTest>

#include <memory>

#include "helper_fakeservices.h"
#include "helper_widgets.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/projectlifecycle.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"
#include "project/settingsrules.h"
#include "testenv.h"
#include "ui/main/frmmain.h"
#include "ui/widgets/freetextspinbox.h"

// The dependency rules of the settings controls: a change through a control and
// what it does to other controls and to the model. The rows follow the order in
// which the defaults and the project reader set the controls.
class tst_MainWindowRules : public QObject {
    Q_OBJECT

    FakeServices fakes;
    // Created by the first freshWindow call and kept until cleanupTestCase. It is declared after
    // fakes, so the services it was built from are destroyed later than the window.
    std::unique_ptr<frmMain> window;

    // Loads and shows the window only on the first call; later calls just start a new project. The
    // returned reference stays valid until cleanupTestCase resets the pointer.
    frmMain& freshWindow() {
        if (!window) {
            window = std::make_unique<frmMain>(fakes.services());
            window->Form_Load(QString());
            window->show();
        }
        // Back to an untouched default project for every row.
        window->state().IsModified = true;
        // The answer has to be in place before the command runs. With the project marked as
        // modified, a No drops the edits of the previous row instead of saving them. Assigning the
        // list also clears answers left over from earlier.
        fakes.messages->answers = {MessageAnswer::No};
        window->NewProjectCommand();
        return *window;
    }

    // "layout" and "frameName" are members of the model; any other name is a control.
    QString observe(frmMain& w, const QString& what, const QString& aspect) {
        // frameName and thumbFrameSize are read from the model and return before the widget
        // lookup, so the aspect is ignored for them.
        if (what == "frameName")
            return w.project().Layout.ImageFrameName;
        if (what == "thumbFrameSize")
            return QString::number(w.project().ThumbFrameSize);
        QWidget* c = WidgetProbe::find(&w, what);
        // A wrong control name gives a text that matches no expectation, so the row fails with
        // that text in its message rather than crashing on a null pointer.
        if (!c)
            return "<missing>";
        // States become "1" or "0" because the expected side of a row is text as well.
        if (aspect == "shown")
            return WidgetProbe::shownOnItsPage(c) ? "1" : "0";
        if (aspect == "enabled")
            return c->isEnabled() ? "1" : "0";
        if (aspect == "items")
            return WidgetProbe::listItems(c);
        // The value aspect ends here, and so does a name that matches none of the aspects above.
        return WidgetProbe::shownValue(c);
    }

private slots:
    void initTestCase() { TestEnv::isolate(); }
    void cleanupTestCase() {
        // There is no window if only the model rows were run, since those never call freshWindow.
        if (window) {
            // Rows of dependencyRules leave the project modified; clearing the flag first means
            // close has no unsaved changes to ask about.
            window->state().IsModified = false;
            window->close();
        }
        window.reset();
    }

    void dependencyRules_data();
    void dependencyRules();
    void readProjectShowsTheRulesStates();
    void modelRulesInReaderOrder_data();
    void modelRulesInReaderOrder();
};

// Every row starts from the default project, so its changes must hold each step the effects depend
// on.
void tst_MainWindowRules::dependencyRules_data() {
    // changes: "control=value" separated by ";", applied in order as user edits.
    // effects: "thing.aspect=expected" separated by ";" (aspect: value, shown,
    // enabled, items; model members take no aspect).
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("effects");

    QTest::newRow("layout top: two-frame settings, image_frame, index link off")
        << "comboGalleryLayoutType=3"
        << "frmFrameLayoutMultipleFrames.shown=1;frmFrameLayoutSingleFrame.shown=0;frameName=image_frame;"
           "btnPageLinksImageIndexLink.enabled=0";
    // The first change already replaces the default _self with image_frame. Going on to another
    // two-frame layout must keep a real frame name and not fall back to a reserved one.
    QTest::newRow("layout left to bottom replaces a reserved target")
        << "comboGalleryLayoutType=1;comboGalleryLayoutType=4"
        << "frameName=image_frame";
    // A round trip: the two-frame layout sets a frame name and disables the index link, and the
    // return to 0 has to undo both.
    QTest::newRow("layout back to single frame forces _self")
        << "comboGalleryLayoutType=2;comboGalleryLayoutType=0"
        << "frameName=_self;frmFrameLayoutSingleFrame.shown=1;btnPageLinksImageIndexLink.enabled=1";
    // The size is typed before percent is switched on, so 150 is legal at first and is then cut to
    // 99, in the text box and in the model alike.
    QTest::newRow("size in percent relabels and cuts the size")
        << "comboGalleryLayoutType=1;textGalleryFrameSize=150;checkGalleryFrameSizeInPercent=1"
        << "lblFrameLayoutFrameSize.value=Frame Size (%);textGalleryFrameSize.value=99;thumbFrameSize=99";
    // The size starts at 200 and percent cuts it to 99. The old number is not remembered, so
    // switching percent off changes the label but leaves 99.
    QTest::newRow("size in percent off relabels, keeps 99")
        << "comboGalleryLayoutType=1;checkGalleryFrameSizeInPercent=1;checkGalleryFrameSizeInPercent=0"
        << "lblFrameLayoutFrameSize.value=Frame Size (Pixels);textGalleryFrameSize.value=99";
    QTest::newRow("sizing priority alone stores nothing")
        << "comboGalleryLayoutType=1;comboGalleryFrameSizingPriority=1"
        << "thumbFrameSize=200";
    QTest::newRow("slide show shows its settings")
        << "checkGallerySlideShow=1"
        << "frmFrameLayoutSlideShow.shown=1;checkImageWrapperUse.value=1";
    // The wrapper pages are switched off first, so the final 1 can only come from the slide show
    // rule. The frames that depend on the pages have to follow the changed check box.
    QTest::newRow("slide show switches wrapper pages on")
        << "checkImageWrapperUse=0;checkGallerySlideShow=1"
        << "checkImageWrapperUse.value=1;frmImageWrapperCodeSettings.shown=1;frmImageWrapperImageSettings."
           "shown=1;"
           "frmPageLinksOnImagePages.shown=1;frmCaptionsImages.shown=1";
    // The same two controls as in the row above in the opposite order: the last edit wins, so both
    // end at 0 and the slide show must not switch the pages on again.
    QTest::newRow("wrapper pages off switch the slide show off")
        << "checkGallerySlideShow=1;checkImageWrapperUse=0"
        << "checkGallerySlideShow.value=0;frmFrameLayoutSlideShow.shown=0;frmImageWrapperCodeSettings.shown="
           "0;"
           "frmImageWrapperImageSettings.shown=0;frmPageLinksOnImagePages.shown=0;frmCaptionsImages.shown=0";
    // The choice goes to 0 first and then to 1, so the controls are hidden by a real change.
    // Auto-start has to be on while its check box cannot be seen.
    QTest::newRow("first image hides the auto-start controls")
        << "checkGallerySlideShow=1;comboGallerySlideShowBeginWith=0;comboGallerySlideShowBeginWith=1"
        << "checkGallerySlideShowAutoStart.shown=0;textGallerySlideShowAutoStartDelay.shown=0;lblSeconds."
           "shown=0;"
           "checkGallerySlideShowAutoStart.value=1";
    QTest::newRow("first thumbnail page shows them")
        << "checkGallerySlideShow=1;comboGallerySlideShowBeginWith=0"
        << "checkGallerySlideShowAutoStart.shown=1;textGallerySlideShowAutoStartDelay.shown=1;lblSeconds."
           "shown=1";
    QTest::newRow("action after image other than next hides start-over")
        << "checkGallerySlideShow=1;comboGallerySlideShowActionAfterImage=2"
        << "comboGallerySlideShowStartOverWith.shown=0;lblFrameLayoutSlideShowStartOverWith.shown=0";
    // The header and footer button is checked as still shown, which tells hiding the size controls
    // apart from hiding the settings around them.
    QTest::newRow("keep image size hides every wrapper size control")
        << "checkImageWrapperImageKeepSize=1"
        << "frmImageWrapperImageSettingsSub.shown=0;checkImageWrapperImageKeepAspectRatio.shown=0;"
           "textImageWrapperImageHeight.shown=0;btnImageWrapperImageHeaderAndFooter.shown=1";
    QTest::newRow("wrapper aspect ratio off shows both sizes, hides set width")
        << "checkImageWrapperImageKeepAspectRatio=0"
        << "checkImageWrapperImageSetWidth.shown=0;textImageWrapperImageWidth.shown=1;"
           "lblImageWrapperImageWidth.shown=1;textImageWrapperImageHeight.shown=1";
    QTest::newRow("wrapper set width shows the width only")
        << "checkImageWrapperImageSetWidth=1"
        << "textImageWrapperImageWidth.shown=1;textImageWrapperImageHeight.shown=0;"
           "lblImageWrapperImageHeight.shown=0";
    // Set width keeps its check mark while it is hidden: 1, then ratio off, then ratio on again
    // still gives the width box and no height box.
    QTest::newRow("wrapper aspect ratio on again: set width decides")
        << "checkImageWrapperImageSetWidth=1;checkImageWrapperImageKeepAspectRatio=0;"
           "checkImageWrapperImageKeepAspectRatio=1"
        << "checkImageWrapperImageSetWidth.shown=1;checkImageWrapperImageSetWidth.value=1;"
           "textImageWrapperImageWidth.shown=1;textImageWrapperImageHeight.shown=0";
    QTest::newRow("wrapper colours enable their button") << "checkImageWrapperSetColors=1"
                                                         << "btnImageWrapperColors.enabled=1";
    QTest::newRow("table background colour shows its button")
        << "checkThumbnailsTableUseBGColor=1"
        << "btnThumbnailsTableBGColor.shown=1;Command1.shown=1";
    QTest::newRow("table background colour off uncovers the stand-in")
        << "checkThumbnailsTableUseBGColor=1;checkThumbnailsTableUseBGColor=0"
        << "btnThumbnailsTableBGColor.shown=0;Command1.enabled=0";
    QTest::newRow("thumbnail page colours enable their button") << "checkThumbnailsPageSetColors=1"
                                                                << "btnThumbnailsPageColors.enabled=1";
    // With the ratio kept only one dimension is entered. Without set width that is the height; the
    // next row swaps the two.
    QTest::newRow("thumbnail aspect ratio with height")
        << "checkThumbnailsImageKeepAspectRatio=1"
        << "checkThumbnailsImageSetWidth.shown=1;textThumbnailsImageWidth.shown=0;lblThumbnailsWidth.shown=0;"
           "textThumbnailsImageHeight.shown=1";
    QTest::newRow("thumbnail aspect ratio with width")
        << "checkThumbnailsImageKeepAspectRatio=1;checkThumbnailsImageSetWidth=1"
        << "textThumbnailsImageWidth.shown=1;textThumbnailsImageHeight.shown=0;lblThumbnailsHeight.shown=0";
    QTest::newRow("regular image caption enables button and lists")
        << "checkCaptionsImagesRegular=1"
        << "btnCaptionsImagesRegular.enabled=1;comboCaptionsImagesRegularPlacement.enabled=1;"
           "comboCaptionsImagesRegularAlignment.enabled=1";
    QTest::newRow("popup captions enable their buttons")
        << "checkCaptionsImagesPopup=1;checkCaptionsThumbnailsPopup=1"
        << "btnCaptionsImagesPopup.enabled=1;btnCaptionsThumbnailsPopup.enabled=1";
    // A side placement offers top, center and bottom. The words of the list depend on the
    // placement, and the selection must survive that instead of ending up empty.
    QTest::newRow("placement left keeps the last alignment")
        << "checkCaptionsImagesRegular=1;comboCaptionsImagesRegularPlacement=0"
        << "comboCaptionsImagesRegularAlignment.items=align top|align center|align bottom;"
           "comboCaptionsImagesRegularAlignment.value=align bottom";
    // Placement 1 gives the top, center, bottom list and placement 2 the left, center, right one,
    // so the list changes between the two edits while center stays selected.
    QTest::newRow("thumbnail placement above keeps center")
        << "checkCaptionsThumbnailsRegular=1;comboCaptionsThumbnailsRegularPlacement=1;"
           "comboCaptionsThumbnailsRegularPlacement=2"
        << "comboCaptionsThumbnailsRegularAlignment.items=align left|align center|align right;"
           "comboCaptionsThumbnailsRegularAlignment.value=align center";
    QTest::newRow("direct links enable their limit") << "checkPageLinksThumbnailDirectLinks=1"
                                                     << "textPageLinksThumbnailMaxDirectLinks.enabled=1";
}

// Splits the row's two strings, plays the changes as edits and then reads each effect. The effects
// are read after the last change, so states in between are not checked.
void tst_MainWindowRules::dependencyRules() {
    QFETCH(QString, changes);
    QFETCH(QString, effects);
    frmMain& w = freshWindow();
    // Without a clean start, the check after the edits that the project is modified would pass
    // even if no edit had marked it.
    QVERIFY(!w.state().IsModified);

    for (const QString& change : changes.split(';', Qt::SkipEmptyParts)) {
        const QString name = change.section('=', 0, 0);
        QWidget* c = WidgetProbe::find(&w, name);
        // Stops the row with the control's name before setValue would be handed a null pointer.
        QVERIFY2(c, qPrintable(name));
        // The value is everything after the first "=", so it may contain that character itself.
        WidgetProbe::setValue(c, change.section('=', 1));
    }
    QVERIFY(w.state().IsModified);

    for (const QString& effect : effects.split(';', Qt::SkipEmptyParts)) {
        const QString target = effect.section('=', 0, 0);
        const QString expected = effect.section('=', 1);
        // "lblSeconds.shown=0" gives the name lblSeconds, the aspect shown and the expected 0. For
        // "frameName=_self" there is no dot, so the aspect is empty.
        const QString what = target.section('.', 0, 0);
        const QString aspect = target.section('.', 1);
        // The message names the control and aspect, which a plain comparison of two strings would
        // not show. The first mismatch ends the row.
        QVERIFY2(observe(w, what, aspect) == expected,
                 qPrintable(target + " is " + observe(w, what, aspect) + ", expected " + expected));
    }
}

// Sets the rules' inputs in a project, writes it to disk and opens it in the window, so the states
// come from reading and not from user edits.
void tst_MainWindowRules::readProjectShowsTheRulesStates() {
    frmMain& w = freshWindow();

    GalleryProject p;
    p.Title = "Summer";
    p.Layout.LayoutType = 3;
    // A name of its own is kept with a two-frame layout; image_frame only takes the place of a
    // reserved target.
    p.Layout.ImageFrameName = "main";
    // The slide show is not enabled here, because an enabled one would switch the wrapper pages on
    // again.
    p.ImagePage.Use = 0;
    p.ThumbnailPage.Table.UseBGColor = 1;
    p.ImageModify.Resize.KeepSize = 1;
    p.ThumbCaptions.RegularEnabled = 1;
    p.ThumbCaptions.RegularPlacement = 1;
    // Alignment 2 is the third entry, and the placement decides its meaning: align bottom with the
    // side list, align right with the other one.
    p.ThumbCaptions.RegularAlignment = 2;
    p.ThumbModify.Resize.KeepAspectRatio = 1;
    p.ThumbModify.Resize.SetWidth = 1;
    const QString path = TestEnv::appHome() + "/summer.qmp";
    QVERIFY(WriteProjectFile(path, p, {}));

    // The quotes are part of the argument, so opening has to cope with a quoted path.
    w.lifecycle().OpenProjectFromCommandLine("\"" + path + "\"");
    // Checked before the title so that a failed read is reported as such. The empty test comes
    // first because last() needs at least one element.
    QVERIFY(fakes.messages->shown.isEmpty() || fakes.messages->shown.last().title != "File Error");
    QCOMPARE(w.windowTitle(), QString("Quillomar 3.0 - [summer.qmp]"));
    // Reading sets many controls and so triggers their rules, but none of that may count as an
    // edit by the user.
    QVERIFY(!w.state().IsModified);
    QCOMPARE(WidgetProbe::shownValue(w.widgets().textGalleryTitle), QString("Summer"));
    QCOMPARE(w.project().Layout.ImageFrameName, QString("main"));
    QVERIFY(WidgetProbe::shownOnItsPage(w.widgets().frmFrameLayoutMultipleFrames));
    QVERIFY(!WidgetProbe::shownOnItsPage(w.widgets().frmFrameLayoutSingleFrame));
    QVERIFY(!w.widgets().btnPageLinksImageIndexLink->isEnabled());
    QVERIFY(!WidgetProbe::shownOnItsPage(w.widgets().frmImageWrapperCodeSettings));
    // Image captions belong to the wrapper pages, so Use = 0 hides them along with the code
    // settings.
    QVERIFY(!WidgetProbe::shownOnItsPage(w.widgets().frmCaptionsImages));
    QVERIFY(WidgetProbe::shownOnItsPage(w.widgets().btnThumbnailsTableBGColor));
    QVERIFY(!WidgetProbe::shownOnItsPage(w.widgets().frmImageWrapperImageSettingsSub));
    QCOMPARE(WidgetProbe::listItems(w.widgets().comboCaptionsThumbnailsRegularAlignment),
             QString("align top|align center|align bottom"));
    QCOMPARE(WidgetProbe::shownValue(w.widgets().comboCaptionsThumbnailsRegularAlignment),
             QString("align bottom"));
    QVERIFY(w.widgets().comboCaptionsThumbnailsRegularAlignment->isEnabled());
    // Set width is on with the ratio kept, so the height box has to be gone.
    QVERIFY(!WidgetProbe::shownOnItsPage(w.widgets().textThumbnailsImageHeight));
}

// Nine input columns are followed by seven expected ones, and rows must stream their values in
// exactly this order. Sizes are strings because a text box can also be empty, fractional or not a
// number.
void tst_MainWindowRules::modelRulesInReaderOrder_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("frameName");
    QTest::addColumn<int>("slideShow");
    QTest::addColumn<int>("wrappers");
    QTest::addColumn<QString>("frameSize");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("thumbWidth");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("maxLinks");
    // Expected.
    QTest::addColumn<QString>("frameNameAfter");
    QTest::addColumn<int>("wrappersAfter");
    QTest::addColumn<QString>("frameSizeAfter");
    QTest::addColumn<int>("thumbFrameSizeAfter");
    QTest::addColumn<QString>("thumbWidthAfter");
    QTest::addColumn<QString>("borderAfter");
    QTest::addColumn<QString>("maxLinksAfter");

    QTest::newRow("defaults stay") << 0 << "_self" << 0 << 1 << "200" << 0 << "60"
                                   << "0"
                                   << "0"
                                   << "_self" << 1 << "200" << 200 << "60"
                                   << "0"
                                   << "0";
    // A file has no last edit, so the conflict needs a fixed winner: slide show 1 with pages 0
    // gives pages 1. In the window, switching the pages off would switch the slide show off
    // instead.
    QTest::newRow("slide show wins over wrapper pages off") << 0 << "_self" << 1 << 0 << "200" << 0 << "60"
                                                            << "0"
                                                            << "0"
                                                            << "_self" << 1 << "200" << 200 << "60"
                                                            << "0"
                                                            << "0";
    // The reserved _top becomes image_frame, 500 percent becomes 99, width 0 is raised to 1 and
    // border -3 to 0. The "x" is not a number and leaves an empty text, not 0.
    QTest::newRow("two frames, percent cap, lower bounds") << 2 << "_top" << 0 << 1 << "500" << 1 << "0"
                                                           << "-3"
                                                           << "x"
                                                           << "image_frame" << 1 << "99" << 99 << "1"
                                                           << "0"
                                                           << "";
    // The text keeps 2.5 while the whole-number size becomes 2; rounding halves upwards would give
    // 3. The link limit of -1 is raised to 0.
    QTest::newRow("fractions kept, frame size rounded to even")
        << 1 << "main" << 0 << 1 << "2.5" << 0 << "7.5"
        << "1.5"
        << "-1"
        << "main" << 1 << "2.5" << 2 << "7.5"
        << "1.5"
        << "0";
    // Empty is not treated as 0, so the width is not raised to 1. ThumbFrameSize keeps the 200 a
    // new project starts with, and the single-frame layout forces _self over "x".
    QTest::newRow("empty boxes stay empty, stored size kept") << 0 << "x" << 0 << 1 << "" << 0 << ""
                                                              << ""
                                                              << ""
                                                              << "_self" << 1 << "" << 200 << ""
                                                              << ""
                                                              << "";
}

void tst_MainWindowRules::modelRulesInReaderOrder() {
    QFETCH(int, layout);
    QFETCH(QString, frameName);
    QFETCH(int, slideShow);
    QFETCH(int, wrappers);
    QFETCH(QString, frameSize);
    QFETCH(int, percent);
    QFETCH(QString, thumbWidth);
    QFETCH(QString, border);
    QFETCH(QString, maxLinks);
    GalleryProject p;
    p.Layout.LayoutType = layout;
    p.Layout.ImageFrameName = frameName;
    p.SlideShow.Enabled = slideShow;
    p.ImagePage.Use = wrappers;
    p.Layout.FrameSize = frameSize;
    p.Layout.FrameSizeInPercent = percent;
    p.ThumbModify.Resize.Width = thumbWidth;
    p.ThumbnailPage.Table.Border = border;
    p.ThumbnailPage.Links.MaxDirectLinks = maxLinks;
    // Changes the project in place, so the checks below read the same fields that were filled
    // above.
    ApplyAllSettingsRules(p);
    // QTEST compares with the current row's value in the named column, so these strings must match
    // the names given to addColumn.
    QTEST(p.Layout.ImageFrameName, "frameNameAfter");
    QTEST(p.ImagePage.Use, "wrappersAfter");
    QTEST(p.Layout.FrameSize, "frameSizeAfter");
    QTEST(p.ThumbFrameSize, "thumbFrameSizeAfter");
    QTEST(p.ThumbModify.Resize.Width, "thumbWidthAfter");
    QTEST(p.ThumbnailPage.Table.Border, "borderAfter");
    QTEST(p.ThumbnailPage.Links.MaxDirectLinks, "maxLinksAfter");
}

QTEST_MAIN(tst_MainWindowRules)
#include "tst_mainwindow_rules.moc"
