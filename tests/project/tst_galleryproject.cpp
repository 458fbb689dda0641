#include <QTest>

#include "project/enumerations.h"
#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "project/settingsrules.h"

class tst_GalleryProject : public QObject {
    Q_OBJECT
private slots:
    void defaults_data();
    void defaults();
    void defaultsKeepTitleAndMarkModified();
    void layoutRule_data();
    void layoutRule();
    void enumerationTexts();
};

void tst_GalleryProject::defaults_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // A project that held other values first, so every default is really assigned.
    GalleryProject p;
    p.Layout.LayoutType = 3;
    p.Layout.ImageFrameName = "mine";
    p.ThumbModify.Resize.Width = "1";
    p.ImagePage.Use = 0;
    p.ThumbnailPage.Table.UseBGColor = 1;
    ProjectState s;
    SetProjectDefaults(p, s);

    auto row = [](const char* name, const QString& actual, const QString& expected) {
        QTest::newRow(name) << actual << expected;
    };
    auto n = [](long long v) { return QString::number(v); };
    auto hex = [](Colour c) { return QString::number(c, 16).toUpper(); };
    row("ImageSubFolder", p.ImageSubFolder, "Images");
    row("ThumbImageSubFolder", p.ThumbImageSubFolder, "Thumbs");
    row("ThumbImageFilePrefix", p.ThumbImageFilePrefix, "thumb_");
    row("ThumbnailPage.FilePrefix", p.ThumbnailPage.FilePrefix, "thumbpage_");
    row("ThumbnailPage.FileExtension", p.ThumbnailPage.FileExtension, ".htm");
    row("ImagePage.FileExtension", p.ImagePage.FileExtension, ".htm");
    row("Layout.LayoutType", n(p.Layout.LayoutType), "0");
    row("Layout.ThumbFrameName", p.Layout.ThumbFrameName, "thumb_frame");
    row("Layout.ImageFrameName", p.Layout.ImageFrameName, "_self");
    row("Layout.FrameSize", p.Layout.FrameSize, "200");
    row("ThumbFrameSize", n(p.ThumbFrameSize), "200");
    row("SlideShow.BeginWith", n(p.SlideShow.BeginWith), "1");
    row("SlideShow.StartOverWith", n(p.SlideShow.StartOverWith), "1");
    row("SlideShow.AutoStart", n(p.SlideShow.AutoStart), "1");
    row("SlideShow.AutoStartDelay", p.SlideShow.AutoStartDelay, "10");
    row("SlideShow.Delay", p.SlideShow.Delay, "5");
    row("ImageCaptions.RegularPlacement", n(p.ImageCaptions.RegularPlacement), "3");
    row("ImageCaptions.RegularAlignment", n(p.ImageCaptions.RegularAlignment), "2");
    row("ThumbCaptions.RegularAlignment", n(p.ThumbCaptions.RegularAlignment), "1");
    row("ImageModify.Resize.KeepAspectRatio", n(p.ImageModify.Resize.KeepAspectRatio), "1");
    row("ImageModify.Resize.SetWidth", n(p.ImageModify.Resize.SetWidth), "0");
    row("ImageModify.Resize.Width", p.ImageModify.Resize.Width, "400");
    row("ImageModify.Resize.Height", p.ImageModify.Resize.Height, "300");
    row("ImageModify.Resize.PhysicalResize", n(p.ImageModify.Resize.PhysicalResize), "1");
    row("ThumbModify.Resize.KeepAspectRatio", n(p.ThumbModify.Resize.KeepAspectRatio), "0");
    row("ThumbModify.Resize.Width", p.ThumbModify.Resize.Width, "60");
    row("ThumbModify.Resize.Height", p.ThumbModify.Resize.Height, "60");
    row("ImageModify.Quality", n(p.ImageModify.Quality), "85");
    row("ImageModify.Filters.BrightnessValue", n(p.ImageModify.Filters.BrightnessValue), "25");
    row("ThumbModify.Filters.FadeValue", n(p.ThumbModify.Filters.FadeValue), "192");
    row("ThumbModify.Filters.NoiseValue", n(p.ThumbModify.Filters.NoiseValue), "50");
    row("ImageModify.Watermark.Text", p.ImageModify.Watermark.Text, "SAMPLE");
    row("ImageModify.Watermark.FontSize", n(p.ImageModify.Watermark.FontSize), "36");
    row("ThumbModify.Watermark.Text", p.ThumbModify.Watermark.Text, "THUMB");
    row("ThumbModify.Watermark.FontSize", n(p.ThumbModify.Watermark.FontSize), "14");
    row("ThumbModify.Watermark.FontWeight", n(p.ThumbModify.Watermark.FontWeight), "700");
    row("ThumbModify.Watermark.FontColor", hex(p.ThumbModify.Watermark.FontColor), "FFFFFF");
    row("ThumbModify.Watermark.Alpha", n(p.ThumbModify.Watermark.Alpha), "65");
    row("ThumbModify.Watermark.TextPlacement", n(p.ThumbModify.Watermark.TextPlacement), "10");
    row("ThumbnailPage.Table.Rows", p.ThumbnailPage.Table.Rows, "5");
    row("ThumbnailPage.Table.CellSpacing", p.ThumbnailPage.Table.CellSpacing, "2");
    row("ThumbnailPage.Table.Alignment", n(p.ThumbnailPage.Table.Alignment), "2");
    row("ThumbnailPage.Table.UseBGColor", n(p.ThumbnailPage.Table.UseBGColor), "0");
    row("ThumbnailPage.Table.BGColor", hex(p.ThumbnailPage.Table.BGColor), "0");
    row("ThumbnailPage.Colors.LinkColor", hex(p.ThumbnailPage.Colors.LinkColor), "A00000");
    row("ImagePage.Colors.ActiveLinkColor", hex(p.ImagePage.Colors.ActiveLinkColor), "FF");
    row("ImagePage.Use", n(p.ImagePage.Use), "1");
    row("ThumbnailPage.Links.Placement", n(p.ThumbnailPage.Links.Placement), "1");
    row("ImagePage.Links.Placement", n(p.ImagePage.Links.Placement), "2");
    row("ThumbnailPage.Links.Previous", p.ThumbnailPage.Links.Previous.Label, "BACK");
    row("ImagePage.Links.Index", p.ImagePage.Links.Index.Label, "INDEX");
    row("ThumbnailPage.Links.MaxDirectLinks", p.ThumbnailPage.Links.MaxDirectLinks, "0");
    row("ThumbnailPage.BodyFooter", p.ThumbnailPage.BodyFooter, "</TD>\r\n</TR>\r\n</TABLE>");
    row("ImagePage.BodyHeader last line", p.ImagePage.BodyHeader.section("\r\n", 3),
        "<TD ALIGN=\"CENTER\" VALIGN=\"CENTER\">");
}

void tst_GalleryProject::defaults()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void tst_GalleryProject::defaultsKeepTitleAndMarkModified()
{
    GalleryProject p;
    p.Title = "Holiday";
    p.Info = "x";
    ProjectState s;
    SetProjectDefaults(p, s);
    QCOMPARE(p.Title, QString("Holiday"));
    QVERIFY(p.Info.isEmpty());
    QVERIFY(s.IsModified);
    QVERIFY(s.IsUntouchedNew);
}

void tst_GalleryProject::layoutRule_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("single frame forces _self") << 0 << "image_frame" << "_self";
    QTest::newRow("two frames replace _self") << 1 << "_self" << "image_frame";
    QTest::newRow("two frames replace _blank") << 4 << "_blank" << "image_frame";
    QTest::newRow("two frames keep a typed name") << 2 << "main" << "main";
}

void tst_GalleryProject::layoutRule()
{
    QFETCH(int, layout);
    QFETCH(QString, before);
    QFETCH(QString, after);
    GalleryProject p;
    p.Layout.LayoutType = layout;
    p.Layout.ImageFrameName = before;
    ApplyLayoutTypeRule(p);
    QCOMPARE(p.Layout.ImageFrameName, after);
}

void tst_GalleryProject::enumerationTexts()
{
    using namespace Enumerations;
    QCOMPARE(LayoutTypeItems().value(4), QString("thumbnail frame bottom"));
    QCOMPARE(ImageSortOrderItems().size(), 9);
    QCOMPARE(ImageSortOrderItems().value(7), QString("sort by date/time (asc)"));
    QCOMPARE(CaptionAlignmentItems(1), QStringList({"align top", "align center", "align bottom"}));
    QCOMPARE(CaptionAlignmentItems(3), QStringList({"align left", "align center", "align right"}));
    QCOMPARE(WatermarkPositionItems().value(10), QString("Bottom Left to Top Right"));
    QCOMPARE(ImageLinkPlacementItems().value(3), QString("above and below image"));
    QCOMPARE(FrameSizingPriorityItems().value(1), QString("set image frame size, thumbnail frame follows"));
}

QTEST_GUILESS_MAIN(tst_GalleryProject)
#include "tst_galleryproject.moc"
