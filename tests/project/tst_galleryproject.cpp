/*
 * Checks the values a gallery project starts with, the rule that ties the image frame name to the
 * layout, and the texts that describe the numbered choices. Most of the work sits in the data
 * functions: they call the project code while the table is built and store actual and expected
 * values side by side, and the test functions then compare one row at a time. Numbers, flags and
 * colours are turned into text first, so fields of different types share one table. Every test
 * makes its own GalleryProject, so the order of the tests does not matter.
 */
#include <QTest>

#include "project/enumerations.h"
#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "project/settingsrules.h"

class tst_GalleryProject : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so both have to be renamed together.
    void defaults_data();
    void defaults();
    void defaultsKeepTitleAndMarkModified();
    void layoutRule_data();
    void layoutRule();
    void enumerationTexts_data();
    void enumerationTexts();
};

// The project is filled and reset once here, before the first row is compared. Each field gets a
// row tagged with its path, so one wrong default fails under its own name and does not hide the
// others.
void tst_GalleryProject::defaults_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // A project that held other values first, so every default is really assigned.
    GalleryProject p;
    // Each preset differs from the default expected below, for example Width 1 against 60 for
    // thumbnails. A preset equal to the default would prove nothing, so change the two together.
    // Fields left out here could pass on their initial value alone.
    p.HeadCode = "<meta>";
    p.Layout.LayoutType = 3;
    p.Layout.ImageFrameName = "mine";
    p.Layout.FrameSizingPriority = 1;
    p.SlideShow.Enabled = 1;
    p.SortOrder = 4;
    p.ImageCaptions.RegularPlacement = 0;
    p.ThumbCaptions.PopupEnabled = 1;
    p.ImageDescriptions.Placement = 2;
    p.ThumbModify.Resize.Width = "1";
    p.ThumbModify.Filters.Noise = 1;
    p.ImageModify.Watermark.FontItalic = -1;
    p.ImagePage.Use = 0;
    p.ImagePage.Colors.Enabled = 1;
    p.ImagePage.Links.Next.Graphic = "next.gif";
    p.ThumbnailPage.Table.UseBGColor = 1;
    p.ThumbnailPage.Links.DirectLinks = 1;
    ProjectState s;
    SetProjectDefaults(p, s);

    // The buffer behind qPrintable lives until the end of the statement, which is long enough
    // because newRow copies the tag. Tags should stay unique, or a failure no longer points to one
    // field.
    auto row = [](const QString& name, const QString& actual, const char* expected) {
        QTest::newRow(qPrintable(name)) << actual << QString::fromUtf8(expected);
    };
    // Flags are compared as their number, not as true or false: a flag holding -1 would give -1
    // and fail where 1 is expected.
    auto n = [](long long v) { return QString::number(v); };
    // Upper case without leading zeros, so expected colours must be written the same way: black is
    // 0, and 255 is FF rather than 0000FF.
    auto hex = [](Colour c) { return QString::number(c, 16).toUpper(); };

    row("HeadCode", p.HeadCode, "");
    row("Info", p.Info, "");
    row("SortOrder", n(p.SortOrder), "0");
    row("ImageSubFolder", p.ImageSubFolder, "Images");
    row("ThumbImageSubFolder", p.ThumbImageSubFolder, "Thumbs");
    row("ThumbImageFilePrefix", p.ThumbImageFilePrefix, "thumb_");

    const FrameLayout& l = p.Layout;
    row("Layout.LayoutType", n(l.LayoutType), "0");
    row("Layout.ThumbFrameName", l.ThumbFrameName, "thumb_frame");
    row("Layout.ImageFrameName", l.ImageFrameName, "_self");
    row("Layout.FrameSize", l.FrameSize, "200");
    row("Layout.FrameSizeInPercent", n(l.FrameSizeInPercent), "0");
    row("Layout.FrameSizingPriority", n(l.FrameSizingPriority), "0");
    row("Layout.FramesResizable", n(l.FramesResizable), "0");
    row("Layout.FrameBorders", n(l.FrameBorders), "0");
    // Read as a number, whereas Layout.FrameSize just above holds its 200 as text.
    row("ThumbFrameSize", n(p.ThumbFrameSize), "200");

    const SlideShowSettings& show = p.SlideShow;
    row("SlideShow.Enabled", n(show.Enabled), "0");
    // Counted from zero in the texts expected further down, 1 is the first image for BeginWith and
    // back to first image for StartOverWith, while 0 for AfterImage is go to next image.
    row("SlideShow.BeginWith", n(show.BeginWith), "1");
    row("SlideShow.AfterImage", n(show.AfterImage), "0");
    row("SlideShow.StartOverWith", n(show.StartOverWith), "1");
    row("SlideShow.AutoStart", n(show.AutoStart), "1");
    row("SlideShow.AutoStartDelay", show.AutoStartDelay, "10");
    row("SlideShow.Delay", show.Delay, "5");

    // Pointers, so the loop reads the project that was reset and not copies. The text in each pair
    // becomes the start of the tag and tells image rows from thumbnail rows.
    const std::pair<QString, const CaptionSettings*> captions[] = {{"ImageCaptions", &p.ImageCaptions},
                                                                   {"ThumbCaptions", &p.ThumbCaptions}};
    for (const auto& [name, c] : captions) {
        row(name + ".RegularEnabled", n(c->RegularEnabled), "0");
        row(name + ".RegularCaption", c->RegularCaption, "");
        // Counted from zero in CaptionPlacementItems, 3 is place below image. The preset 0 for
        // images would have been place left to image.
        row(name + ".RegularPlacement", n(c->RegularPlacement), "3");
        row(name + ".PopupEnabled", n(c->PopupEnabled), "0");
        row(name + ".PopupCaption", c->PopupCaption, "");
    }
    // Alignment stays outside the loop because the two kinds of caption differ here, 2 for images
    // and 1 for thumbnails.
    row("ImageCaptions.RegularAlignment", n(p.ImageCaptions.RegularAlignment), "2");
    row("ThumbCaptions.RegularAlignment", n(p.ThumbCaptions.RegularAlignment), "1");

    const std::pair<QString, const DescriptionFrameSettings*> descriptions[] = {
        {"ImageDescriptions", &p.ImageDescriptions}, {"ThumbDescriptions", &p.ThumbDescriptions}};
    for (const auto& [name, d] : descriptions) {
        row(name + ".Header", d->Header, "");
        row(name + ".Footer", d->Footer, "");
        // For descriptions 0 is no automatic placement, while for captions the same number is left
        // of the image. The two numberings must not be mixed.
        row(name + ".Placement", n(d->Placement), "0");
        row(name + ".Alignment", n(d->Alignment), "0");
    }

    // Resizing is listed separately for images and thumbnails because the defaults differ: 400 by
    // 300 with the aspect ratio kept, against 60 by 60 without it.
    const ResizeSettings& ir = p.ImageModify.Resize;
    row("ImageModify.Resize.KeepSize", n(ir.KeepSize), "0");
    row("ImageModify.Resize.KeepAspectRatio", n(ir.KeepAspectRatio), "1");
    row("ImageModify.Resize.SetWidth", n(ir.SetWidth), "0");
    row("ImageModify.Resize.Width", ir.Width, "400");
    row("ImageModify.Resize.Height", ir.Height, "300");
    row("ImageModify.Resize.PhysicalResize", n(ir.PhysicalResize), "1");
    row("ImageModify.Resize.SizesInPercent", n(ir.SizesInPercent), "0");
    const ResizeSettings& tr = p.ThumbModify.Resize;
    row("ThumbModify.Resize.KeepAspectRatio", n(tr.KeepAspectRatio), "0");
    row("ThumbModify.Resize.SetWidth", n(tr.SetWidth), "0");
    row("ThumbModify.Resize.Width", tr.Width, "60");
    row("ThumbModify.Resize.Height", tr.Height, "60");

    // Filters, quality and the look of the watermark start out equal for images and thumbnails, so
    // one loop checks both. A default that is to differ between them has to move out of the loop.
    const std::pair<QString, const ModifySettings*> modify[] = {{"ImageModify", &p.ImageModify},
                                                                {"ThumbModify", &p.ThumbModify}};
    for (const auto& [name, m] : modify) {
        const FilterSettings& f = m->Filters;
        row(name + ".Filters.Grayscale", n(f.Grayscale), "0");
        row(name + ".Filters.Brightness", n(f.Brightness), "0");
        // The strengths are set although their switches are 0, so 25, 192 and 50 are what a filter
        // starts from once it is turned on.
        row(name + ".Filters.BrightnessValue", n(f.BrightnessValue), "25");
        row(name + ".Filters.Fade", n(f.Fade), "0");
        row(name + ".Filters.FadeValue", n(f.FadeValue), "192");
        row(name + ".Filters.Noise", n(f.Noise), "0");
        row(name + ".Filters.NoiseValue", n(f.NoiseValue), "50");
        row(name + ".Filters.NoiseRandom", n(f.NoiseRandom), "0");
        row(name + ".Quality", n(m->Quality), "85");
        const WatermarkSettings& w = m->Watermark;
        row(name + ".Watermark.Enabled", n(w.Enabled), "0");
        row(name + ".Watermark.FontName", w.FontName, "Arial");
        row(name + ".Watermark.FontWeight", n(w.FontWeight), "700");
        row(name + ".Watermark.FontUnderline", n(w.FontUnderline), "0");
        row(name + ".Watermark.FontItalic", n(w.FontItalic), "0");
        row(name + ".Watermark.FontStrikeOut", n(w.FontStrikeOut), "0");
        row(name + ".Watermark.FontColor", hex(w.FontColor), "FFFFFF");
        row(name + ".Watermark.Alpha", n(w.Alpha), "65");
        // Counted from zero, 10 is the last of the eleven texts expected from
        // WatermarkPositionItems, Bottom Left to Top Right.
        row(name + ".Watermark.TextPlacement", n(w.TextPlacement), "10");
    }
    // Text and font size are the two watermark defaults that depend on the kind of picture, 36 for
    // the large image and 14 for the thumbnail.
    row("ImageModify.Watermark.Text", p.ImageModify.Watermark.Text, "SAMPLE");
    row("ImageModify.Watermark.FontSize", n(p.ImageModify.Watermark.FontSize), "36");
    row("ThumbModify.Watermark.Text", p.ThumbModify.Watermark.Text, "THUMB");
    row("ThumbModify.Watermark.FontSize", n(p.ThumbModify.Watermark.FontSize), "14");

    const ThumbnailTableSettings& t = p.ThumbnailPage.Table;
    // Rows, Columns, Border and the cell distances are text and are compared character by
    // character, so 05 would fail where 5 is expected.
    row("ThumbnailPage.Table.Rows", t.Rows, "5");
    row("ThumbnailPage.Table.Columns", t.Columns, "5");
    // Counted from zero in TableAlignmentItems, 2 is center; 0 would be fit to page.
    row("ThumbnailPage.Table.Alignment", n(t.Alignment), "2");
    row("ThumbnailPage.Table.Border", t.Border, "0");
    row("ThumbnailPage.Table.CellSpacing", t.CellSpacing, "2");
    row("ThumbnailPage.Table.CellPadding", t.CellPadding, "0");
    row("ThumbnailPage.Table.Backdrop", t.Backdrop, "");
    row("ThumbnailPage.Table.UseBGColor", n(t.UseBGColor), "0");
    row("ThumbnailPage.Table.BGColor", hex(t.BGColor), "0");

    const ThumbnailPageSettings& tp = p.ThumbnailPage;
    row("ThumbnailPage.FilePrefix", tp.FilePrefix, "thumbpage_");
    row("ThumbnailPage.FileExtension", tp.FileExtension, ".htm");
    row("ThumbnailPage.Backdrop", tp.Backdrop, "");
    row("ThumbnailPage.HeadCode", tp.HeadCode, "");
    // The header opens TABLE, TR and TD and the footer closes them in reverse order, so a change
    // to one default needs the matching change in the other. Lines are parted by carriage return
    // and line feed, and the last one has no line end.
    row("ThumbnailPage.BodyHeader", tp.BodyHeader,
        "<!-- This code is used to center the contents of the thumbnail page vertically -->\r\n"
        "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">\r\n<TR>\r\n<TD VALIGN=\"CENTER\">");
    row("ThumbnailPage.BodyFooter", tp.BodyFooter, "</TD>\r\n</TR>\r\n</TABLE>");
    row("ThumbnailPage.ThumbHeader", tp.ThumbHeader, "");
    row("ThumbnailPage.ThumbFooter", tp.ThumbFooter, "");

    const ImagePageSettings& ip = p.ImagePage;
    // This switch is on by default, so its preset had to be 0 for the row to show that a value was
    // assigned.
    row("ImagePage.Use", n(ip.Use), "1");
    row("ImagePage.FileExtension", ip.FileExtension, ".htm");
    row("ImagePage.Backdrop", ip.Backdrop, "");
    row("ImagePage.HeadCode", ip.HeadCode, "");
    // Differs from the thumbnail page header by its comment and by ALIGN, which centres the image
    // horizontally too. It opens the same three elements, so the footer is the same.
    row("ImagePage.BodyHeader", ip.BodyHeader,
        "<!-- This code is used to center the contents of the image wrapper vertically and horizontally "
        "-->\r\n"
        "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">\r\n<TR>\r\n<TD ALIGN=\"CENTER\" VALIGN=\"CENTER\">");
    row("ImagePage.BodyFooter", ip.BodyFooter, "</TD>\r\n</TR>\r\n</TABLE>");
    row("ImagePage.ImageHeader", ip.ImageHeader, "");
    row("ImagePage.ImageFooter", ip.ImageFooter, "");

    // Both kinds of page start with the same colours and with Enabled at 0, so the colour values
    // are there before anyone turns them on.
    const std::pair<QString, const PageColors*> colours[] = {{"ThumbnailPage.Colors", &tp.Colors},
                                                             {"ImagePage.Colors", &ip.Colors}};
    for (const auto& [name, c] : colours) {
        row(name + ".Enabled", n(c->Enabled), "0");
        row(name + ".BGColor", hex(c->BGColor), "FFFFFF");
        row(name + ".FGColor", hex(c->FGColor), "0");
        row(name + ".LinkColor", hex(c->LinkColor), "A00000");
        row(name + ".VisitedLinkColor", hex(c->VisitedLinkColor), "A00000");
        row(name + ".ActiveLinkColor", hex(c->ActiveLinkColor), "FF");
    }

    const std::pair<QString, const PageLinkSet*> links[] = {{"ThumbnailPage.Links", &tp.Links},
                                                            {"ImagePage.Links", &ip.Links}};
    // Through PageLinkSet the loop reaches the four links both kinds of page have. Direct links
    // and the index link belong to one kind each and are checked after it.
    for (const auto& [name, k] : links) {
        const std::pair<const char*, const PageLink*> each[] = {
            {"First", &k->First}, {"Previous", &k->Previous}, {"Next", &k->Next}, {"Last", &k->Last}};
        // Both graphics start empty for all four links, so an inner loop covers them; the labels
        // differ and follow one by one.
        for (const auto& [linkName, link] : each) {
            row(name + "." + linkName + ".Graphic", link->Graphic, "");
            row(name + "." + linkName + ".DisabledGraphic", link->DisabledGraphic, "");
        }
        row(name + ".First.Label", k->First.Label, "FIRST");
        // The label is BACK, not the name of the field as with the other three links.
        row(name + ".Previous.Label", k->Previous.Label, "BACK");
        row(name + ".Next.Label", k->Next.Label, "NEXT");
        row(name + ".Last.Label", k->Last.Label, "LAST");
    }
    // Placement depends on the page. Counted from zero in the placement texts expected further
    // down, 1 is above thumbnail table and 2, used on image pages, is below image.
    row("ThumbnailPage.Links.Placement", n(tp.Links.Placement), "1");
    row("ThumbnailPage.Links.DirectLinks", n(tp.Links.DirectLinks), "0");
    row("ThumbnailPage.Links.MaxDirectLinks", tp.Links.MaxDirectLinks, "0");
    row("ImagePage.Links.Placement", n(ip.Links.Placement), "2");
    row("ImagePage.Links.Index.Label", ip.Links.Index.Label, "INDEX");
    row("ImagePage.Links.Index.Graphic", ip.Links.Index.Graphic, "");

    // A fresh value already is the default project.
    row("fresh project equals defaults", n(GalleryProject() == p), "1");
}

void tst_GalleryProject::defaults() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void tst_GalleryProject::defaultsKeepTitleAndMarkModified() {
    GalleryProject p;
    p.Title = "Holiday";
    // The counterpart to Title: filled before the call and expected empty after it, so the kept
    // title cannot come from a reset that did nothing.
    p.Info = "x";
    ProjectState s;
    SetProjectDefaults(p, s);
    QCOMPARE(p.Title, QString("Holiday"));
    QVERIFY(p.Info.isEmpty());
    // Both flags are set at once. IsModified alone therefore does not tell a project the user has
    // changed from one that was just created; code that needs the difference has to look at
    // IsUntouchedNew as well.
    QVERIFY(s.IsModified);
    QVERIFY(s.IsUntouchedNew);
}

void tst_GalleryProject::layoutRule_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Layout 0 has no second frame to aim at, so even an ordinary frame name gives way to _self.
    QTest::newRow("single frame forces _self") << 0 << "image_frame"
                                               << "_self";
    // _self and _blank are reserved link targets and name no frame on the page. With a thumbnail
    // frame beside it the image frame needs a real name, so both are swapped for image_frame.
    QTest::newRow("two frames replace _self") << 1 << "_self"
                                              << "image_frame";
    QTest::newRow("two frames replace _blank") << 4 << "_blank"
                                               << "image_frame";
    // With two frames the old name decides: a name that is not one of the reserved targets above
    // is left as the user typed it.
    QTest::newRow("two frames keep a typed name") << 2 << "main"
                                                  << "main";
}

void tst_GalleryProject::layoutRule() {
    QFETCH(int, layout);
    QFETCH(QString, before);
    QFETCH(QString, after);
    GalleryProject p;
    p.Layout.LayoutType = layout;
    p.Layout.ImageFrameName = before;
    // The rule works on the project in place and returns nothing that is used here, so the outcome
    // is read back from the same field.
    ApplyLayoutTypeRule(p);
    QCOMPARE(p.Layout.ImageFrameName, after);
}

// Lists are compared entry by entry, so the order counts as much as the wording. layoutRule_data
// uses 0 for the single frame, the first LayoutType text; a text moved within its list would no
// longer match its number.
void tst_GalleryProject::enumerationTexts_data() {
    using namespace Enumerations;
    QTest::addColumn<QStringList>("actual");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("LayoutType") << LayoutTypeItems()
                                << QStringList{"single frame", "thumbnail frame left",
                                               "thumbnail frame right", "thumbnail frame top",
                                               "thumbnail frame bottom"};
    QTest::newRow("SlideShowBeginWith")
        << SlideShowBeginWithItems() << QStringList{"first thumbnail page", "first image"};
    QTest::newRow("SlideShowAfterImage")
        << SlideShowAfterImageItems()
        << QStringList{"go to next image", "back to thumbnail page of image", "back to first thumbnail page"};
    QTest::newRow("SlideShowStartOver")
        << SlideShowStartOverItems()
        << QStringList{"back to first thumbnail page", "back to first image", "stop"};
    QTest::newRow("FrameSizingPriority") << FrameSizingPriorityItems()
                                         << QStringList{"set thumbnail frame size, image frame follows",
                                                        "set image frame size, thumbnail frame follows"};
    QTest::newRow("CaptionPlacement") << CaptionPlacementItems()
                                      << QStringList{"place left to image", "place right to image",
                                                     "place above image", "place below image"};
    // Beside an image there is room to shift a text up or down, above or below it to the left or
    // right. So the choices for alignment depend on the placement, and changing the placement
    // calls for fetching them again.
    const QStringList besides{"align top", "align center", "align bottom"};
    const QStringList aboveOrBelow{"align left", "align center", "align right"};
    // The argument is a caption placement in the order of CaptionPlacementItems: 0 and 1 are the
    // sides, 2 and 3 above and below.
    QTest::newRow("CaptionAlignment left of image") << CaptionAlignmentItems(0) << besides;
    QTest::newRow("CaptionAlignment right of image") << CaptionAlignmentItems(1) << besides;
    QTest::newRow("CaptionAlignment above image") << CaptionAlignmentItems(2) << aboveOrBelow;
    QTest::newRow("CaptionAlignment below image") << CaptionAlignmentItems(3) << aboveOrBelow;
    QTest::newRow("DescriptionPlacement")
        << DescriptionPlacementItems()
        << QStringList{"no automatic placement", "place left to image", "place right to image",
                       "place above image", "place below image"};
    // Descriptions have no automatic placement as their first choice, which moves each side up by
    // one: left is 1 here but 0 for captions. A caption placement passed by mistake would go wrong
    // at 2, which is above for captions but right for descriptions and gives top, center and
    // bottom.
    QTest::newRow("DescriptionAlignment left of image") << DescriptionAlignmentItems(1) << besides;
    QTest::newRow("DescriptionAlignment right of image") << DescriptionAlignmentItems(2) << besides;
    QTest::newRow("DescriptionAlignment above image") << DescriptionAlignmentItems(3) << aboveOrBelow;
    QTest::newRow("DescriptionAlignment below image") << DescriptionAlignmentItems(4) << aboveOrBelow;
    QTest::newRow("WatermarkPosition") << WatermarkPositionItems()
                                       << QStringList{"Top Left",
                                                      "Top Center",
                                                      "Top Right",
                                                      "Left Center",
                                                      "Center",
                                                      "Right Center",
                                                      "Bottom Left",
                                                      "Bottom Center",
                                                      "Bottom Right",
                                                      "Top Left to Bottom Right",
                                                      "Bottom Left to Top Right"};
    // After unsorted the directions alternate, so odd positions are ascending and the even ones
    // from 2 on descending: 5 is size ascending, 6 size descending.
    QTest::newRow("ImageSortOrder") << ImageSortOrderItems()
                                    << QStringList{"unsorted",
                                                   "sort by name (asc)",
                                                   "sort by name (desc)",
                                                   "sort by path (asc)",
                                                   "sort by path (desc)",
                                                   "sort by size (asc)",
                                                   "sort by size (desc)",
                                                   "sort by date/time (asc)",
                                                   "sort by date/time (desc)"};
    QTest::newRow("TableAlignment") << TableAlignmentItems()
                                    << QStringList{"fit to page", "left", "center", "right"};
    // Both lists of link placements keep the same order, none, above, below and both, so a number
    // has the same sense on either kind of page and only the wording differs.
    QTest::newRow("LinkPlacement on thumbnail pages")
        << ThumbnailLinkPlacementItems()
        << QStringList{"no automatic placement", "above thumbnail table", "below thumbnail table",
                       "above and below thumbnail table"};
    QTest::newRow("LinkPlacement on image pages")
        << ImageLinkPlacementItems()
        << QStringList{"no automatic placement", "above image", "below image", "above and below image"};
}

void tst_GalleryProject::enumerationTexts() {
    QFETCH(QStringList, actual);
    QFETCH(QStringList, expected);
    QCOMPARE(actual, expected);
}

// The tests handle plain values and texts, so a QCoreApplication is enough and no display is
// needed.
QTEST_GUILESS_MAIN(tst_GalleryProject)
#include "tst_galleryproject.moc"
