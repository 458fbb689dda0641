/*
 * Tests how a gallery's table size becomes page numbers, and how those become the HTML links and
 * link graphics between pages. The arithmetic tests need only a GalleryProject with Rows and
 * Columns set as text. The link tests start from PageTest::sampleRun, change the project and
 * compare the finished tag as one string. Where a table change must reach the run's stored page
 * count, PageTest::refreshCounts is called after the change and before the link is built. Images
 * and pages count from 1, and an empty string means that a link or graphic is left out.
 */
#include <QtTest>

#include "builder/htmlcolor.h"
#include "builder/pagearithmetic.h"
#include "builder/pagelinks.h"
#include "helper_linkcheck.h"
#include "testenv.h"

class TestPageLinks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    // The color value holds red in its lowest byte, then green, then blue, while the HTML text
    // starts with red, so the bytes come out reversed. 0xFF8000 has red 00, green 80 and blue FF
    // and gives 0080FF.
    void colorToHtmlHex_data() {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("hex");
        QTest::newRow("pure red") << quint32(255) << "FF0000";
        QTest::newRow("pure blue") << quint32(255 * 65536) << "0000FF";
        QTest::newRow("green 128 and blue 255") << quint32(0xFF8000) << "0080FF";
        QTest::newRow("highest byte ignored") << quint32(0xAB0A0B0C) << "0C0B0A";
        QTest::newRow("white") << quint32(0xFFFFFF) << "FFFFFF";
        QTest::newRow("black") << quint32(0) << "000000";
    }
    void colorToHtmlHex() {
        QFETCH(quint32, color);
        QFETCH(QString, hex);
        QCOMPARE(ColorToHTMLHex(color), hex);
    }

    // The count is the images divided by rows times columns, rounded up: 1000 images in a 3x7
    // table make 1000 / 21 = 47.6, so 48 pages.
    void pageCount_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("pages");
        QTest::newRow("1 image, 5x5") << "5"
                                      << "5" << 1 << 1;
        QTest::newRow("4 images, 2x2") << "2"
                                       << "2" << 4 << 1;
        QTest::newRow("5 images, 2x2") << "2"
                                       << "2" << 5 << 2;
        QTest::newRow("25 images, 5x5") << "5"
                                        << "5" << 25 << 1;
        QTest::newRow("26 images, 5x5") << "5"
                                        << "5" << 26 << 2;
        QTest::newRow("1000 images, 5x5") << "5"
                                          << "5" << 1000 << 40;
        QTest::newRow("1000 images, 3x7") << "3"
                                          << "7" << 1000 << 48;
        QTest::newRow("25 images, 4 rows of 3") << "4"
                                                << "3" << 25 << 3;
        QTest::newRow("no images") << "5"
                                   << "5" << 0 << 0;
        // A table without cells yields 0 pages instead of a division by zero, and so does text
        // that is no number. Callers have to expect 0 even when there are images.
        QTest::newRow("zero rows") << "0"
                                   << "5" << 10 << 0;
        QTest::newRow("zero columns") << "5"
                                      << "0" << 10 << 0;
        QTest::newRow("rows no number") << "x"
                                        << "5" << 10 << 0;
        // 300 x 300 is 90000 images a page, so 100000 images need 2 pages. Kept in 16 unsigned
        // bits the product would wrap to 24464 and the count would come out as 5.
        QTest::newRow("product beyond 16 bits") << "300"
                                                << "300" << 100000 << 2;
    }
    void pageCount() {
        QFETCH(QString, rows);
        QFETCH(QString, columns);
        QFETCH(int, images);
        QFETCH(int, pages);
        GalleryProject project;
        project.ThumbnailPage.Table.Rows = rows;
        project.ThumbnailPage.Table.Columns = columns;
        QCOMPARE(GetThumbPageCount(project, images), pages);
    }

    // Every image lies on exactly one page, pages fill in order and the last one
    // holds the rest.
    void pageOfImage_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("images");
        for (int n : {1, 4, 5, 25, 26, 1000}) {
            QTest::addRow("%d images, 5x5", n) << 5 << 5 << n;
            QTest::addRow("%d images, 2x2", n) << 2 << 2 << n;
            QTest::addRow("%d images, 1x1", n) << 1 << 1 << n;
        }
    }
    void pageOfImage() {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, images);
        GalleryProject project;
        project.ThumbnailPage.Table.Rows = QString::number(rows);
        project.ThumbnailPage.Table.Columns = QString::number(columns);
        // Ties the two functions together: each image's page is checked against this total, so a
        // change of rounding in just one of them shows up here.
        const int pages = GetThumbPageCount(project, images);
        QList<int> perPage(pages + 1, 0);
        int previous = 1;
        for (int i = 1; i <= images; ++i) {
            const int page = GetThumbPageOfImage(project, i);
            // Pages must not go backwards and must stay within 1 to pages. QVERIFY leaves the
            // function on failure, so the index into perPage below is in range whenever it is
            // reached; element 0 stays unused.
            QVERIFY(page >= previous && page <= pages);
            previous = page;
            ++perPage[page];
        }
        for (int p = 1; p < pages; ++p)
            QCOMPARE(perPage[p], rows * columns);
        // What the full pages leave over: 26 images in a 5x5 table make 2 pages, with 26 - 1 * 25
        // = 1 image on the second. With 25 images it is 25 - 0 * 25, a full last page.
        QCOMPARE(perPage[pages], images - (pages - 1) * rows * columns);
    }

    void pageOfImageExamples() {
        GalleryProject project;
        project.ThumbnailPage.Table.Rows = "4";
        project.ThumbnailPage.Table.Columns = "3";
        QCOMPARE(GetThumbPageOfImage(project, 12), 1);
        QCOMPARE(GetThumbPageOfImage(project, 13), 2);
        project.ThumbnailPage.Table.Rows = "0";
        QCOMPARE(GetThumbPageOfImage(project, 1), 0);
        project.ThumbnailPage.Table.Rows = "many";
        QCOMPARE(GetThumbPageOfImage(project, 1), 0);
    }

    // A fraction is read as the whole number the page writer uses for its loop.
    void fractionalTableAgreesWithTheLoop() {
        GalleryProject project;
        project.ThumbnailPage.Table.Rows = "2.5";
        project.ThumbnailPage.Table.Columns = "2.5";
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Each side is rounded
        // before the multiplication, so a page holds 2 x 2 = 4 images and 9 images need 3 pages;
        // rounding the product 6.25 instead would give 2.
        QCOMPARE(ThumbTableNumber("2.5"), std::optional<int>(2));
        QCOMPARE(ThumbTableNumber("3.5"), std::optional<int>(4));
        QCOMPARE(ThumbImagesPerPage(project), qint64(4));
        QCOMPARE(GetThumbPageCount(project, 9), 3);
    }

    // Kinds 0 to 3 lead to the first, previous, next and last image, 4 to the image's place on its
    // index page, and 5 to 8 take the same four steps between thumbnail pages. A step to the
    // current page or past an end gives an empty text.
    void href_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("href");
        QTest::newRow("first image from 2") << 0 << 2 << 3 << "<A HREF=\"IMG_0001.htm\">";
        QTest::newRow("first image on 1") << 0 << 1 << 3 << "";
        QTest::newRow("previous image from 3") << 1 << 3 << 3 << "<A HREF=\"IMG_0002.htm\">";
        QTest::newRow("previous image on 1") << 1 << 1 << 3 << "";
        QTest::newRow("next image from 1") << 2 << 1 << 3 << "<A HREF=\"IMG_0002.htm\">";
        QTest::newRow("next image on last") << 2 << 3 << 3 << "";
        QTest::newRow("last image from 1") << 3 << 1 << 3 << "<A HREF=\"IMG_0003.htm\">";
        QTest::newRow("last image on last") << 3 << 3 << 3 << "";
        QTest::newRow("index of image 2") << 4 << 2 << 3 << "<A HREF=\"thumbpage_1.htm#IMG_0002\">";
        QTest::newRow("index of image 3 on page 2") << 4 << 3 << 3 << "<A HREF=\"thumbpage_2.htm#IMG_0003\">";
        QTest::newRow("index in a gallery of one") << 4 << 1 << 1 << "<A HREF=\"thumbpage_1.htm#IMG_0001\">";
        QTest::newRow("next in a gallery of one") << 2 << 1 << 1 << "";
        // For page kinds the total is a number of pages. These rows pass 3 although the sample
        // gallery fills only 2 pages, so the last page must come from the argument and not from
        // the run.
        QTest::newRow("first page from 2") << 5 << 2 << 3 << "<A HREF=\"thumbpage_1.htm\">";
        QTest::newRow("previous page from 3") << 6 << 3 << 3 << "<A HREF=\"thumbpage_2.htm\">";
        QTest::newRow("next page from 1") << 7 << 1 << 3 << "<A HREF=\"thumbpage_2.htm\">";
        QTest::newRow("last page from 2") << 8 << 2 << 3 << "<A HREF=\"thumbpage_3.htm\">";
        QTest::newRow("last page on last") << 8 << 3 << 3 << "";
        QTest::newRow("one page") << 7 << 1 << 1 << "";
        QTest::newRow("kind above 8") << 9 << 2 << 3 << "";
    }
    void href() {
        QFETCH(int, kind);
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(QString, href);
        GalleryRun run = PageTest::sampleRun(3);
        run.Project.ThumbnailPage.Table.Rows = "1";
        run.Project.ThumbnailPage.Table.Columns = "2";
        PageTest::refreshCounts(run);
        // Starts as false, so the check below passes only if the function itself sets it to true,
        // also in the rows that expect an empty link.
        bool ok = false;
        QCOMPARE(BuildPageLinkHref(run, PageLinkKind(kind), current, total, &ok), href);
        QVERIFY(ok);
    }

    void indexHrefFailsWithoutTableCells() {
        GalleryRun run = PageTest::sampleRun(3);
        run.Project.ThumbnailPage.Table.Rows = "0";
        bool ok = true;
        QCOMPARE(BuildPageLinkHref(run, PageLinkKind::ImageIndexLink, 2, 3, &ok), QString());
        QVERIFY(!ok);
        // The next link needs no page number, so the empty table does not hinder it, and ok must
        // go back from false to true.
        BuildPageLinkHref(run, PageLinkKind::ImageNextLink, 2, 3, &ok);
        QVERIFY(ok);
    }

    // The file name is made of the kind of link, _first or _last for a disabled picture, and the
    // extension of the configured graphic. Graphic ends in .gif and DisabledGraphic in .png, so
    // the extension in the expected tag tells which of the two was chosen.
    void graphic_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("graphic");
        const QString tag = "<IMG SRC=\"Images/%1\" BORDER=\"0\" ALIGN=\"MIDDLE\">";
        QTest::newRow("next image enabled") << 2 << 1 << 3 << tag.arg("_imagelink_next.gif");
        QTest::newRow("next image on last") << 2 << 3 << 3 << tag.arg("_imagelink_next_last.png");
        QTest::newRow("first image on 1") << 0 << 1 << 3 << tag.arg("_imagelink_first_first.png");
        QTest::newRow("previous image on 2") << 1 << 2 << 3 << tag.arg("_imagelink_previous.gif");
        QTest::newRow("last image on last") << 3 << 3 << 3 << tag.arg("_imagelink_last_last.png");
        QTest::newRow("index never disabled") << 4 << 1 << 3 << tag.arg("_imagelink_index.gif");
        QTest::newRow("first page on 1") << 5 << 1 << 2 << tag.arg("_thumblink_first_first.png");
        QTest::newRow("previous page on 2") << 6 << 2 << 2 << tag.arg("_thumblink_previous.gif");
        QTest::newRow("next page on last") << 7 << 2 << 2 << tag.arg("_thumblink_next_last.png");
        QTest::newRow("last page on 1") << 8 << 1 << 2 << tag.arg("_thumblink_last.gif");
        // A gallery of one gets no graphics, not even for the index, although the index href is
        // still made there.
        QTest::newRow("gallery of one") << 2 << 1 << 1 << "";
        QTest::newRow("index in a gallery of one") << 4 << 1 << 1 << "";
        QTest::newRow("kind above 8") << 9 << 1 << 3 << "";
    }
    void graphic() {
        QFETCH(int, kind);
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(QString, graphic);
        GalleryRun run = PageTest::sampleRun(3);
        for (PageLinkSet* links : {&run.Project.ImagePage.Links, &run.Project.ThumbnailPage.Links}) {
            for (PageLink* link :
                 {&links->First, &links->Previous, &links->Next, &links->Last, &links->Index}) {
                link->Graphic = "/art/link.Big.gif";
                link->DisabledGraphic = "/art/off.png";
            }
        }
        QCOMPARE(BuildPageLinkGraphic(run, PageLinkKind(kind), current, total), graphic);
    }

    // Neither picture stands in for the other. Image 3 of 3 needs the disabled graphic and gets
    // nothing while only Graphic is set; image 1 of 3 needs Graphic and gets nothing once only
    // DisabledGraphic is left.
    void graphicWithoutItsPicture() {
        GalleryRun run = PageTest::sampleRun(3);
        run.Project.ImagePage.Links.Next.Graphic = "/art/next.gif";
        QCOMPARE(BuildPageLinkGraphic(run, PageLinkKind::ImageNextLink, 3, 3), QString());
        QCOMPARE(BuildPageLinkGraphic(run, PageLinkKind::ImageNextLink, 1, 3),
                 QString("<IMG SRC=\"Images/_imagelink_next.gif\" BORDER=\"0\" ALIGN=\"MIDDLE\">"));
        run.Project.ImagePage.Links.Next.DisabledGraphic = "/art/next_off.gif";
        run.Project.ImagePage.Links.Next.Graphic.clear();
        QCOMPARE(BuildPageLinkGraphic(run, PageLinkKind::ImageNextLink, 1, 3), QString());
    }

    void previewGraphicsPointIntoImages() {
        GalleryRun run = PageTest::sampleRun(3, GalleryMode::Preview);
        run.Project.ImageSubFolder = "Photos/Big";
        run.Project.ImagePage.Links.Next.Graphic = "/art/next.gif";
        QCOMPARE(BuildPageLinkGraphic(run, PageLinkKind::ImageNextLink, 1, 3),
                 QString("<IMG SRC=\"images/_imagelink_next.gif\" BORDER=\"0\" ALIGN=\"MIDDLE\">"));
    }

    // The maximum is how many page numbers are shown, the current one included. On page 5 of 10
    // with a maximum of 5 they run from 3 to 7, and the pages just outside, 2 and 8, are linked as
    // dots.
    void directLinks_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("links");
        const auto a = [](int p, const QString& label = QString()) {
            return QString("<A HREF=\"thumbpage_%1.htm\">%2</A>")
                .arg(p)
                .arg(label.isEmpty() ? QString::number(p) : label);
        };
        QTest::newRow("page 5 of 10, maximum 5")
            << 10 << "5" << 5
            << a(2, "...") + " " + a(3) + " " + a(4) + " 5 " + a(6) + " " + a(7) + " " + a(8, "...");
        // An even maximum cannot be centred, and the extra number goes after the current page: 4
        // to 7 around page 5, with dots for 3 and 8.
        QTest::newRow("page 5 of 10, maximum 4")
            << 10 << "4" << 5 << a(3, "...") + " " + a(4) + " 5 " + a(6) + " " + a(7) + " " + a(8, "...");
        QTest::newRow("page 5 of 10, maximum 0")
            << 10 << "0" << 5
            << a(1) + " " + a(2) + " " + a(3) + " " + a(4) + " 5 " + a(6) + " " + a(7) + " " + a(8) + " " +
                   a(9) + " " + a(10);
        QTest::newRow("page 2 of 3, maximum 5") << 3 << "5" << 2 << a(1) + " 2 " + a(3);
        QTest::newRow("page 1 of 3, maximum 5") << 3 << "5" << 1 << "1 " + a(2) + " " + a(3);
        QTest::newRow("page 3 of 3, maximum 5") << 3 << "5" << 3 << a(1) + " " + a(2) + " 3";
        // At an end the range is shifted, not cut: page 1 still shows 1 to 5, and page 10 shows 6
        // to 10. Dots appear only on a side where pages are left out.
        QTest::newRow("page 1 of 10, maximum 5")
            << 10 << "5" << 1 << "1 " + a(2) + " " + a(3) + " " + a(4) + " " + a(5) + " " + a(6, "...");
        QTest::newRow("page 10 of 10, maximum 5")
            << 10 << "5" << 10 << a(5, "...") + " " + a(6) + " " + a(7) + " " + a(8) + " " + a(9) + " 10";
        QTest::newRow("page 1 of 1") << 1 << "5" << 1 << "1";
        QTest::newRow("empty maximum lists all") << 3 << "" << 2 << a(1) + " 2 " + a(3);
        QTest::newRow("maximum 1") << 10 << "1" << 5 << a(4, "...") + " 5 " + a(6, "...");
        QTest::newRow("no pages") << 0 << "5" << 1 << "";
    }
    void directLinks() {
        QFETCH(int, pages);
        QFETCH(QString, maximum);
        QFETCH(int, current);
        QFETCH(QString, links);
        GalleryRun run = PageTest::sampleRun(pages);
        // One cell a page makes the number of pages equal the number of images, so
        // sampleRun(pages) gives a gallery of the wanted length. The ThumbPageCount check confirms
        // this before the links are compared.
        run.Project.ThumbnailPage.Table.Rows = "1";
        run.Project.ThumbnailPage.Table.Columns = "1";
        run.Project.ThumbnailPage.Links.MaxDirectLinks = maximum;
        PageTest::refreshCounts(run);
        QCOMPARE(run.ThumbPageCount, pages);
        QCOMPARE(BuildDirectThumbPageLinks(run, current), links);
    }

    // "#", "?" and "%" in names are percent-encoded in the link targets, so a browser
    // reads them as part of the file name.
    void urlCharactersInTargets_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("href");
        QTest::newRow("first image") << 0 << 2 << "<A HREF=\"a%231.h%3Ftm\">";
        QTest::newRow("previous image") << 1 << 3 << "<A HREF=\"b%3F2.h%3Ftm\">";
        QTest::newRow("next image") << 2 << 2 << "<A HREF=\"c%253.h%3Ftm\">";
        // The # between file name and anchor stays as it is, because it separates the two; one
        // that belongs to the prefix or the image name is encoded. The .h?tm of the image pages
        // plays no part, since the target is a thumbnail page.
        QTest::newRow("index link, the anchor name encoded too")
            << 4 << 3 << "<A HREF=\"p%23%3F%25_2.htm#c%253\">";
        QTest::newRow("first page") << 5 << 2 << "<A HREF=\"p%23%3F%25_1.htm\">";
        QTest::newRow("last page") << 8 << 1 << "<A HREF=\"p%23%3F%25_2.htm\">";
    }
    void urlCharactersInTargets() {
        QFETCH(int, kind);
        QFETCH(int, current);
        QFETCH(QString, href);
        GalleryRun run = PageTest::sampleRun(3);
        const char* const names[] = {"a#1", "b?2", "c%3"};
        for (int i = 0; i < 3; ++i)
            run.Images[i].Name = names[i];
        run.Project.ImagePage.FileExtension = ".h?tm";
        run.Project.ThumbnailPage.FilePrefix = "p#?%_";
        run.Project.ThumbnailPage.Table.Rows = "1";
        run.Project.ThumbnailPage.Table.Columns = "2";
        PageTest::refreshCounts(run);
        // Three images at two a page make 2 pages, so the page kinds get a total of 2 and the
        // image kinds 3.
        QCOMPARE(BuildPageLinkHref(run, PageLinkKind(kind), current, kind >= 5 ? 2 : 3), href);
    }

    void urlCharactersInGraphicsAndDirectLinks() {
        GalleryRun run = PageTest::sampleRun(3);
        run.ImagesURLFolder = "Im#ages?%/";
        run.Project.ImagePage.Links.Next.Graphic = "/art/next.g#i?f%";
        QCOMPARE(
            BuildPageLinkGraphic(run, PageLinkKind::ImageNextLink, 1, 3),
            QString(
                "<IMG SRC=\"Im%23ages%3F%25/_imagelink_next.g%23i%3Ff%25\" BORDER=\"0\" ALIGN=\"MIDDLE\">"));
        run.Project.ThumbnailPage.FilePrefix = "p#";
        run.Project.ThumbnailPage.FileExtension = ".htm?";
        run.Project.ThumbnailPage.Table.Rows = "1";
        run.Project.ThumbnailPage.Table.Columns = "1";
        run.Project.ThumbnailPage.Links.MaxDirectLinks = "1";
        PageTest::refreshCounts(run);
        // The encoded prefix p%23 is followed directly by the page number, as in p%231.
        // QString::arg reads %23 as a place marker, so encoded text must not become part of the
        // pattern for a later arg call.
        QCOMPARE(BuildDirectThumbPageLinks(run, 2),
                 QString("<A HREF=\"p%231.htm%3F\">...</A> 2 <A HREF=\"p%233.htm%3F\">...</A>"));
    }
};

// Creates only a QCoreApplication, so nothing tested here may need a GUI class such as QPixmap.
// The include after it brings in the meta-object code that Q_OBJECT needs for a class defined in a
// .cpp.
QTEST_GUILESS_MAIN(TestPageLinks)
#include "tst_pagelinks.moc"
