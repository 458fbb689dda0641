/*
 * Tests the thumbnail pages at three levels: the markup of one cell from WriteThumbnailCell(), the
 * text of a whole page from ThumbnailPageText(), and the stage that writes, uploads and reports
 * the pages. exampleRun() supplies the gallery, while pageText() and cellImageLine() pick out the
 * text to compare. Many checks address a line by its index in the page, so an index holds only for
 * its own set-up: a refresh tag or a link bar moves the later lines down. After a change to the
 * number of cells per page, the page count is right only once PageTest::refreshCounts() has run.
 */
#include <QtTest>

#include "builder/pagelinks.h"
#include "builder/pagestages.h"
#include "builder/thumbcell.h"
#include "builder/thumbnailpage.h"
#include "helper_linkcheck.h"
#include "testenv.h"

namespace {

// The gallery of the examples: images img1, img2, ... from img1.jpg, ...
GalleryRun exampleRun(int imageCount, const QString& rows = "2", const QString& columns = "2") {
    GalleryRun run = PageTest::sampleRun(imageCount);
    run.Project.ThumbnailPage.Table.Rows = rows;
    run.Project.ThumbnailPage.Table.Columns = columns;
    // Images and ImageInfos describe the same image at the same index, so the source path goes
    // into both.
    for (int i = 0; i < imageCount; ++i) {
        run.Images[i].Name = QString("img%1").arg(i + 1);
        run.Images[i].SourcePath = QString("/photos/img%1.jpg").arg(i + 1);
        run.ImageInfos[i].SourcePath = run.Images[i].SourcePath;
        run.ImageInfos[i].FileName = QString("img%1.jpg").arg(i + 1);
    }
    // Comes last, since ThumbPageCount follows from the images, rows and columns: 5 images in 2 x
    // 2 cells give 2 pages, and 0 rows give 0 pages.
    PageTest::refreshCounts(run);
    return run;
}

// The twelve lines of one cell. The empty strings are the user header and footer, which have no
// text here, and the blank lines after their blocks. The image line is at index 6, which
// cellImageLine() relies on.
QStringList cellLines(const QString& name, const QString& imageLine) {
    return {
        "<TD ALIGN=CENTER VALIGN=CENTER>",
        "<A NAME=\"" + name + "\">",
        "<!-- BEGIN USER DEFINED THUMBNAIL IMAGE HEADER -->",
        "",
        "<!-- END USER DEFINED THUMBNAIL IMAGE HEADER -->",
        "",
        imageLine,
        "<!-- BEGIN USER DEFINED THUMBNAIL IMAGE FOOTER -->",
        "",
        "<!-- END USER DEFINED THUMBNAIL IMAGE FOOTER -->",
        "",
        "</TD>",
    };
}

// The image line of a cell without caption, description or pop-up text: a link to the image's
// wrapper page around its thumbnail. The blank before the closing bracket belongs to the expected
// text.
QString plainThumb(const QString& name) {
    return "<A HREF=\"" + name + ".htm\" TARGET=\"_self\"><IMG SRC=\"Thumbs/thumb_" + name +
           ".jpg\" BORDER=\"0\" ></A>";
}

QString cellImageLine(const GalleryRun& run, int image, int page = 1) {
    QString text;
    WriteThumbnailCell(text, run, image, page);
    return PageTest::pageLines(text).value(6);
}

// A page that could not be built becomes a text that no test expects, so a comparison shows the
// failure instead of reading an empty optional.
QString pageText(const GalleryRun& run, int page) {
    return ThumbnailPageText(run, page).value_or("<failed>");
}

} // namespace

class TestThumbnailPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void workedExample() {
        const GalleryRun run = exampleRun(3);
        QCOMPARE(run.ThumbPageCount, 1);
        // Other tests use the positions of this list: 2 is the title, 4 the start of the head code
        // block, 5 the head code itself, 8 the body tag, 11 the first line of the body header, 17
        // the DIV and 18 the table.
        QStringList expected = {
            "<HTML>",
            "<HEAD>",
            "<TITLE>Gallery1 Index Page 1 of 1</TITLE>",
            "<META NAME=\"GENERATOR\" CONTENT=\"Quillomar Image Gallery Creator 3.0\">",
            "<!-- BEGIN USER DEFINED HEAD CODE -->",
            "",
            "<!-- END USER DEFINED HEAD CODE -->",
            "</HEAD>",
            "<BODY >",
            "",
            "<!-- BEGIN USER DEFINED BODY HEADER -->",
            "<!-- This code is used to center the contents of the thumbnail page vertically -->",
            "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">",
            "<TR>",
            "<TD VALIGN=\"CENTER\">",
            "<!-- END USER DEFINED BODY HEADER -->",
            "",
            "<DIV ALIGN=\"CENTER\">",
            "<TABLE  BORDER=0 CELLSPACING=\"2\" CELLPADDING=\"0\">",
            "<TR>",
        };
        expected += cellLines("img1", plainThumb("img1"));
        expected += cellLines("img2", plainThumb("img2"));
        // With two columns the row ends after the second cell, and the third image opens a new
        // one.
        expected += QStringList{"</TR>", "<TR>"};
        expected += cellLines("img3", plainThumb("img3"));
        expected += QStringList{
            "</TR>",
            "</TABLE>",
            "</DIV>",
            "",
            "<!-- BEGIN USER DEFINED BODY FOOTER -->",
            "</TD>",
            "</TR>",
            "</TABLE>",
            "<!-- END USER DEFINED BODY FOOTER -->",
            "",
            "</BODY>",
            "</HTML>",
        };
        // Guards the expected list itself: 20 lines before the cells, 3 x 12 for the cells, 2 for
        // the change of row and 12 after them make 70.
        QCOMPARE(expected.size(), 70);
        // Each line ends in CR LF, the last one included.
        QCOMPARE(pageText(run, 1), expected.join("\r\n") + "\r\n");
    }

    void linkBarExamples() {
        // One cell per page, so three images give three pages.
        GalleryRun run = exampleRun(3, "1", "1");
        QCOMPARE(run.ThumbPageCount, 3);
        run.Project.ThumbnailPage.Links.Placement = 1;
        QCOMPARE(PageTest::pageLines(pageText(run, 1))[18],
                 QString("FIRST</A>&nbsp;BACK</A>&nbsp;&nbsp;<A HREF=\"thumbpage_2.htm\">NEXT</A>&nbsp;"
                         "<A HREF=\"thumbpage_3.htm\">LAST</A>"));
        run.Project.ThumbnailPage.Links.DirectLinks = 1;
        // A maximum of 0 does not shorten the list: the three pages appear, with the current one
        // as a plain number.
        run.Project.ThumbnailPage.Links.MaxDirectLinks = "0";
        QCOMPARE(
            PageTest::pageLines(pageText(run, 2))[18],
            QString("<A HREF=\"thumbpage_1.htm\">FIRST</A>&nbsp;<A HREF=\"thumbpage_1.htm\">BACK</A>&nbsp;"
                    "<A HREF=\"thumbpage_1.htm\">1</A> 2 <A HREF=\"thumbpage_3.htm\">3</A>&nbsp;"
                    "<A HREF=\"thumbpage_3.htm\">NEXT</A>&nbsp;<A HREF=\"thumbpage_3.htm\">LAST</A>"));
        QVERIFY(
            PageTest::pageLines(pageText(run, 1))[18].contains("&nbsp;1 <A HREF=\"thumbpage_2.htm\">2</A> "));
    }

    void linkBarGraphics() {
        GalleryRun run = exampleRun(3, "1", "1");
        PageLinkSet& links = run.Project.ThumbnailPage.Links;
        links.Placement = 1;
        links.First.Graphic = "/art/first.gif";
        links.First.DisabledGraphic = "/art/first_off.gif";
        links.Previous.Graphic = "/art/back.gif";
        links.Previous.DisabledGraphic = "/art/back_off.gif";
        links.Previous.Label = "";
        links.Next.Graphic = "/art/next.png";
        links.Last.Graphic = "/art/last.png";
        links.Last.Label = "";
        const QString img = "<IMG SRC=\"Images/%1\" BORDER=\"0\" ALIGN=\"MIDDLE\">";
        // On page 2 the four links have targets. First shows its graphic before the label and Next
        // after it; Back and Last have an empty label, so just the graphic remains. The file name
        // takes only its extension, here gif or png, from the project's path.
        QCOMPARE(
            PageTest::pageLines(pageText(run, 2))[18],
            "<A HREF=\"thumbpage_1.htm\">" + img.arg("_thumblink_first.gif") +
                "</A>&nbsp;<A HREF=\"thumbpage_1.htm\">FIRST</A>&nbsp;<A HREF=\"thumbpage_1.htm\">" +
                img.arg("_thumblink_previous.gif") +
                "</A>&nbsp;&nbsp;<A HREF=\"thumbpage_3.htm\">NEXT</A>&nbsp;<A HREF=\"thumbpage_3.htm\">" +
                img.arg("_thumblink_next.png") + "</A>&nbsp;<A HREF=\"thumbpage_3.htm\">" +
                img.arg("_thumblink_last.png") + "</A>");
        // Nothing comes before page 1, so First takes its disabled graphic, named with the suffix
        // _first, and has no opening tag.
        QVERIFY(PageTest::pageLines(pageText(run, 1))[18].startsWith(img.arg("_thumblink_first_first.gif") +
                                                                     "</A>&nbsp;FIRST</A>&nbsp;"));
    }

    void linkBarPlacement_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("below");
        // Placement 1 is above the table, 2 below it, 3 both and 0 neither. With a single page
        // there is nothing to link to, and no bar appears even for 3.
        QTest::newRow("above") << 1 << 3 << true << false;
        QTest::newRow("below") << 2 << 3 << false << true;
        QTest::newRow("above and below") << 3 << 3 << true << true;
        QTest::newRow("none") << 0 << 3 << false << false;
        QTest::newRow("one page, above and below") << 3 << 1 << false << false;
    }
    void linkBarPlacement() {
        QFETCH(int, placement);
        QFETCH(int, pages);
        QFETCH(bool, above);
        QFETCH(bool, below);
        // One cell per page makes the number of images equal to the number of pages.
        GalleryRun run = exampleRun(pages, "1", "1");
        run.Project.ThumbnailPage.Links.Placement = placement;
        const QStringList lines = PageTest::pageLines(pageText(run, 1));
        // A bar moves the lines, so they are counted from the DIV and its end. On page 1 a bar
        // begins with "FIRST</A>", since that link has no target there.
        const qsizetype div = lines.indexOf("<DIV ALIGN=\"CENTER\">");
        const qsizetype end = lines.indexOf("</DIV>");
        QCOMPARE(lines[div + 1].startsWith("FIRST</A>"), above);
        QCOMPARE(lines[end - 1].startsWith("FIRST</A>"), below);
        // The table must close right before the </DIV>, or one line earlier when a bar stands
        // between them; the next check does the same for its start.
        QCOMPARE(lines[end - (below ? 2 : 1)], QString("</TABLE>"));
        QCOMPARE(lines[div + (above ? 2 : 1)].startsWith("<TABLE "), true);
    }

    void titlesAndAnchors_data() {
        QTest::addColumn<int>("images");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("columns");
        // The counts lie on both sides of a full page: 4 and 5 for 2 x 2 cells, 25 and 26 for 5 x
        // 5.
        for (int n : {1, 4, 5, 25, 26, 1000}) {
            QTest::addRow("%d images, 5x5", n) << n << "5"
                                               << "5";
            QTest::addRow("%d images, 2x2", n) << n << "2"
                                               << "2";
            QTest::addRow("%d images, 3 rows of 4", n) << n << "3"
                                                       << "4";
        }
    }
    void titlesAndAnchors() {
        QFETCH(int, images);
        QFETCH(QString, rows);
        QFETCH(QString, columns);
        const GalleryRun run = exampleRun(images, rows, columns);
        const int perPage = rows.toInt() * columns.toInt();
        // Rounds up: 26 images at 25 a page give (26 + 24) / 25 = 2 pages.
        const int pages = (images + perPage - 1) / perPage;
        QCOMPARE(run.ThumbPageCount, pages);
        // Maps each anchor to its page. The duplicate check in the loop, the size check after it
        // and the lookup by name together prove that each image appears exactly once and on the
        // right page.
        QMap<QString, int> anchorPage;
        static const QRegularExpression anchor("^<A NAME=\"([^\"]*)\">$");
        for (int page = 1; page <= pages; ++page) {
            const QStringList lines = PageTest::pageLines(pageText(run, page));
            QCOMPARE(lines[2], QString("<TITLE>Gallery1 Index Page %1 of %2</TITLE>").arg(page).arg(pages));
            int rowCount = 0;
            for (const QString& line : lines) {
                // The whole line must be <TR>, so a table row inside an image line would not
                // count.
                rowCount += line == "<TR>" ? 1 : 0;
                const auto match = anchor.match(line);
                if (match.hasMatch()) {
                    QVERIFY2(!anchorPage.contains(match.captured(1)), qPrintable(match.captured(1)));
                    anchorPage[match.captured(1)] = page;
                }
            }
            // The body header holds one <TR> of its own.
            const int onPage = std::min(perPage, images - (page - 1) * perPage);
            QCOMPARE(rowCount - 1, (onPage + columns.toInt() - 1) / columns.toInt());
        }
        QCOMPARE(anchorPage.size(), images);
        // Image i belongs on page (i - 1) / perPage + 1; with 12 a page, image 12 is on page 1 and
        // image 13 on page 2.
        for (int i = 1; i <= images; ++i)
            QCOMPARE(anchorPage.value(QString("img%1").arg(i)), (i - 1) / perPage + 1);
    }

    void shortLastRow() {
        const GalleryRun run = exampleRun(5);
        QCOMPARE(run.ThumbPageCount, 2);
        // Page 2 has image 5 alone. The row closes right after its single cell: no empty cell
        // fills the second column, and no second row is started.
        QStringList expected = {"<TR>"};
        expected += cellLines("img5", plainThumb("img5"));
        expected += QStringList{"</TR>", "</TABLE>"};
        const QStringList lines = PageTest::pageLines(pageText(run, 2));
        const qsizetype table = lines.indexOf("<TABLE  BORDER=0 CELLSPACING=\"2\" CELLPADDING=\"0\">");
        QCOMPARE(lines.mid(table + 1, expected.size()), expected);
        QCOMPARE(lines[2], QString("<TITLE>Gallery1 Index Page 2 of 2</TITLE>"));
    }

    void oneImageAndOneFullPage() {
        const GalleryRun one = exampleRun(1);
        QCOMPARE(one.ThumbPageCount, 1);
        QStringList lines = PageTest::pageLines(pageText(one, 1));
        // The 70 lines of the worked example less two cells and one change of row: 70 - 24 - 2 =
        // 44.
        QCOMPARE(lines.size(), 44);
        QCOMPARE(lines.filter("FIRST").size(), 0);
        QCOMPARE(lines.filter("<A NAME=").size(), 1);

        const GalleryRun full = exampleRun(4);
        QCOMPARE(full.ThumbPageCount, 1);
        lines = PageTest::pageLines(pageText(full, 1));
        QCOMPARE(lines.filter("<A NAME=").size(), 4);
        // Two rows of two images, and one more </TR> from the table that the body footer closes.
        QCOMPARE(lines.filter("</TR>").size(), 3);
        QCOMPARE(lines.filter("FIRST").size(), 0);
    }

    void autoStart_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("use");
        QTest::addColumn<QString>("line");
        // The target depends on Use and on the mode: the wrapper page with Use 1, otherwise the
        // image file, which in a preview is the source itself.
        QTest::newRow("wrapper pages")
            << int(GalleryMode::Create) << 1 << "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"10; URL=img1.htm\">";
        QTest::newRow("gallery image") << int(GalleryMode::Create) << 0
                                       << "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"10; URL=Images/img1.jpg\">";
        QTest::newRow("preview source")
            << int(GalleryMode::Preview) << 0
            << "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"10; URL=file:///photos/img1.jpg\">";
    }
    void autoStart() {
        QFETCH(int, mode);
        QFETCH(int, use);
        QFETCH(QString, line);
        // Nine images in 2 x 2 cells give three pages, and each must lead to image 1, not to the
        // first image on that page.
        GalleryRun run = exampleRun(9);
        run.Mode = GalleryMode(mode);
        run.Project.ImagePage.Use = use;
        run.Project.SlideShow.Enabled = 1;
        run.Project.SlideShow.BeginWith = 0;
        run.Project.SlideShow.AutoStart = 1;
        // Index 4 follows the GENERATOR tag. Without a refresh tag the head code block starts
        // there, which is what the two checks below expect.
        for (int page = 1; page <= run.ThumbPageCount; ++page)
            QCOMPARE(PageTest::pageLines(pageText(run, page))[4], line);

        run.Project.Layout.LayoutType = 1;
        QCOMPARE(PageTest::pageLines(pageText(run, 1))[4], QString("<!-- BEGIN USER DEFINED HEAD CODE -->"));
        // Put back first, so that BeginWith alone decides the next check.
        run.Project.Layout.LayoutType = 0;
        run.Project.SlideShow.BeginWith = 1;
        QCOMPARE(PageTest::pageLines(pageText(run, 1))[4], QString("<!-- BEGIN USER DEFINED HEAD CODE -->"));
    }

    void bodyAndTable_data() {
        QTest::addColumn<bool>("colors");
        QTest::addColumn<QString>("backdrop");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("tableColor");
        QTest::addColumn<QString>("tableBackdrop");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("div");
        QTest::addColumn<QString>("table");
        const QString plainTable = "<TABLE  BORDER=0 CELLSPACING=\"2\" CELLPADDING=\"0\">";
        QTest::newRow("colours, default")
            << true << "" << 2 << false << ""
            << "<BODY BGCOLOR=\"FFFFFF\" TEXT=\"000000\" LINK=\"0000A0\" VLINK=\"0000A0\" "
               "ALINK=\"FF0000\">"
            << "<DIV ALIGN=\"CENTER\">" << plainTable;
        // Without colours their blank stays, hence the two blanks in the tag. The gallery's file
        // name is fixed for each use, and only the extension comes from the backdrop's path.
        QTest::newRow("backdrop without colours") << false << "/art/paper.gif" << 1 << false << ""
                                                  << "<BODY  BACKGROUND=\"Images/_backdrop_thumbpage.gif\">"
                                                  << "<DIV ALIGN=\"LEFT\">" << plainTable;
        QTest::newRow("colours and backdrop")
            << true << "/art/paper.gif" << 3 << false << ""
            << "<BODY BGCOLOR=\"FFFFFF\" TEXT=\"000000\" LINK=\"0000A0\" VLINK=\"0000A0\" ALINK=\"FF0000\" "
               "BACKGROUND=\"Images/_backdrop_thumbpage.gif\">"
            << "<DIV ALIGN=\"RIGHT\">" << plainTable;
        // Alignment 0 centres as 2 does, but also stretches the table to the width of the page.
        QTest::newRow("fit to page")
            << false << "" << 0 << false << ""
            << "<BODY >"
            << "<DIV ALIGN=\"CENTER\">"
            << "<TABLE  BORDER=0 CELLSPACING=\"2\" CELLPADDING=\"0\" WIDTH=\"100%\">";
        QTest::newRow("table colour and backdrop")
            << false << "" << 2 << true << "/art/cloth.jpeg"
            << "<BODY >"
            << "<DIV ALIGN=\"CENTER\">"
            << "<TABLE BGCOLOR=\"#0080FF\" BACKGROUND=\"Images/_backdrop_thumbtable.jpeg\" BORDER=0 "
               "CELLSPACING=\"2\" CELLPADDING=\"0\">";
        QTest::newRow("table backdrop only")
            << false << "" << 2 << false << "/art/cloth.jpeg"
            << "<BODY >"
            << "<DIV ALIGN=\"CENTER\">"
            << "<TABLE  BACKGROUND=\"Images/_backdrop_thumbtable.jpeg\" BORDER=0 "
               "CELLSPACING=\"2\" CELLPADDING=\"0\">";
    }
    void bodyAndTable() {
        QFETCH(bool, colors);
        QFETCH(QString, backdrop);
        QFETCH(int, alignment);
        QFETCH(bool, tableColor);
        QFETCH(QString, tableBackdrop);
        QFETCH(QString, body);
        QFETCH(QString, div);
        QFETCH(QString, table);
        GalleryRun run = exampleRun(3);
        ThumbnailPageSettings& settings = run.Project.ThumbnailPage;
        settings.Colors.Enabled = colors ? 1 : 0;
        settings.Backdrop = backdrop;
        settings.Table.Alignment = alignment;
        settings.Table.UseBGColor = tableColor ? 1 : 0;
        // The lowest byte comes first in the HTML: 0xFF8000 is written as #0080FF. It appears just
        // in the row where UseBGColor is 1.
        settings.Table.BGColor = 0xFF8000;
        settings.Table.Backdrop = tableBackdrop;
        const QStringList lines = PageTest::pageLines(pageText(run, 1));
        // Fixed indexes work here because three images fit on a single page, so no link bar stands
        // between the DIV and the table.
        QCOMPARE(lines[8], body);
        QCOMPARE(lines[17], div);
        QCOMPARE(lines[18], table);
    }

    void pageBlocksSeeThePage() {
        GalleryRun run = exampleRun(9);
        run.Project.ThumbnailPage.HeadCode = "<QUILLOMAR_THUMBPAGE_INDEX>/<QUILLOMAR_IMAGE_TITLE>";
        run.Project.ThumbnailPage.BodyHeader = "<QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>";
        run.Project.ThumbnailPage.BodyFooter = "<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_TEXT>";
        // Must not reach the page: page 2 is written with links built for page 2, whatever the run
        // holds.
        run.DirectThumbPageLinks = "stale links of another page";
        const QStringList lines = PageTest::pageLines(pageText(run, 2));
        // The head code is expanded with the page but without an image, so the image title tag
        // stays as typed.
        QCOMPARE(lines[5], QString("2/<QUILLOMAR_IMAGE_TITLE>"));
        QCOMPARE(lines[11], BuildDirectThumbPageLinks(run, 2));
        QVERIFY(lines.contains("<A HREF=\"thumbpage_3.htm\">NEXT</A>"));
    }

    void cellCaptionAndDescription() {
        GalleryRun run = exampleRun(3);
        run.MaxThumbWidth = 120;
        run.Project.ThumbCaptions.RegularEnabled = 1;
        run.Project.ThumbCaptions.RegularCaption = "Photo";
        run.Project.ThumbCaptions.RegularPlacement = 3;
        run.Project.ThumbCaptions.RegularAlignment = 1;
        run.Project.ThumbDescriptions.Placement = 2;
        run.Project.ThumbDescriptions.Alignment = 0;
        run.Images[0].ThumbDescription = "Seen from the pier";
        // Two tables nest: the inner one holds the thumbnail with its caption below (placement 3),
        // the outer one puts the description to the right (placement 2). The width of 120 is
        // MaxThumbWidth.
        QCOMPARE(
            cellImageLine(run, 1),
            QString("<TABLE WIDTH=\"100%\" BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"0\"><TR><TD "
                    "WIDTH=\"120\"ALIGN=\"LEFT\" VALIGN=\"TOP\"><TABLE BORDER=\"0\" CELLSPACING=\"1\" "
                    "CELLPADDING=\"0\"><TR><TD ALIGN=\"CENTER\" VALIGN=\"BOTTOM\"><A HREF=\"img1.htm\" "
                    "TARGET=\"_self\"><IMG SRC=\"Thumbs/thumb_img1.jpg\" BORDER=\"0\" ></A></TD></TR><TR><TD "
                    "ALIGN=\"CENTER\" VALIGN=\"TOP\" HEIGHT=\"100%\">Photo</TD></TR></TABLE></TD><TD "
                    "ALIGN=\"LEFT\" VALIGN=\"TOP\">Seen from the pier</TD></TR></TABLE>"));
    }

    // The setup string is read by cellVariants(): a key, then the text for a pop-up, or placement
    // and alignment for a caption or description. Caption placements run from 0 to 3 (left, right,
    // above, below), description placements from 1 to 4 in the same order.
    void cellVariants_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("line");
        const QString thumb = plainThumb("img1");
        const QString captionTable = "<TABLE BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"0\">";
        const QString descriptionTable =
            "<TABLE WIDTH=\"100%\" BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"0\">";
        QTest::newRow("all off") << "" << thumb;
        // An enabled pop-up with an empty text still writes an ALT attribute, unlike the row
        // before, where pop-ups are off.
        QTest::newRow("popup with empty template")
            << "popup="
            << "<A HREF=\"img1.htm\" TARGET=\"_self\"><IMG "
               "SRC=\"Thumbs/thumb_img1.jpg\" BORDER=\"0\" ALT=\"\"></A>";
        QTest::newRow("popup with a quote and a tag")
            << "popup=say \"<QUILLOMAR_IMAGE_INDEX>\""
            << "<A HREF=\"img1.htm\" TARGET=\"_self\"><IMG SRC=\"Thumbs/thumb_img1.jpg\" BORDER=\"0\" "
               "ALT=\"say "
               "\"1\"\"></A>";
        // Beside the thumbnail, the alignment sets VALIGN to top, centre or bottom and also places
        // the blanks: after the caption for 0, on both sides for 1, before it for 2.
        QTest::newRow("caption left, alignment 0")
            << "caption=0,0"
            << captionTable +
                   "<TR><TD ALIGN=\"LEFT\" VALIGN=\"TOP\" WIDTH=\"100%\">Cap&nbsp;</TD>"
                   "<TD ALIGN=\"LEFT\" VALIGN=\"TOP\">" +
                   thumb + "</TD></TR></TABLE>";
        QTest::newRow("caption right, alignment 1")
            << "caption=1,1"
            << captionTable + "<TR><TD ALIGN=\"LEFT\" VALIGN=\"CENTER\">" + thumb +
                   "</TD><TD ALIGN=\"LEFT\" VALIGN=\"CENTER\" WIDTH=\"100%\">&nbsp;Cap&nbsp;</TD>"
                   "</TR></TABLE>";
        QTest::newRow("caption left, alignment 2")
            << "caption=0,2"
            << captionTable +
                   "<TR><TD ALIGN=\"LEFT\" VALIGN=\"BOTTOM\" WIDTH=\"100%\">&nbsp;Cap</TD>"
                   "<TD ALIGN=\"LEFT\" VALIGN=\"BOTTOM\">" +
                   thumb + "</TD></TR></TABLE>";
        // Above or below the thumbnail the alignment sets ALIGN instead, and no blanks are added.
        // VALIGN then moves caption and thumbnail towards each other, and the caption cell takes
        // the remaining height.
        QTest::newRow("caption above, alignment 2, no blanks")
            << "caption=2,2"
            << captionTable +
                   "<TR><TD ALIGN=\"RIGHT\" VALIGN=\"BOTTOM\" HEIGHT=\"100%\">Cap</TD>"
                   "</TR><TR><TD ALIGN=\"RIGHT\" VALIGN=\"TOP\">" +
                   thumb + "</TD></TR></TABLE>";
        QTest::newRow("caption below, alignment 0")
            << "caption=3,0"
            << captionTable + "<TR><TD ALIGN=\"LEFT\" VALIGN=\"BOTTOM\">" + thumb +
                   "</TD></TR><TR><TD ALIGN=\"LEFT\" VALIGN=\"TOP\" HEIGHT=\"100%\">Cap</TD></TR>"
                   "</TABLE>";
        // An unknown alignment drops ALIGN and VALIGN, but the caption keeps its place below the
        // thumbnail.
        QTest::newRow("caption alignment out of range") << "caption=3,7"
                                                        << captionTable + "<TR><TD >" + thumb +
                                                               "</TD></TR><TR><TD  HEIGHT=\"100%\">Cap</TD>"
                                                               "</TR></TABLE>";
        // The thumbnail's cell has the fixed width MaxThumbWidth, 120 here, so the description
        // gets the rest of the full-width table. Its brackets are the header and footer set in
        // cellVariants().
        QTest::newRow("description left, alignment 1")
            << "description=1,1"
            << descriptionTable +
                   "<TR><TD ALIGN=\"LEFT\" VALIGN=\"CENTER\">[Desc]</TD><TD "
                   "WIDTH=\"120\"ALIGN=\"RIGHT\" VALIGN=\"CENTER\">" +
                   thumb + "</TD></TR></TABLE>";
        QTest::newRow("description above, alignment 2")
            << "description=3,2"
            << descriptionTable +
                   "<TR><TD ALIGN=\"RIGHT\" VALIGN=\"BOTTOM\" "
                   "HEIGHT=\"100%\">[Desc]</TD></TR><TR><TD ALIGN=\"RIGHT\" "
                   "VALIGN=\"TOP\">" +
                   thumb + "</TD></TR></TABLE>";
        QTest::newRow("description below, alignment 0")
            << "description=4,0"
            << descriptionTable + "<TR><TD ALIGN=\"LEFT\" VALIGN=\"BOTTOM\">" + thumb +
                   "</TD></TR><TR><TD ALIGN=\"LEFT\" VALIGN=\"TOP\" HEIGHT=\"100%\">[Desc]</TD>"
                   "</TR></TABLE>";
        // An unknown placement leaves the description out altogether, and the cell is the plain
        // thumbnail.
        QTest::newRow("description placement out of range") << "description=5,0" << thumb;
    }
    void cellVariants() {
        QFETCH(QString, setup);
        QFETCH(QString, line);
        GalleryRun run = exampleRun(3);
        run.MaxThumbWidth = 120;
        // Set for each row, yet the text shows up only where Placement asks for it.
        run.Images[0].ThumbDescription = "Desc";
        run.Project.ThumbDescriptions.Header = "[";
        run.Project.ThumbDescriptions.Footer = "]";
        // The key is the part before the first "="; section('=', 1) returns everything after it,
        // so a further "=" would stay in the value.
        const QString key = setup.section('=', 0, 0);
        const QString value = setup.section('=', 1);
        if (key == "popup") {
            run.Project.ThumbCaptions.PopupEnabled = 1;
            run.Project.ThumbCaptions.PopupCaption = value;
        } else if (key == "caption") {
            run.Project.ThumbCaptions.RegularEnabled = 1;
            run.Project.ThumbCaptions.RegularCaption = "Cap";
            // For example, "caption=3,7" gives placement 3 and alignment 7.
            run.Project.ThumbCaptions.RegularPlacement = value.section(',', 0, 0).toInt();
            run.Project.ThumbCaptions.RegularAlignment = value.section(',', 1).toInt();
        } else if (key == "description") {
            run.Project.ThumbDescriptions.Placement = value.section(',', 0, 0).toInt();
            run.Project.ThumbDescriptions.Alignment = value.section(',', 1).toInt();
        }
        QCOMPARE(cellImageLine(run, 1), line);
    }

    void cellExpansionContexts() {
        GalleryRun run = exampleRun(9);
        // Index 5 is image 6, which at four images a page lies on page (6 - 1) / 4 + 1 = 2.
        run.Images[5].ThumbDescription = "<QUILLOMAR_THUMBPAGE_INDEX>/<QUILLOMAR_IMAGE_INDEX>";
        // Becomes "2:" from the page, then "2(", "2/6" and ")" from the full description, which is
        // its header, text and footer in turn.
        run.Project.ThumbnailPage.ThumbHeader =
            "<QUILLOMAR_THUMBPAGE_INDEX>:<QUILLOMAR_THUMB_DESCRIPTION_FULL>";
        run.Project.ThumbnailPage.ThumbFooter = "F\r\n<QUILLOMAR_IMAGE_TITLE>";
        run.Project.ThumbDescriptions.Header = "<QUILLOMAR_THUMBPAGE_INDEX>(";
        run.Project.ThumbDescriptions.Footer = ")";
        run.Project.ThumbDescriptions.Placement = 4;
        QString text;
        QVERIFY(WriteThumbnailCell(text, run, 6, 2));
        const QStringList lines = PageTest::pageLines(text);
        // The header has the page; the cell's own description block has none.
        QCOMPARE(lines[3], QString("2:2(2/6)"));
        QVERIFY(lines[6].endsWith(
            "HEIGHT=\"100%\"><QUILLOMAR_THUMBPAGE_INDEX>(<QUILLOMAR_THUMBPAGE_INDEX>/6)</TD>"
            "</TR></TABLE>"));
        QCOMPARE(lines.mid(8, 2), (QStringList{"F", "img6"}));
        QCOMPARE(lines.size(), 13);
    }

    void previewCell() {
        GalleryRun run = exampleRun(3);
        run.Mode = GalleryMode::Preview;
        run.ImageInfos[0].SourcePath = "C:\\Photos\\img1.jpg";
        // The preview shows the source at thumbnail size through WIDTH and HEIGHT; in Create mode,
        // checked below, these attributes are left out.
        run.ImageInfos[0].ThumbWidth = 60;
        run.ImageInfos[0].ThumbHeight = 45;
        // With Use 0 the link leads to the image itself instead of its wrapper page.
        run.Project.ImagePage.Use = 0;
        QCOMPARE(cellImageLine(run, 1), QString("<A HREF=\"file://C:/Photos/img1.jpg\" TARGET=\"_self\"><IMG "
                                                "SRC=\"file://C:/Photos/img1.jpg\" "
                                                "BORDER=\"0\" WIDTH=\"60\" HEIGHT=\"45\" ></A>"));
        run.Mode = GalleryMode::Create;
        // A frame name replaces _self as the TARGET of the link.
        run.Project.Layout.ImageFrameName = "image_frame";
        QCOMPARE(
            cellImageLine(run, 1),
            QString("<A HREF=\"Images/img1.jpg\" TARGET=\"image_frame\"><IMG SRC=\"Thumbs/thumb_img1.jpg\" "
                    "BORDER=\"0\" ></A>"));
    }

    // Names holding "#", "?" or "%" reach HREF, SRC, BACKGROUND and the refresh URL
    // percent-encoded; the anchor name, captions and link labels stay as typed.
    void urlCharactersInThumbnailPages() {
        // One cell per page gives two pages, without which no link bar would appear.
        GalleryRun run = exampleRun(2, "1", "1");
        run.Images[0].Name = "a#1";
        run.Images[0].SourcePath = "/ph#otos/a?1%.jpg";
        run.ImageInfos[0].SourcePath = run.Images[0].SourcePath;
        run.ImageInfos[0].FileName = "a#1.jpg";
        run.ImagesURLFolder = "Im#ages/";
        run.ThumbsURLFolder = "Th?umbs/";
        // A reference into run, so changes made through it further down, such as Use = 0, take
        // effect in the next call.
        GalleryProject& project = run.Project;
        project.ThumbImageFilePrefix = "t%";
        project.ThumbnailPage.FilePrefix = "p?";
        project.ThumbnailPage.Backdrop = "/art/paper.g%f";
        project.ThumbnailPage.Table.Backdrop = "/art/cloth.j#g";
        project.ThumbnailPage.Links.Placement = 1;
        project.ThumbnailPage.Links.Next.Label = "N#?%";
        project.ThumbCaptions.PopupEnabled = 1;
        project.ThumbCaptions.PopupCaption = "<QUILLOMAR_IMAGE_FILENAME>";
        project.SlideShow.Enabled = 1;
        project.SlideShow.BeginWith = 0;
        project.SlideShow.AutoStart = 1;

        QStringList lines = PageTest::pageLines(pageText(run, 1));
        // The refresh tag takes index 4 and moves the following lines down by one, so the body tag
        // is at 9 instead of 8. With the bar at 19, the table comes at 20.
        QCOMPARE(lines[4], QString("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"10; URL=a%231.htm\">"));
        QCOMPARE(lines[9], QString("<BODY  BACKGROUND=\"Im%23ages/_backdrop_thumbpage.g%25f\">"));
        QCOMPARE(lines[19], QString("FIRST</A>&nbsp;BACK</A>&nbsp;&nbsp;<A HREF=\"p%3F2.htm\">N#?%</A>&nbsp;"
                                    "<A HREF=\"p%3F2.htm\">LAST</A>"));
        QCOMPARE(lines[20], QString("<TABLE  BACKGROUND=\"Im%23ages/_backdrop_thumbtable.j%23g\" BORDER=0 "
                                    "CELLSPACING=\"2\" CELLPADDING=\"0\">"));
        QCOMPARE(lines[23], QString("<A NAME=\"a#1\">"));
        // The cell starts at index 22, after the row tag, and its image line is 6 further on. In
        // the URLs "#" becomes %23, "?" becomes %3F and "%" becomes %25, while ALT keeps the plain
        // file name.
        QCOMPARE(lines[28],
                 QString("<A HREF=\"a%231.htm\" TARGET=\"_self\"><IMG SRC=\"Th%3Fumbs/t%25a%231.jpg\" "
                         "BORDER=\"0\" ALT=\"a#1.jpg\"></A>"));

        project.ImagePage.Use = 0;
        QCOMPARE(cellImageLine(run, 1),
                 QString("<A HREF=\"Im%23ages/a%231.jpg\" TARGET=\"_self\"><IMG "
                         "SRC=\"Th%3Fumbs/t%25a%231.jpg\" BORDER=\"0\" ALT=\"a#1.jpg\"></A>"));
        run.Mode = GalleryMode::Preview;
        // The slashes of the source path stay as separators; only the characters inside its parts
        // are encoded.
        QCOMPARE(cellImageLine(run, 1),
                 QString("<A HREF=\"file:///ph%23otos/a%3F1%25.jpg\" TARGET=\"_self\"><IMG "
                         "SRC=\"file:///ph%23otos/a%3F1%25.jpg\" BORDER=\"0\" WIDTH=\"120\" "
                         "HEIGHT=\"90\" ALT=\"a#1.jpg\"></A>"));
        lines = PageTest::pageLines(pageText(run, 1));
        QCOMPARE(lines[4],
                 QString("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"10; URL=file:///ph%23otos/a%3F1%25.jpg\">"));
    }

    void indexTagWithoutCellsFailsThePage() {
        GalleryRun run = exampleRun(3);
        run.Project.ThumbnailPage.ThumbHeader = "<QUILLOMAR_PAGELINK_INDEX_TEXT>";
        // With 2 x 2 cells the tag expands and the page is built, so the failure below comes from
        // the columns alone.
        QVERIFY(ThumbnailPageText(run, 1).has_value());
        run.Project.ThumbnailPage.Table.Columns = "0";
        QString text;
        // Without columns the index link has no page to point to. The failed tag must make the
        // whole cell report false, not just leave a gap in it.
        QVERIFY(!WriteThumbnailCell(text, run, 1, 1));
    }

    void stageWritesEveryPage() {
        QTemporaryDir folder;
        GalleryRun run = exampleRun(5);
        run.TargetFolder = folder.path() + "/";
        run.Project.ThumbnailPage.BodyHeader = "<QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>";
        PageTest::RecordingContext context;
        // Not zero, so that the total of 12 proves that the stage adds to the progress it finds: 5
        // for five images on two pages.
        context.progressSink.progress = 7;
        QCOMPARE(WriteThumbnailPagesStage(run, context), StageOutcome::Continue);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{"thumbpage_1.htm", "thumbpage_2.htm"}));
        // The files must hold exactly the page text, with nothing changed on writing.
        for (int page = 1; page <= 2; ++page)
            QCOMPARE(PageTest::readFile(run.TargetFolder + ThumbPageFileName(run.Project, page)),
                     pageText(run, page));
        // Page 2 gets its own direct links: page 1 as a link and itself as a plain number.
        QVERIFY(PageTest::readFile(run.TargetFolder + "thumbpage_2.htm")
                    .contains("\r\n<A HREF=\"thumbpage_1.htm\">1</A> 2\r\n"));
        QCOMPARE(context.progressSink.progress, 12);
        QCOMPARE(context.statusTexts, (QStringList{"Creating Thumbnail Page File \"thumbpage_1.htm\"...",
                                                   "Creating Thumbnail Page File \"thumbpage_2.htm\"..."}));
        QCOMPARE(context.progressSink.text2, context.statusTexts);
        // One check for cancelling per page, which stageCancelsBeforeTheSecondPage() counts on.
        QCOMPARE(context.checks, 2);
    }

    void stageCancelsBeforeTheSecondPage() {
        QTemporaryDir folder;
        GalleryRun run = exampleRun(5);
        run.TargetFolder = folder.path() + "/";
        PageTest::RecordingContext context;
        // The second check comes before page 2 is written, so page 1 is finished and stays on disk
        // after the cancel.
        context.cancelAtCheck = 2;
        QCOMPARE(WriteThumbnailPagesStage(run, context), StageOutcome::Cancel);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"thumbpage_1.htm"});
    }

    void stageWithoutTableCellsWritesNoPage() {
        QTemporaryDir folder;
        GalleryRun run = exampleRun(5, "0", "3");
        run.TargetFolder = folder.path() + "/";
        // Without rows there are no pages; the stage then has nothing to write and goes on without
        // an error.
        QCOMPARE(run.ThumbPageCount, 0);
        PageTest::RecordingContext context;
        QCOMPARE(WriteThumbnailPagesStage(run, context), StageOutcome::Continue);
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void stageRefusesAnEscapingPrefix() {
        QTemporaryDir parent;
        QDir(parent.path()).mkdir("gallery");
        GalleryRun run = exampleRun(3);
        run.TargetFolder = parent.path() + "/gallery/";
        // This prefix would put the page next to the gallery folder instead of inside it. The
        // stage must fail with a message and add nothing to the parent folder.
        run.Project.ThumbnailPage.FilePrefix = "../thumbpage_";
        PageTest::RecordingContext context;
        QCOMPARE(WriteThumbnailPagesStage(run, context), StageOutcome::Failure);
        // value(0) gives a default entry when no message was shown, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(context.messageLog.shown.value(0).title, QString("File Error"));
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"gallery"});
    }

    void publish() {
        QTemporaryDir staging;
        QTemporaryDir server;
        GalleryRun run = exampleRun(5);
        run.Mode = GalleryMode::Publish;
        run.TargetFolder = staging.path() + "/";
        run.RemoteFolder = "pub/gallery/";
        PageTest::RecordingContext context;
        context.remoteRoot = server.path();
        QCOMPARE(WriteThumbnailPagesStage(run, context), StageOutcome::Continue);
        // A page stays in the staging folder only until its upload has succeeded, so the folder is
        // empty at the end and the pages are on the server.
        QVERIFY(QDir(staging.path()).isEmpty());
        QCOMPARE(PageTest::readFile(server.path() + "/pub/gallery/thumbpage_2.htm"), pageText(run, 2));
        QCOMPARE(context.uploads.size(), 2);
    }

    void publishFailure_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("failed upload") << false;
        QTest::newRow("cancel confirmed during the upload") << true;
    }
    void publishFailure() {
        QFETCH(bool, cancelled);
        QTemporaryDir staging;
        GalleryRun run = exampleRun(9);
        run.Mode = GalleryMode::Publish;
        run.TargetFolder = staging.path() + "/";
        run.RemoteFolder = "pub/";
        PageTest::RecordingContext context;
        // The second upload of three pages fails. Page 1 is already uploaded and gone from
        // staging, page 2 is left behind, and page 3 is not written, which is why the listing
        // below shows one file.
        context.failUpload = 2;
        context.cancelDuringUpload = cancelled;
        QCOMPARE(WriteThumbnailPagesStage(run, context),
                 cancelled ? StageOutcome::Cancel : StageOutcome::Failure);
        QCOMPARE(QDir(staging.path()).entryList(QDir::Files), QStringList{"thumbpage_2.htm"});
        // A confirmed cancel ends without a message; a failed upload shows exactly one, which
        // names the remote path and not the staging file.
        if (cancelled) {
            QVERIFY(context.messageLog.shown.isEmpty());
        } else {
            QCOMPARE(context.messageLog.shown.size(), 1);
            QCOMPARE(context.messageLog.shown[0].text,
                     QString("Unable to create the File \"pub/thumbpage_2.htm\"."));
            QCOMPARE(context.messageLog.shown[0].title, QString("FTP File Error"));
        }
    }
};

QTEST_GUILESS_MAIN(TestThumbnailPages)
#include "tst_thumbnailpages.moc"
