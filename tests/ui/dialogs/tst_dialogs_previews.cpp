/*
 * Drives the image filter and watermark dialogs through their public fields and controls, then
 * checks the preview picture, the recorded messages and the values handed back. The fixture
 * prepares an isolated home once, with a temp gallery folder, a plain green JPEG and a file that
 * is no picture, and the tests share those paths. Each dialog test fills the public fields before
 * show(), because showing is what loads them and starts the preview. The filter dialog finishes
 * its picture later, so its tests wait on previewBusy(), while the watermark dialog's picture is
 * read directly after the call that draws it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "fixturejpeg.h"
#include "helper_fakeservices.h"
#include "project/tempfolder.h"
#include "testenv.h"
#include "ui/dialogs/colordialogs.h"
#include "ui/dialogs/frmimagefilters.h"
#include "ui/dialogs/frmwatermark.h"

namespace {

const QString NoPreviewTitle = QStringLiteral("Unable to load default Preview Image");

// Answers the font dialog without opening one. An empty answer acts as Cancel: it returns false
// and leaves the caller's record untouched. A set answer is not used up, so one assignment serves
// several browse clicks, which watermarkApplyAndCancel() relies on.
class FakeFontService : public FontDialogService {
public:
    std::optional<FontRecord> answer;
    bool ShowFontDialog(QWidget*, const QString&, FontRecord& font) override {
        if (!answer)
            return false;
        font = *answer;
        return true;
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. previewPictureBesideTheSettings()
// stands last because it puts a preview.jpg in the application folder, and that file would win
// over the built-in picture whose exact size builtInPreviewPicture() checks.
class tst_DialogsPreviews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before each test function and again before each data row. Assigning a fresh value
    // empties the recorded list but keeps the same object, so checks such as shown.size() == 1
    // count only the messages of the current run.
    void init() { messages = FakeMessageService(); }
    void builtInPreviewPicture();
    void filtersPreviewFromSelectedImage();
    void filtersFallBackToDefaultPicture();
    void filtersPreviewReusesEncoding();
    void filtersApplyClearsNeutral_data();
    void filtersApplyClearsNeutral();
    void filtersNoSampleCancels();
    void filtersTempFolderFailure();
    void filtersCancel();
    void watermarkPreviewDrawsText();
    void watermarkApplyAndCancel();
    void watermarkTextRedrawsOnFocusOut();
    void watermarkTempFolderFailure();
    void previewPictureBesideTheSettings();

private:
    FakeMessageService messages;
    // Parent of the temp gallery folder, not that folder itself. Dialogs get this path and add the
    // subfolder on their own.
    QString tempLocation;
    QString samplePath;
    QString brokenPath;
};

// Any failed QVERIFY here makes Qt Test skip all the tests, which is wanted since they depend on
// these files. isolate() has to come before the paths below are taken from appHome().
void tst_DialogsPreviews::initTestCase() {
    TestEnv::isolate();
    tempLocation = TestEnv::appHome() + "/temp";
    // mkpath() creates tempLocation and the gallery folder inside it in one call. The two temp
    // folder failure tests depend on pointing at a place where this was not done.
    QVERIFY(QDir().mkpath(TempGalleryFolder(tempLocation)));
    samplePath = TestEnv::appHome() + "/sample.jpg";
    FixtureJpeg::Options options;
    options.width = 400;
    options.height = 300;
    options.pattern = FixtureJpeg::Pattern::Solid;
    // One flat colour lets a test judge the preview from a single pixel, whatever scaling was
    // applied to the picture.
    options.colour = qRgb(40, 200, 40);
    QVERIFY(FixtureJpeg::write(samplePath, options));
    brokenPath = TestEnv::appHome() + "/broken.jpg";
    QFile broken(brokenPath);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The name ends in .jpg but the bytes cannot be decoded, so the file exists and still fails to
    // load. QFile flushes and closes when it goes out of scope at the end of the function.
    broken.write("not a jpeg");
}

void tst_DialogsPreviews::builtInPreviewPicture() {
    const QString path = DefaultPreviewImagePath(tempLocation);
    QVERIFY(!path.isEmpty());
    QVERIFY(QFile::exists(path));
    // Neither the application folder nor the executable's holds one: the built-in
    // picture is written out whole.
    QCOMPARE(QFileInfo(path).size(), 4311);
    QCOMPARE(QImage(path).size(), QSize(320, 240));
    // A second call finds the file written by the first and has to return the same path.
    QCOMPARE(DefaultPreviewImagePath(tempLocation), path);
    // With no temp folder given, either no path or the path of an existing file is accepted. Only
    // a path that leads nowhere fails.
    QVERIFY(DefaultPreviewImagePath(QString()).isEmpty() ||
            QFile::exists(DefaultPreviewImagePath(QString())));
}

// Covers the normal route: the selected JPEG is encoded to the preview temp file, read back and
// painted. The default picture is also supplied, so the green pixel shows that the sample was
// preferred.
void tst_DialogsPreviews::filtersPreviewFromSelectedImage() {
    frmImageFilters dialog(messages);
    dialog.SamplePath = samplePath;
    dialog.DefaultPreviewPath = DefaultPreviewImagePath(tempLocation);
    dialog.TempFolderLocation = tempLocation;
    dialog.sliderQuality->setValue(90);
    dialog.show();
    // QTRY_VERIFY keeps the event loop running while it polls, which lets the pending preview
    // finish. A plain QVERIFY would look too early.
    QTRY_VERIFY(!dialog.previewBusy());
    QVERIFY(messages.shown.isEmpty());
    const QImage shown = dialog.previewImage();
    // The preview has a fixed size of its own: a 400 x 300 source still gives 169 x 151. The pixel
    // (80, 75) read below is therefore close to the centre.
    QCOMPARE(shown.size(), QSize(169, 151));
    const QColor centre = shown.pixelColor(80, 75);
    // JPEG is lossy, so the colour is compared with a margin: green must lie between 193 and 207
    // for a source value of 200, and red must stay under 60 for a source value of 40.
    QVERIFY(qAbs(centre.green() - 200) < 8 && centre.red() < 60);
    QVERIFY(QFile::exists(PreviewTempFile(tempLocation)));
    // Grayscale ticked: Preview paints grey.
    dialog.checkGrayscale->click();
    dialog.btnPreview_Click();
    QTRY_VERIFY(!dialog.previewBusy());
    const QColor grey = dialog.previewImage().pixelColor(80, 75);
    QCOMPARE(grey.red(), grey.green());
    QCOMPARE(dialog.lblQuality->text(), QString("90"));
}

// An unreadable sample is no error as long as the default picture loads: no message appears, a
// picture is shown and the dialog stays open.
void tst_DialogsPreviews::filtersFallBackToDefaultPicture() {
    frmImageFilters dialog(messages);
    dialog.SamplePath = brokenPath;
    dialog.DefaultPreviewPath = DefaultPreviewImagePath(tempLocation);
    dialog.TempFolderLocation = tempLocation;
    dialog.show();
    QTRY_VERIFY(!dialog.previewBusy());
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!dialog.previewImage().isNull());
    QVERIFY(dialog.isVisible());
}

// Encoding is tied to the quality setting. Showing the dialog encodes once, a Preview with nothing
// changed reuses that result and keeps the count at 1, and moving the quality to 20 makes the next
// Preview encode again, giving 2.
void tst_DialogsPreviews::filtersPreviewReusesEncoding() {
    frmImageFilters dialog(messages);
    dialog.SamplePath = samplePath;
    dialog.TempFolderLocation = tempLocation;
    dialog.show();
    QTRY_VERIFY(!dialog.previewBusy());
    QCOMPARE(dialog.encodeCount(), 1);
    dialog.btnPreview_Click();
    QTRY_VERIFY(!dialog.previewBusy());
    QCOMPARE(dialog.encodeCount(), 1);
    dialog.sliderQuality->setValue(20);
    QCOMPARE(dialog.lblQuality->text(), QString("20"));
    dialog.btnPreview_Click();
    QTRY_VERIFY(!dialog.previewBusy());
    QCOMPARE(dialog.encodeCount(), 2);
}

// A filter is neutral at noise 0, brightness 0 and fade 255, and Apply must untick it there. The
// row with fade 254 lies one step off neutral and the row with brightness -100 is negative, with
// fade at 0; in both of them all the boxes must stay ticked.
void tst_DialogsPreviews::filtersApplyClearsNeutral_data() {
    QTest::addColumn<int>("noise");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("fade");
    QTest::addColumn<bool>("noiseOn");
    QTest::addColumn<bool>("brightnessOn");
    QTest::addColumn<bool>("fadeOn");
    QTest::newRow("noise at 0") << 0 << 10 << 100 << false << true << true;
    QTest::newRow("brightness at 0") << 10 << 0 << 100 << true << false << true;
    QTest::newRow("fade at 255") << 10 << 10 << 255 << true << true << false;
    QTest::newRow("fade at 254") << 10 << 10 << 254 << true << true << true;
    QTest::newRow("brightness at -100") << 10 << -100 << 0 << true << true << true;
}

void tst_DialogsPreviews::filtersApplyClearsNeutral() {
    QFETCH(int, noise);
    QFETCH(int, brightness);
    QFETCH(int, fade);
    frmImageFilters dialog(messages);
    dialog.SamplePath = samplePath;
    dialog.TempFolderLocation = tempLocation;
    // All three boxes start ticked, so a box found clear after Apply can only have been cleared by
    // Apply.
    for (QCheckBox* box : {dialog.checkNoise, dialog.checkBrightness, dialog.checkFade})
        box->setChecked(true);
    dialog.sliderNoise->setValue(noise);
    dialog.sliderBrightness->setValue(brightness);
    dialog.sliderFade->setValue(fade);
    dialog.show();
    QTRY_VERIFY(!dialog.previewBusy());
    QCOMPARE(dialog.lblBrightness->text(), QString::number(brightness));
    dialog.btnOK_Click();
    QVERIFY(!dialog.Cancelled);
    QVERIFY(!dialog.isVisible());
    QTEST(dialog.checkNoise->isChecked(), "noiseOn");
    QTEST(dialog.checkBrightness->isChecked(), "brightnessOn");
    QTEST(dialog.checkFade->isChecked(), "fadeOn");
}

// SamplePath is left empty and the default picture does not exist, so nothing can be previewed.
// The message and Cancelled are checked right after show(), but the window may close a little
// later, hence the QTRY_VERIFY on its visibility.
void tst_DialogsPreviews::filtersNoSampleCancels() {
    frmImageFilters dialog(messages);
    dialog.DefaultPreviewPath = TestEnv::appHome() + "/missing/preview.jpg";
    dialog.TempFolderLocation = tempLocation;
    dialog.show();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text, QString("Quillomar was unable to load the default Preview Image."));
    QCOMPARE(messages.shown.first().title, NoPreviewTitle);
    QCOMPARE(messages.shown.first().icon, MessageIcon::Critical);
    QVERIFY(dialog.Cancelled);
    QTRY_VERIFY(!dialog.isVisible());
}

// The sample is fine here, but its encoded copy has nowhere to go. The failure shows up only once
// the preview run ends, so the wait comes before the message count. The text must name the whole
// path of the temp file, not just the folder.
void tst_DialogsPreviews::filtersTempFolderFailure() {
    const QString missing = TestEnv::appHome() + "/no such folder";
    frmImageFilters dialog(messages);
    dialog.SamplePath = samplePath;
    dialog.TempFolderLocation = missing;
    dialog.show();
    QTRY_VERIFY(!dialog.previewBusy());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text,
             "Quillomar was unable to load the default Preview Image in \"" + missing +
                 "/QUILLOMAR_TEMP/preview_temp.jpg\".  Please check the Temporary "
                 "Folder Location.");
    QVERIFY(dialog.Cancelled);
    QTRY_VERIFY(!dialog.isVisible());
}

void tst_DialogsPreviews::filtersCancel() {
    frmImageFilters dialog(messages);
    dialog.SamplePath = samplePath;
    dialog.TempFolderLocation = tempLocation;
    dialog.show();
    // Apply is pressed without waiting for previewBusy() to clear, so the dialog has to cope with
    // being closed while its first preview may still be running.
    dialog.btnOK_Click();
    QVERIFY(!dialog.Cancelled);
    // The same dialog object is shown again. Cancelled was false after Apply and has to turn true
    // when Escape closes it.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.Cancelled);
    QVERIFY(!dialog.isVisible());
}

void tst_DialogsPreviews::watermarkPreviewDrawsText() {
    FakeFontService fonts;
    frmWatermark dialog(messages, fonts);
    dialog.SamplePath = samplePath;
    dialog.TempFolderLocation = tempLocation;
    dialog.FontName = "DejaVu Sans";
    dialog.FontSize = 40;
    dialog.FontWeight = 700;
    // The low byte holds red, the reverse of the usual RRGGBB notation, so 0xFF0000 would be blue.
    dialog.FontColor = 0x0000FF; // red
    // Placement is an index into the combo box, and 4 selects the entry "Center" checked below.
    dialog.TextPlacement = 4;
    dialog.textWatermark->setText("WWW");
    dialog.sliderAlpha->setValue(100);
    dialog.sliderQuality->setValue(95);
    dialog.checkUseWatermark->setChecked(false);
    dialog.show();
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(dialog.comboTextPlacement->currentText(), QString("Center"));
    QCOMPARE(dialog.lblAlpha->text(), QString("100"));
    // Taken with the watermark off, as the base the marked picture is compared with pixel by
    // pixel.
    const QImage plain = dialog.previewImage();
    QCOMPARE(plain.size(), QSize(176, 148));
    dialog.checkUseWatermark->click();
    const QImage marked = dialog.previewImage();
    int reddish = 0;
    // Counts pixels that were green before, with red near 40, and are strongly red now. Asking for
    // more than 50 proves that text was drawn without depending on exact glyph shapes or edge
    // smoothing.
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixelColor(x, y).red() > 150 && plain.pixelColor(x, y).red() < 100)
                ++reddish;
    QVERIFY2(reddish > 50, qPrintable(QString::number(reddish)));
    // Moving a slider only shows its value.
    const int previews = dialog.previewCount();
    dialog.sliderAlpha->setValue(30);
    QCOMPARE(dialog.lblAlpha->text(), QString("30"));
    QCOMPARE(dialog.previewCount(), previews);
}

void tst_DialogsPreviews::watermarkApplyAndCancel() {
    FakeFontService fonts;
    frmWatermark dialog(messages, fonts);
    dialog.SamplePath = samplePath;
    dialog.TempFolderLocation = tempLocation;
    dialog.FontName = "Arial";
    dialog.FontSize = 36;
    dialog.FontWeight = 700;
    dialog.FontColor = 0xFFFFFF;
    dialog.TextPlacement = 10;
    dialog.show();
    // The fields are name, weight 400, size 12, three style flags and the colour. A flag of -1
    // means on and 0 means off, as the checks after Apply show: underline and strikeout on, italic
    // off.
    FontRecord chosen{"DejaVu Serif", 400, 12, -1, 0, -1, 0x00FF00};
    fonts.answer = chosen;
    const int previews = dialog.previewCount();
    dialog.btnBrowseFont_Click();
    // Accepting a font redraws the preview exactly once, and the new font is held in the dialog,
    // apart from the public fields.
    QCOMPARE(dialog.previewCount(), previews + 1);
    QCOMPARE(dialog.watermarkFont(), chosen);
    // Cancel keeps the public fields as the caller set them.
    dialog.CancelButton_Click();
    QVERIFY(dialog.Cancelled);
    QCOMPARE(dialog.FontName, QString("Arial"));
    // The next showing loads the font from them again; Apply hands the new one back.
    dialog.show();
    QCOMPARE(dialog.watermarkFont().Name, QString("Arial"));
    dialog.btnBrowseFont_Click();
    dialog.comboTextPlacement->setCurrentIndex(2);
    dialog.OKButton_Click();
    QVERIFY(!dialog.Cancelled);
    QCOMPARE(dialog.FontName, QString("DejaVu Serif"));
    QCOMPARE(dialog.FontSize, 12);
    QCOMPARE(dialog.FontWeight, 400);
    QVERIFY(dialog.FontUnderline);
    QVERIFY(!dialog.FontItalic);
    QVERIFY(dialog.FontStrikeOut);
    QCOMPARE(dialog.FontColor, Colour(0x00FF00));
    QCOMPARE(dialog.TextPlacement, 2);
}

// Typing must not redraw for each key; leaving the text box does. A second focus loss with the
// same text must not redraw again, so the count stays at previews + 1.
void tst_DialogsPreviews::watermarkTextRedrawsOnFocusOut() {
    FakeFontService fonts;
    frmWatermark dialog(messages, fonts);
    dialog.SamplePath = samplePath;
    dialog.TempFolderLocation = tempLocation;
    dialog.show();
    const int previews = dialog.previewCount();
    QTest::keyClicks(dialog.textWatermark, "abc");
    QCOMPARE(dialog.previewCount(), previews);
    QFocusEvent leave(QEvent::FocusOut);
    // sendEvent() delivers the event before it returns, so the count can be read on the next line.
    // It also works without the test window really having the keyboard focus.
    QCoreApplication::sendEvent(dialog.textWatermark, &leave);
    QCOMPARE(dialog.previewCount(), previews + 1);
    QCoreApplication::sendEvent(dialog.textWatermark, &leave);
    QCOMPARE(dialog.previewCount(), previews + 1);
}

// Unlike the filter dialog, this one reports during show() and names only the folder in its
// message, not the temp file.
void tst_DialogsPreviews::watermarkTempFolderFailure() {
    FakeFontService fonts;
    frmWatermark dialog(messages, fonts);
    const QString missing = TestEnv::appHome() + "/absent";
    dialog.SamplePath = samplePath;
    dialog.TempFolderLocation = missing;
    dialog.show();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text, "Quillomar was unable to load the default Preview Image in \"" +
                                              missing + "\".  Please check the Temporary Folder Location.");
    QVERIFY(dialog.Cancelled);
    QTRY_VERIFY(!dialog.isVisible());
}

void tst_DialogsPreviews::previewPictureBesideTheSettings() {
    // The user's own preview.jpg in the application folder comes first.
    const QString own = TestEnv::appHome() + "/preview.jpg";
    FixtureJpeg::Options options;
    options.pattern = FixtureJpeg::Pattern::Solid;
    options.colour = qRgb(20, 20, 220);
    QVERIFY(FixtureJpeg::write(own, options));
    QCOMPARE(DefaultPreviewImagePath(tempLocation), own);
    frmImageFilters dialog(messages);
    dialog.DefaultPreviewPath = DefaultPreviewImagePath(tempLocation);
    dialog.TempFolderLocation = tempLocation;
    dialog.show();
    QTRY_VERIFY(!dialog.previewBusy());
    const QColor centre = dialog.previewImage().pixelColor(80, 75);
    QVERIFY2(centre.blue() > 180 && centre.red() < 60, qPrintable(centre.name()));
    // The file has to go, because DefaultPreviewImagePath() would otherwise keep returning it in
    // place of the built-in picture.
    QVERIFY(QFile::remove(own));
}

// Supplies main(), which creates the application and runs the slots. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_DialogsPreviews)
#include "tst_dialogs_previews.moc"
