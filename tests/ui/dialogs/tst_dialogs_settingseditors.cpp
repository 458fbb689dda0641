/*
 * Calls the button handlers of SettingsEditors on an in-memory gallery project and checks what
 * each editor stores and when the project becomes modified. context() hands the editors pointers
 * to the fixture's project, state, preferences and fake services. Where a handler opens a dialog,
 * the test first replaces showModal with a lambda that plays the user: it reads and changes
 * controls, presses a button and returns, after which the handler copies the result back. init()
 * restores the shared members before each run, so no test sees another's edits. aboutBox() alone
 * works on its dialog directly.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "fixturejpeg.h"
#include "helper_fakeservices.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectstate.h"
#include "project/tempfolder.h"
#include "testenv.h"
#include "ui/dialogs/colordialogs.h"
#include "ui/dialogs/frmabout.h"
#include "ui/dialogs/frmfilenamesettings.h"
#include "ui/dialogs/frmframenamesettings.h"
#include "ui/dialogs/frmhtml.h"
#include "ui/dialogs/frmhtmlsingle.h"
#include "ui/dialogs/frmimagedescriptions.h"
#include "ui/dialogs/frmimagefilters.h"
#include "ui/dialogs/frmlinks.h"
#include "ui/dialogs/frmselectcolors.h"
#include "ui/dialogs/frmwatermark.h"
#include "ui/dialogs/settingseditors.h"

namespace {

// Answers colour requests from a queue, one entry per call. An empty queue or an empty entry acts
// as Cancel, returning false with the colour and the custom table left alone. A test that asks
// twice must therefore supply a colour twice.
class FakeColorService : public ColorDialogService {
public:
    QList<std::optional<Colour>> answers;
    bool ShowColorDialog(QWidget*, Colour& colour, CustomColorTable& custom) override {
        const std::optional<Colour> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        if (!answer)
            return false;
        colour = *answer;
        // Marks the last custom colour slot, so a test can see that the table edited by the dialog
        // finds its way back into the project state.
        custom[15] = *answer;
        return true;
    }
};

// Always cancels. It is there because the context needs a font service; the tests here do not
// browse for fonts.
class FakeFontService : public FontDialogService {
public:
    bool ShowFontDialog(QWidget*, const QString&, FontRecord&) override { return false; }
};

using Handler = void (SettingsEditors::*)();

} // namespace

// The tests compare against a default-constructed GalleryProject wherever the point is that a
// setting was left alone.
class tst_DialogsSettingsEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void singleTextStoredOnlyWhenChanged_data();
    void singleTextStoredOnlyWhenChanged();
    void untouchedEditorsChangeNothing();
    void pairStoresOnlyTheChangedText_data();
    void pairStoresOnlyTheChangedText();
    void pageColoursApplyAndCancel_data();
    void pageColoursApplyAndCancel();
    void filtersCancelledKeepsModel();
    void filterQualityReachesWatermark();
    void watermarkCancelKeepsModel();
    void backdropChosenAndCancelled_data();
    void backdropChosenAndCancelled();
    void tableColour();
    void bothFrameNameButtonsOpenTheSameDialog();
    void fileNameSettings();
    void pageLinksCopyBack_data();
    void pageLinksCopyBack();
    void indexLinkKeepsHiddenBox();
    void descriptionWindowOpensUnmodified();
    void aboutBox();

private:
    SettingsEditorContext context();

    FakeMessageService messages;
    FakeFileDialogService files;
    FakeColorService colours;
    FakeFontService fonts;
    GalleryProject project;
    ProjectState state;
    Preferences preferences;
    ImageList images;
    // Counts calls to the refreshControls callback, so a test can tell a stored change from a
    // cancelled one.
    int refreshed = 0;
};

// The temp folder is set here once. init() must not replace preferences as a whole, or this path
// would be lost for the later tests.
void tst_DialogsSettingsEditors::initTestCase() {
    TestEnv::isolate();
    preferences.TempFolderLocation = TestEnv::appHome() + "/temp";
    QVERIFY(QDir().mkpath(TempGalleryFolder(preferences.TempFolderLocation)));
    FixtureJpeg::Options options;
    QVERIFY(FixtureJpeg::write(TestEnv::appHome() + "/one.jpg", options));
}

// Assigns new values to the members instead of recreating them, so their addresses stay the same.
// Runs before each data row too, which matters because the rows write into project.
void tst_DialogsSettingsEditors::init() {
    messages = FakeMessageService();
    files = FakeFileDialogService();
    colours.answers.clear();
    project = GalleryProject();
    state = ProjectState();
    // Choosing a backdrop moves this folder to that of the chosen file, so it has to be put back
    // for the next row.
    preferences.ImageSourceFolder = "/start/";
    images.clear();
    // One entry at row 0, the row that context() reports as selected. Its third field is the path
    // of the JPEG written by initTestCase().
    images.insertEntry(0, ImageEntry{"one", {}, TestEnv::appHome() + "/one.jpg", {}, {}, "d", "t"});
    refreshed = 0;
}

// Builds a context that points into this fixture and owns nothing. The SettingsEditors made from
// it are locals of the test functions, so they are gone before the members they point to.
SettingsEditorContext tst_DialogsSettingsEditors::context() {
    SettingsEditorContext c;
    c.project = &project;
    c.state = &state;
    c.preferences = &preferences;
    c.images = &images;
    // Always row 0, which is valid because init() inserts an image there.
    c.selectedRow = [] { return 0; };
    c.refreshControls = [this] { ++refreshed; };
    c.messages = &messages;
    c.files = &files;
    c.colors = &colours;
    c.fonts = &fonts;
    return c;
}

// Makes two rows for each of the eight captions, one that types nothing and one that types a
// single character. The index i picks the handler in the table of the test function, so both lists
// must keep the same order.
void tst_DialogsSettingsEditors::singleTextStoredOnlyWhenChanged_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("modified");
    const QStringList captions{"Information about this Gallery", "Gallery <HEAD> Code",
                               "Image Wrapper <HEAD> Code",      "Thumbnail Page <HEAD> Code",
                               "Image Regular Caption Code",     "Image Popup Caption Code",
                               "Thumbnail Regular Caption Code", "Thumbnail Popup Caption Code"};
    for (int i = 0; i < captions.size(); ++i) {
        // The caption is passed as an argument and not as the format, since addRow() reads its
        // first parameter in printf style.
        QTest::addRow("%s unchanged", qPrintable(captions[i])) << i << captions[i] << QString() << false;
        QTest::addRow("%s one character", qPrintable(captions[i]))
            << i << captions[i] << QString("x") << true;
    }
}

// Opens one single-text editor, types the row's text and closes it. The modified flag must follow
// from an actual difference: with nothing typed the whole project stays equal to its copy, with
// "x" typed the field becomes "codex" and the flag is set.
void tst_DialogsSettingsEditors::singleTextStoredOnlyWhenChanged() {
    QFETCH(int, button);
    QFETCH(QString, typed);
    // Pairs each handler with the one project field it may change. A wrong pairing in the editors
    // shows up as the wrong starting text or as a change in the wrong place.
    const QList<QPair<Handler, QString*>> table{
        {&SettingsEditors::btnGalleryInfo_Click, &project.Info},
        {&SettingsEditors::btnGalleryHEAD_Click, &project.HeadCode},
        {&SettingsEditors::btnImageWrapperHEAD_Click, &project.ImagePage.HeadCode},
        {&SettingsEditors::btnThumbnailsPageHEAD_Click, &project.ThumbnailPage.HeadCode},
        {&SettingsEditors::btnCaptionsImagesRegular_Click, &project.ImageCaptions.RegularCaption},
        {&SettingsEditors::btnCaptionsImagesPopup_Click, &project.ImageCaptions.PopupCaption},
        {&SettingsEditors::btnCaptionsThumbnailsRegular_Click, &project.ThumbCaptions.RegularCaption},
        {&SettingsEditors::btnCaptionsThumbnailsPopup_Click, &project.ThumbCaptions.PopupCaption}};
    *table[button].second = "code";
    // Copied after the field was set to "code", so that the later comparison covers the editor's
    // effect only.
    const GalleryProject before = project;
    SettingsEditors editors(context());
    QString caption, shown;
    // Runs in place of the modal loop, so no user is needed and the handler continues as soon as
    // the lambda returns. It captures by reference to pass the caption and text out to the checks
    // after the call.
    editors.showModal = [&](QDialog& dialog) {
        // The cast is unchecked and relies on these eight handlers opening a frmHTMLSingle.
        auto& editor = static_cast<frmHTMLSingle&>(dialog);
        caption = editor.windowTitle();
        shown = editor.text();
        // The cursor goes to the end first, so the typed text follows "code" instead of landing
        // before it.
        editor.textHTML->moveCursor(QTextCursor::End);
        editor.textHTML->insertPlainText(typed);
        editor.btnClose_Click();
    };
    (editors.*table[button].first)();
    QTEST(caption, "caption");
    QCOMPARE(shown, QString("code"));
    QTEST(state.IsModified, "modified");
    QCOMPARE(*table[button].second, "code" + typed);
    if (typed.isEmpty())
        QVERIFY(project == before);
}

// Closing an editor without typing must leave the stored code exactly as it was. A QPlainTextEdit
// returns U+00A0 as an ordinary space from toPlainText(), so plainly comparing or storing the text
// of the control would change code that nobody edited.
void tst_DialogsSettingsEditors::untouchedEditorsChangeNothing() {
    // Code as pasted from a page: no-break spaces and a lone line feed.
    const QString code = QString::fromUtf8("<TD>&nbsp;\u00a0</TD>\n<TD>\u00a0x</TD>");
    project.HeadCode = code;
    project.ImagePage.BodyHeader = code;
    // The footer starts with the no-break space, so the two texts of the pair differ and a mix-up
    // between header and footer would be noticed.
    project.ImagePage.BodyFooter = "\u00a0" + code;
    SettingsEditors editors(context());
    editors.showModal = [](QDialog& dialog) {
        // A failing QVERIFY leaves only the lambda, not the test function. The failure is still
        // recorded, and the checks below go on to run. The cast to the common base fits both the
        // single and the paired editor.
        QVERIFY(static_cast<CodeEditorDialog&>(dialog).btnClose_Click());
    };
    editors.btnGalleryHEAD_Click();
    editors.btnImageWrapperBODY_Click();
    QVERIFY(!state.IsModified);
    QCOMPARE(project.HeadCode, code);
    QCOMPARE(project.ImagePage.BodyHeader, code);
    QCOMPARE(project.ImagePage.BodyFooter, "\u00a0" + code);
}

// The button numbers are positions in the table of the test function below and must follow its
// order.
void tst_DialogsSettingsEditors::pairStoresOnlyTheChangedText_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("wrapper body") << 0 << "Image Wrapper <BODY> Header and Footer";
    QTest::newRow("wrapper image") << 1 << "Image Wrapper Image HTML Header and Footer";
    QTest::newRow("thumbnail page body") << 2 << "Thumbnail Page <BODY> Header and Footer";
    QTest::newRow("thumbnail cell") << 3 << "Thumbnail Page Thumb HTML Header and Footer";
}

// Opens the same paired editor twice: first closed untouched, which must not mark the project,
// then with a new footer only. The header has to keep its earlier value while the footer is
// stored.
void tst_DialogsSettingsEditors::pairStoresOnlyTheChangedText() {
    QFETCH(int, button);
    struct Row {
        Handler handler;
        QString* header;
        QString* footer;
    };
    const QList<Row> table{{&SettingsEditors::btnImageWrapperBODY_Click, &project.ImagePage.BodyHeader,
                            &project.ImagePage.BodyFooter},
                           {&SettingsEditors::btnImageWrapperImageHeaderAndFooter_Click,
                            &project.ImagePage.ImageHeader, &project.ImagePage.ImageFooter},
                           {&SettingsEditors::btnThumbnailsPageHeaderAndFooter_Click,
                            &project.ThumbnailPage.BodyHeader, &project.ThumbnailPage.BodyFooter},
                           {&SettingsEditors::btnThumbnailsImageHeaderAndFooter_Click,
                            &project.ThumbnailPage.ThumbHeader, &project.ThumbnailPage.ThumbFooter}};
    // A copy of the text, not the pointer, so it still holds the old header after the editor has
    // run.
    const QString header = *table[button].header;
    SettingsEditors editors(context());
    QString caption;
    bool unchanged = true;
    editors.showModal = [&](QDialog& dialog) {
        auto& editor = static_cast<frmHTML&>(dialog);
        caption = editor.windowTitle();
        // The flag is captured by reference, so setting it to false between the two calls changes
        // what the same lambda does.
        if (!unchanged)
            editor.textFooter->setPlainText("<!-- new footer -->");
        editor.btnClose_Click();
    };
    (editors.*table[button].handler)();
    QTEST(caption, "caption");
    QVERIFY(!state.IsModified);
    unchanged = false;
    (editors.*table[button].handler)();
    QVERIFY(state.IsModified);
    QCOMPARE(*table[button].header, header);
    QCOMPARE(*table[button].footer, QString("<!-- new footer -->"));
}

// The copy button names the other page: the wrapper dialog offers the thumbnail page's colours and
// the thumbnail dialog those of the wrapper.
void tst_DialogsSettingsEditors::pageColoursApplyAndCancel_data() {
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("copyButton");
    QTest::newRow("image wrapper") << false << "Select Image Wrapper Colors"
                                   << "Copy Thumbnail Page Colors";
    QTest::newRow("thumbnail page") << true << "Select Thumbnail Page Colors"
                                    << "Copy Image Wrapper Colors";
}

// Takes one colour dialog through three closings: Apply untouched, Cancel after a change, and
// Apply after a change. Unlike the text editors, Apply counts as an edit here even when no colour
// differs.
void tst_DialogsSettingsEditors::pageColoursApplyAndCancel() {
    QFETCH(bool, thumbnails);
    SettingsEditors editors(context());
    // A reference into project, so it shows each stored change at once; before is the copy to
    // compare it with.
    PageColors& target = thumbnails ? project.ThumbnailPage.Colors : project.ImagePage.Colors;
    const PageColors before = target;
    auto run = [&] {
        if (thumbnails)
            editors.btnThumbnailsPageColors_Click();
        else
            editors.btnImageWrapperColors_Click();
    };
    // Apply without a change still marks the project.
    QString caption, copy;
    editors.showModal = [&](QDialog& dialog) {
        auto& d = static_cast<frmSelectColors&>(dialog);
        caption = d.windowTitle();
        copy = d.btnUseOtherColors->text();
        d.OKButton_Click();
    };
    run();
    QTEST(caption, "caption");
    QTEST(copy, "copyButton");
    QVERIFY(state.IsModified);
    QVERIFY(target == before);
    // Cancel after a change stores nothing.
    state.IsModified = false;
    // One colour for the one click in the next lambda. That click uses it up, which is why the
    // queue is filled again for the Apply run.
    colours.answers = {Colour(0x123456)};
    editors.showModal = [](QDialog& dialog) {
        auto& d = static_cast<frmSelectColors&>(dialog);
        d.btnBGColor->click();
        d.CancelButton_Click();
    };
    run();
    QVERIFY(!state.IsModified);
    QVERIFY(target == before);
    // Apply after a change stores it.
    colours.answers = {Colour(0x123456)};
    editors.showModal = [](QDialog& dialog) {
        auto& d = static_cast<frmSelectColors&>(dialog);
        d.btnActiveLinkColor->click();
        d.OKButton_Click();
    };
    run();
    QCOMPARE(target.ActiveLinkColor, Colour(0x123456));
    // Only the active link colour was picked, so the background must still have its first value;
    // the cancelled pick of the same colour must not turn up here.
    QCOMPARE(target.BGColor, before.BGColor);
    // Custom colours are kept in the project state and not among the page colours. Slot 15 is the
    // one the fake fills.
    QCOMPARE(state.CustomColors[15], Colour(0x123456));
}

// Changes two controls and then cancels. Neither change may reach the project, whose full
// comparison covers image and thumbnail settings alike.
void tst_DialogsSettingsEditors::filtersCancelledKeepsModel() {
    SettingsEditors editors(context());
    const GalleryProject before = project;
    QString caption;
    editors.showModal = [&](QDialog& dialog) {
        auto& d = static_cast<frmImageFilters&>(dialog);
        caption = d.windowTitle();
        // Shows that the dialog was loaded from the thumbnail settings before the lambda ran.
        QCOMPARE(d.sliderFade->value(), project.ThumbModify.Filters.FadeValue);
        d.checkGrayscale->click();
        d.sliderQuality->setValue(10);
        d.btnCancel_Click();
    };
    editors.btnThumbnailsImageFilters_Click();
    QCOMPARE(caption, QString("Filters for Thumbnails"));
    QVERIFY(project == before);
    QVERIFY(!state.IsModified);
}

// The filter and watermark dialogs for images share one quality value. It is set to 42 in the
// first dialog and must be the starting value of the second, while the thumbnail quality keeps its
// default.
void tst_DialogsSettingsEditors::filterQualityReachesWatermark() {
    SettingsEditors editors(context());
    editors.showModal = [](QDialog& dialog) {
        auto& d = static_cast<frmImageFilters&>(dialog);
        d.checkNoise->click();
        d.sliderNoise->setValue(0); // neutral: switched off by Apply
        // click() toggles the box, so ending with Grayscale at 1 depends on a new project having
        // it off.
        d.checkGrayscale->click();
        d.sliderQuality->setValue(42);
        d.btnOK_Click();
    };
    editors.btnImagesFilters_Click();
    QVERIFY(state.IsModified);
    QCOMPARE(project.ImageModify.Quality, 42);
    QCOMPARE(project.ImageModify.Filters.Grayscale, 1);
    // The filter was ticked but its slider stood at the neutral 0, so Apply cleared the box and
    // the stored flag is 0. The flags are kept as integers, 1 for on.
    QCOMPARE(project.ImageModify.Filters.Noise, 0);
    QCOMPARE(project.ImageModify.Filters.NoiseValue, 0);
    QCOMPARE(project.ThumbModify.Quality, GalleryProject().ThumbModify.Quality);
    int shownQuality = 0;
    QString caption;
    editors.showModal = [&](QDialog& dialog) {
        auto& d = static_cast<frmWatermark&>(dialog);
        shownQuality = d.sliderQuality->value();
        caption = d.windowTitle();
        d.checkUseWatermark->setChecked(true);
        d.textWatermark->setText("(c) me");
        d.sliderAlpha->setValue(50);
        d.OKButton_Click();
    };
    editors.btnImagesWatermark_Click();
    QCOMPARE(caption, QString("Image Watermarks"));
    QCOMPARE(shownQuality, 42);
    QCOMPARE(project.ImageModify.Watermark.Enabled, 1);
    QCOMPARE(project.ImageModify.Watermark.Text, QString("(c) me"));
    QCOMPARE(project.ImageModify.Watermark.Alpha, 50);
    // Font and placement were not touched in the dialog, so they must survive the trip through it
    // and still equal the defaults.
    QCOMPARE(project.ImageModify.Watermark.FontName, GalleryProject().ImageModify.Watermark.FontName);
    QCOMPARE(project.ImageModify.Watermark.TextPlacement,
             GalleryProject().ImageModify.Watermark.TextPlacement);
}

// The text and the placement are changed before Cancel, and the project must compare equal to its
// copy afterwards.
void tst_DialogsSettingsEditors::watermarkCancelKeepsModel() {
    SettingsEditors editors(context());
    const GalleryProject before = project;
    editors.showModal = [](QDialog& dialog) {
        auto& d = static_cast<frmWatermark&>(dialog);
        d.textWatermark->setText("changed");
        d.comboTextPlacement->setCurrentIndex(0);
        d.CancelButton_Click();
    };
    editors.btnThumbnailsWatermark_Click();
    QVERIFY(project == before);
    QVERIFY(!state.IsModified);
}

// Each title belongs to the handler at the same position in the table of the test function.
void tst_DialogsSettingsEditors::backdropChosenAndCancelled_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("wrapper page") << 0 << "Select Backdrop Image for Image (Wrapper) Page";
    QTest::newRow("thumbnail page") << 1 << "Select Backdrop Image for Thumbnail Page";
    QTest::newRow("thumbnail table") << 2 << "Select Thumbnail Table Backdrop Image";
}

// Runs one browse button twice, first with no answer queued, which counts as Cancel, then with a
// chosen file. The path is simply stored, so the picture does not have to exist.
void tst_DialogsSettingsEditors::backdropChosenAndCancelled() {
    QFETCH(int, button);
    const QList<QPair<Handler, QString*>> table{
        {&SettingsEditors::btnImageWrapperBackdropBrowse_Click, &project.ImagePage.Backdrop},
        {&SettingsEditors::btnThumbnailsPageBackDropBrowse_Click, &project.ThumbnailPage.Backdrop},
        {&SettingsEditors::btnThumbnailsTableBackdropBrowse_Click, &project.ThumbnailPage.Table.Backdrop}};
    *table[button].second = "old.jpg";
    SettingsEditors editors(context());
    (editors.*table[button].first)(); // cancelled
    QCOMPARE(files.asked.size(), 1);
    QTEST(files.asked.first().title, "title");
    // The file dialog must open in the remembered source folder with the present backdrop offered
    // as the file name.
    QCOMPARE(files.asked.first().startFolder, QString("/start/"));
    QCOMPARE(files.asked.first().fileName, QString("old.jpg"));
    QCOMPARE(*table[button].second, QString("old.jpg"));
    QCOMPARE(preferences.ImageSourceFolder, QString("/start/"));
    QVERIFY(!state.IsModified);
    files.answers = {"/pics/back/paper.jpg"};
    (editors.*table[button].first)();
    QCOMPARE(*table[button].second, QString("/pics/back/paper.jpg"));
    // The folder of the choice is remembered with its trailing slash: "/pics/back/paper.jpg"
    // leaves "/pics/back/".
    QCOMPARE(preferences.ImageSourceFolder, QString("/pics/back/"));
    QVERIFY(state.IsModified);
    // One refresh after two clicks: the cancelled one must not refresh the controls.
    QCOMPARE(refreshed, 1);
}

// Confirming the dialog marks the project even when the colour is the same as before; only Cancel
// leaves it unmodified. The count of 1 after the second click shows that the cancelled first click
// did not refresh.
void tst_DialogsSettingsEditors::tableColour() {
    SettingsEditors editors(context());
    project.ThumbnailPage.Table.BGColor = 0x808080;
    editors.btnThumbnailsTableBGColor_Click(); // cancelled
    QCOMPARE(project.ThumbnailPage.Table.BGColor, Colour(0x808080));
    QVERIFY(!state.IsModified);
    colours.answers = {Colour(0x808080)}; // the same colour confirmed
    editors.btnThumbnailsTableBGColor_Click();
    QVERIFY(state.IsModified);
    QCOMPARE(refreshed, 1);
    colours.answers = {Colour(0x00AA00)};
    editors.btnThumbnailsTableBGColor_Click();
    QCOMPARE(project.ThumbnailPage.Table.BGColor, Colour(0x00AA00));
}

// Both buttons lead to the same dialog class, and here the edits are stored even though the dialog
// is closed through CancelButton_Click(). Each opening appends an "x" to the name it finds, so the
// second one starts from the first one's result and the name ends in "xx".
void tst_DialogsSettingsEditors::bothFrameNameButtonsOpenTheSameDialog() {
    SettingsEditors editors(context());
    QStringList opened;
    editors.showModal = [&](QDialog& dialog) {
        // The class name is recorded from the real object before the cast, which is not checked
        // itself.
        opened << dialog.metaObject()->className();
        auto& d = static_cast<frmFrameNameSettings&>(dialog);
        d.textThumbnailFrameName->setText(d.textThumbnailFrameName->text() + "x");
        d.CancelButton_Click();
    };
    editors.btnGalleryMultiFrameNames_Click();
    editors.btnGallerySingleFrameNames_Click();
    QCOMPARE(opened, (QStringList{"frmFrameNameSettings", "frmFrameNameSettings"}));
    QCOMPARE(project.Layout.ThumbFrameName, GalleryProject().Layout.ThumbFrameName + "xx");
    QVERIFY(state.IsModified);
}

void tst_DialogsSettingsEditors::fileNameSettings() {
    SettingsEditors editors(context());
    editors.showModal = [](QDialog& dialog) {
        auto& d = static_cast<frmFileNameSettings&>(dialog);
        // Index 1 is the ".html" entry, which must differ from the extension of a new project for
        // the modified flag to be set.
        d.comboImageWrapperSettingsFileExtension->setCurrentIndex(1);
        d.OKButton_Click();
    };
    editors.btnGalleryFileNameSettings_Click();
    QCOMPARE(project.ImagePage.FileExtension, QString(".html"));
    QVERIFY(state.IsModified);
}

// First and previous links share the label about the first page, next and last links the one about
// the last page, since those are the pages on which each pair leads nowhere. The button number is
// the position in the table of pageLinksCopyBack().
void tst_DialogsSettingsEditors::pageLinksCopyBack_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::newRow("thumbnail first") << 0 << "\"First Thumbnail Page\" Link"
                                     << "Link Graphic on first Thumbnail Page";
    QTest::newRow("thumbnail previous") << 1 << "\"Previous Thumbnail Page\" Link"
                                        << "Link Graphic on first Thumbnail Page";
    QTest::newRow("thumbnail next") << 2 << "\"Next Thumbnail Page\" Link"
                                    << "Link Graphic on last Thumbnail Page";
    QTest::newRow("thumbnail last") << 3 << "\"Last Thumbnail Page\" Link"
                                    << "Link Graphic on last Thumbnail Page";
    QTest::newRow("image first") << 4 << "\"First Image\" Link"
                                 << "Link Graphic on first Image Wrapper";
    QTest::newRow("image previous") << 5 << "\"Previous Image\" Link"
                                    << "Link Graphic on first Image Wrapper";
    QTest::newRow("image next") << 6 << "\"Next Image\" Link"
                                << "Link Graphic on last Image Wrapper";
    QTest::newRow("image last") << 7 << "\"Last Image\" Link"
                                << "Link Graphic on last Image Wrapper";
}

// Opens one link dialog twice. Accepting it untouched must leave the link equal and the project
// unmodified; the second time the label is changed and the disabled graphic cleared, and both
// results must be stored.
void tst_DialogsSettingsEditors::pageLinksCopyBack() {
    QFETCH(int, button);
    const QList<QPair<Handler, PageLink*>> table{
        {&SettingsEditors::btnPageLinksThumbnailFirstLink_Click, &project.ThumbnailPage.Links.First},
        {&SettingsEditors::btnPageLinksThumbnailPreviousLink_Click, &project.ThumbnailPage.Links.Previous},
        {&SettingsEditors::btnPageLinksThumbnailNextLink_Click, &project.ThumbnailPage.Links.Next},
        {&SettingsEditors::btnPageLinksThumbnailLastLink_Click, &project.ThumbnailPage.Links.Last},
        {&SettingsEditors::btnPageLinksImageFirstLink_Click, &project.ImagePage.Links.First},
        {&SettingsEditors::btnPageLinksImagePreviousLink_Click, &project.ImagePage.Links.Previous},
        {&SettingsEditors::btnPageLinksImageNextLink_Click, &project.ImagePage.Links.Next},
        {&SettingsEditors::btnPageLinksImageLastLink_Click, &project.ImagePage.Links.Last}};
    PageLink& link = *table[button].second;
    // Both graphics are filled in because OK completes an empty disabled graphic from the normal
    // one. Left empty, the untouched run would already change the link and set the modified flag.
    link.Graphic = "g.gif";
    link.DisabledGraphic = "d.gif";
    const PageLink before = link;
    SettingsEditors editors(context());
    QString caption, label;
    // Captured by reference; it switches the lambda from accepting as is to editing for the second
    // call.
    bool edit = false;
    editors.showModal = [&](QDialog& dialog) {
        auto& d = static_cast<frmLinks&>(dialog);
        caption = d.windowTitle();
        label = d.lblFirstLastLink->text();
        if (edit) {
            d.textLinkGraphicDisabled->clear();
            d.textLinkLabel->setText("GO");
        }
        d.OKButton_Click();
    };
    (editors.*table[button].first)();
    QTEST(caption, "caption");
    QTEST(label, "label");
    QVERIFY(link == before);
    QVERIFY(!state.IsModified);
    edit = true;
    (editors.*table[button].first)();
    QVERIFY(state.IsModified);
    QCOMPARE(link.Label, QString("GO"));
    QCOMPARE(link.DisabledGraphic, QString("g.gif")); // completed by Close
}

// The box for the disabled graphic still holds the text of the link edited before when the index
// link is opened. That leftover, "last-off.gif", must not be stored in the index link, nor may it
// mark the project as modified.
void tst_DialogsSettingsEditors::indexLinkKeepsHiddenBox() {
    SettingsEditors editors(context());
    // Only the disabled graphic is set, so the first OK fills in the missing normal graphic and
    // counts as an edit. That is why the flag is cleared before the index link is opened.
    project.ImagePage.Links.Last.DisabledGraphic = "last-off.gif";
    editors.showModal = [](QDialog& dialog) { static_cast<frmLinks&>(dialog).OKButton_Click(); };
    editors.btnPageLinksImageLastLink_Click();
    state.IsModified = false; // Close completed the empty graphic, an edit of its own
    QString caption;
    bool rowShown = true;
    editors.showModal = [&](QDialog& dialog) {
        auto& d = static_cast<frmLinks&>(dialog);
        caption = d.windowTitle();
        rowShown = d.textLinkGraphicDisabled->isVisible();
        // Confirms that the leftover text is really there, without which the check on the stored
        // index link would prove nothing.
        QCOMPARE(d.textLinkGraphicDisabled->text(), QString("last-off.gif"));
        d.OKButton_Click();
    };
    editors.btnPageLinksImageIndexLink_Click();
    QCOMPARE(caption, QString("\"Index Page\" Link"));
    QVERIFY(!rowShown);
    QVERIFY(project.ImagePage.Links.Index.DisabledGraphic.isEmpty());
    QCOMPARE(project.ImagePage.Links.Index.Label, QString("INDEX"));
    QVERIFY(!state.IsModified);
}

// Follows the description window through opening, hiding, unloading and refreshing. Filling it
// with the selected image's texts must not count as an edit, and its row has to be the 0 supplied
// by the context.
void tst_DialogsSettingsEditors::descriptionWindowOpensUnmodified() {
    SettingsEditors editors(context());
    editors.btnImagesDescriptions_Click();
    QVERIFY(editors.descriptions().isVisible());
    QVERIFY(!state.IsModified);
    QCOMPARE(editors.descriptions().selectedRow(), 0);
    editors.HideDescriptionWindow();
    QVERIFY(!editors.descriptions().isVisible());
    // Hiding keeps the window, unloading discards it. A refresh after that must not bring it onto
    // the screen.
    editors.UnloadDescriptionWindow();
    editors.RefreshDescriptionsWindow(); // made again, hidden
    QVERIFY(!editors.descriptions().isVisible());
}

void tst_DialogsSettingsEditors::aboutBox() {
    frmAbout box(nullptr, "1.2.0.34");
    QCOMPARE(box.windowTitle(), QString("About Quillomar"));
    QCOMPARE(box.lblVersion->text(), QString("Version 1.2 (Build 34)"));
    QCOMPARE(box.Label5->text(), QString("Quillomar Image Gallery Creator"));
    QList<QUrl> opened;
    // Replaced so that the click records the address instead of starting a browser.
    box.openUrl = [&](const QUrl& url) { opened << url; };
    box.show();
    QTest::mouseClick(box.Label4, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl(ProductWebAddress)});
    // Following the link must leave the box open; Escape is what closes it.
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
    frmAbout plain(nullptr, "3.0");
    QCOMPARE(plain.lblVersion->text(), QString("Version 3.0 (Build 0)"));
}

QTEST_MAIN(tst_DialogsSettingsEditors)
#include "tst_dialogs_settingseditors.moc"
