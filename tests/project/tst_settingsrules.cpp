#include <QTemporaryDir>
#include <QTest>

#include "project/emptysettings.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectreader.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"
#include "project/settingsrules.h"
#include "testenv.h"

Q_DECLARE_METATYPE(NumberBox)

namespace {

// What each box must keep, written out here rather than taken from the code: the
// project file reader takes 16-bit numbers for all but the image sizes (32-bit).
struct ExpectedRange {
    NumberBox box;
    const char* name;
    int minimum;
    int maximum;
    const char* notANumber;
    const char* whenEmpty; // what the defaults filled in before a save give an empty box
};

const ExpectedRange expectedRanges[] = {
    {NumberBox::FrameSize, "frame size", 1, 32767, "1", ""},
    {NumberBox::SlideShowAutoStartDelay, "start delay", 0, 32767, "0", "10"},
    {NumberBox::SlideShowDelay, "slide delay", 0, 32767, "0", "5"},
    {NumberBox::ImageWidth, "image width", 1, 2147483647, "1", "1"},
    {NumberBox::ImageHeight, "image height", 1, 2147483647, "1", "1"},
    {NumberBox::ThumbWidth, "thumbnail width", 1, 2147483647, "1", "1"},
    {NumberBox::ThumbHeight, "thumbnail height", 1, 2147483647, "1", "1"},
    {NumberBox::TableRows, "rows", 0, 32767, "0", "1"},
    {NumberBox::TableColumns, "columns", 0, 32767, "0", "1"},
    {NumberBox::TableBorder, "border", 0, 32767, "0", "0"},
    {NumberBox::TableCellSpacing, "cell spacing", 0, 32767, "0", "0"},
    {NumberBox::TableCellPadding, "cell padding", 0, 32767, "0", "0"},
    {NumberBox::MaxDirectLinks, "direct links", 0, 32767, "", "0"},
};

// A project that writes every numeric box: the slide show with its start delay, both
// image sizes, direct links.
GalleryProject projectWritingEveryBox() {
    GalleryProject p;
    ProjectState state;
    SetProjectDefaults(p, state);
    p.SlideShow.Enabled = 1;
    p.SlideShow.BeginWith = 0;
    p.SlideShow.AutoStart = 1;
    p.ImageModify.Resize.KeepSize = 0;
    p.ImageModify.Resize.KeepAspectRatio = 0;
    p.ImageModify.Resize.SetWidth = 1;
    p.ThumbModify.Resize.KeepAspectRatio = 0;
    p.ThumbModify.Resize.SetWidth = 1;
    p.ThumbnailPage.Links.DirectLinks = 1;
    return p;
}

} // namespace

class tst_SettingsRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    void savedBoxesOpenAgain_data();
    void savedBoxesOpenAgain();
    void frameSizeInPercent();
};

void tst_SettingsRules::savedBoxesOpenAgain_data() {
    QTest::addColumn<NumberBox>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");   // the box's text after its rule
    QTest::addColumn<QString>("opened"); // the box's text after save and open
    for (const ExpectedRange& r : expectedRanges) {
        const QString minimum = QString::number(r.minimum);
        const QString maximum = QString::number(r.maximum);
        const auto row = [&](const char* what, const QString& typed, const QString& kept,
                             const QString& opened) {
            QTest::addRow("%s: %s", r.name, what) << r.box << typed << kept << opened;
        };
        row("maximum", maximum, maximum, maximum);
        row("one above the maximum", QString::number(qint64(r.maximum) + 1), maximum, maximum);
        row("far above the maximum", "99999999999", maximum, maximum);
        row("exponent above the maximum", "1e12", maximum, maximum);
        row("a fraction that rounds above the maximum", maximum + ".5", maximum, maximum);
        row("minimum", minimum, minimum, minimum);
        row("below the minimum", "-5", minimum, minimum);
        row("no number", "abc", r.notANumber, *r.notANumber ? r.notANumber : r.whenEmpty);
        row("a fraction", "2.5", "2.5", r.box == NumberBox::FrameSize ? "2.5" : "2");
        row("empty", "", "", r.whenEmpty);
    }
}

// Each box through its rule as the window runs it, then the defaults the save fills
// in, the file and the reader: the project that opens is the one that was saved.
void tst_SettingsRules::savedBoxesOpenAgain() {
    QFETCH(NumberBox, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, opened);

    GalleryProject saved = projectWritingEveryBox();
    NumberBoxText(saved, box) = typed;
    ApplyNumberBoxRule(saved, box);
    QCOMPARE(NumberBoxText(saved, box), kept);
    ProjectState state;
    FillEmptySettingsWithDefaults(saved, state);

    QTemporaryDir dir;
    const QString path = dir.filePath("boxes.qmp");
    QString refusal;
    QVERIFY2(WriteProjectFile(path, saved, {}, &refusal), qPrintable(refusal));
    GalleryProject read;
    ImageList rows;
    const ReadProjectResult result = ReadProjectFile(path, read, state, rows);
    QVERIFY2(result.Ok, qPrintable(result.Message.Text));
    QCOMPARE(NumberBoxText(read, box), opened);
    // Every other setting comes back too.
    NumberBoxText(read, box) = NumberBoxText(saved, box);
    ApplyFrameSizeRule(read);
    ApplyFrameSizeRule(saved);
    QCOMPARE(ProjectFileBytes(read, {}), ProjectFileBytes(saved, {}));
    QVERIFY(read == saved);
}

void tst_SettingsRules::frameSizeInPercent() {
    GalleryProject p = projectWritingEveryBox();
    p.Layout.FrameSizeInPercent = 1;
    p.Layout.FrameSize = "150";
    ApplyNumberBoxRule(p, NumberBox::FrameSize);
    QCOMPARE(p.Layout.FrameSize, QString("99"));
    QCOMPARE(p.ThumbFrameSize, 99);
    p.Layout.FrameSizeInPercent = 0;
    p.Layout.FrameSize = "40000";
    ApplyNumberBoxRule(p, NumberBox::FrameSize);
    QCOMPARE(p.Layout.FrameSize, QString("32767"));
    QCOMPARE(p.ThumbFrameSize, 32767);
}

QTEST_GUILESS_MAIN(tst_SettingsRules)
#include "tst_settingsrules.moc"
