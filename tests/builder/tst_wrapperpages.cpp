/*
 * Checks the text of the HTML wrapper pages, one page for each gallery image, and the build stage
 * that writes or uploads them. The tests take a sample run, change a few project settings, and
 * compare single lines of the page by position or search the whole text. The refresh target and
 * the image line are also asked for directly and then looked up in the page, so the builders and
 * the finished page must agree. The stage tests use temporary folders and a recording context that
 * collects progress, status texts, messages and uploads.
 */
#include <QtTest>

#include "builder/pagestages.h"
#include "builder/wrapperimage.h"
#include "builder/wrapperpage.h"
#include "helper_linkcheck.h"
#include "testenv.h"

namespace {

// The gallery of the examples: three images, the slide show on.
GalleryRun exampleRun(int imageCount = 3, GalleryMode mode = GalleryMode::Create) {
    // Each call returns a fresh run by value, so a test can change its settings without touching
    // another test.
    GalleryRun run = PageTest::sampleRun(imageCount, mode);
    run.Project.SlideShow.Enabled = 1;
    return run;
}

// A page that can't be built turns into the text "<failed>", so a comparison shows a readable
// mismatch where reading an empty optional would throw or be undefined.
QString pageText(const GalleryRun& run, int image) {
    return WrapperPageText(run, image).value_or("<failed>");
}

QStringList lines(const GalleryRun& run, int image) {
    return PageTest::pageLines(pageText(run, image));
}

// The two spaces before HEIGHT are part of the expected text: the slot for WIDTH stays empty when
// only the height is given. The space before the closing bracket is where a popup caption would
// put its ALT text.
const QString exampleImage = "<IMG SRC=\"Images/IMG_0002.jpg\" BORDER=\"0\"  HEIGHT=\"300\" >";

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class TestWrapperPages : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the isolation is in place before any run
    // is built.
    void initTestCase() { TestEnv::isolate(); }

    // The one test that compares a whole page. The line positions used by the other tests can be
    // read off this list.
    void workedExample() {
        const QStringList expected = {
            "<HTML>",
            "<HEAD>",
            "<TITLE>Gallery1 Image 2 of 3</TITLE>",
            "<META NAME=\"GENERATOR\" CONTENT=\"Quillomar Image Gallery Creator 3.0\">",
            "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"5; URL=IMG_0003.htm\">",
            "  <!-- BEGIN USER DEFINED HEAD CODE -->",
            "",
            "  <!-- END USER DEFINED HEAD CODE -->",
            "</HEAD>",
            "",
            "<BODY >",
            "<!-- BEGIN USER DEFINED BODY HEADER -->",
            "<!-- This code is used to center the contents of the image wrapper vertically and horizontally "
            "-->",
            "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">",
            "<TR>",
            "<TD ALIGN=\"CENTER\" VALIGN=\"CENTER\">",
            "<!-- END USER DEFINED BODY HEADER -->",
            "",
            "<!-- BEGIN USER DEFINED IMAGE HEADER -->",
            "",
            "<!-- END USER DEFINED IMAGE HEADER -->",
            "",
            exampleImage,
            "",
            "<!-- BEGIN USER DEFINED IMAGE FOOTER -->",
            "",
            "<!-- END USER DEFINED IMAGE FOOTER -->",
            "",
            "<BR>",
            "<A HREF=\"IMG_0001.htm\">FIRST</A>&nbsp;<A HREF=\"IMG_0001.htm\">BACK</A>&nbsp;<A "
            "HREF=\"thumbpage_1.htm#IMG_0002\">INDEX</A>&nbsp;<A HREF=\"IMG_0003.htm\">NEXT</A>&nbsp;<A "
            "HREF=\"IMG_0003.htm\">LAST</A>",
            "",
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
        // Neighbouring string literals join when a comma is missing, which would turn two lines
        // into one without a compile error. The count catches that before the long comparison.
        QCOMPARE(expected.size(), 40);
        // Lines are separated by CR LF, and the last line ends with one too.
        QCOMPARE(pageText(exampleRun(), 2), expected.join("\r\n") + "\r\n");
    }

    // Page 1 has nothing before it and page 3 nothing after it, so this covers the inactive links
    // and the slide show going round from image 3 to image 1.
    void firstAndLastPages() {
        const GalleryRun run = exampleRun();
        QStringList first = lines(run, 1);
        QCOMPARE(first[2], QString("<TITLE>Gallery1 Image 1 of 3</TITLE>"));
        QCOMPARE(first[4], QString("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"5; URL=IMG_0002.htm\">"));
        QCOMPARE(first[22], QString("<IMG SRC=\"Images/IMG_0001.jpg\" BORDER=\"0\"  HEIGHT=\"300\" >"));
        // An inactive link keeps its label and closing tag and loses only the opening tag with the
        // HREF. The separators stay, so the bar has the same five places on each page.
        QCOMPARE(first[29],
                 QString("FIRST</A>&nbsp;BACK</A>&nbsp;<A HREF=\"thumbpage_1.htm#IMG_0001\">INDEX</A>&nbsp;"
                         "<A HREF=\"IMG_0002.htm\">NEXT</A>&nbsp;<A HREF=\"IMG_0003.htm\">LAST</A>"));
        QStringList last = lines(run, 3);
        QCOMPARE(last[2], QString("<TITLE>Gallery1 Image 3 of 3</TITLE>"));
        QCOMPARE(last[4], QString("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"5; URL=IMG_0001.htm\">"));
        QCOMPARE(last[29],
                 QString("<A HREF=\"IMG_0001.htm\">FIRST</A>&nbsp;<A HREF=\"IMG_0002.htm\">BACK</A>&nbsp;"
                         "<A HREF=\"thumbpage_1.htm#IMG_0003\">INDEX</A>&nbsp;NEXT</A>&nbsp;LAST</A>"));
        // Apart from those lines the pages are the same.
        for (int i : {2, 4, 22, 29})
            first[i] = last[i] = QString();
        // With the four differing lines blanked in both lists, any other difference between the
        // two pages fails here.
        QCOMPARE(first, last);
    }

    // The image column counts from 1. An empty target means that the page gets no refresh tag,
    // which is not the same as a failure.
    void refresh_data() {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("afterImage");
        QTest::addColumn<int>("startOver");
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("target");
        // With afterImage 0 the show goes to the next image, and startOver matters only at the
        // last one: 1 leads to the first image, 0 to the thumbnails, 2 ends the show.
        QTest::newRow("next image") << 3 << 0 << 0 << 1 << 2 << "IMG_0003.htm";
        QTest::newRow("last image starts over with the first image")
            << 3 << 0 << 0 << 1 << 3 << "IMG_0001.htm";
        QTest::newRow("last image starts over with the thumbnails")
            << 3 << 0 << 0 << 0 << 3 << "thumbpage_1.htm";
        QTest::newRow("last image stops") << 3 << 0 << 0 << 2 << 3 << "";
        // With afterImage 1 the show returns to the thumbnail page holding the image. Images 30
        // and 40 are both on page 2, so a page of the sample run takes between 20 and 29 images.
        QTest::newRow("thumb page of image 30") << 40 << 0 << 1 << 1 << 30 << "thumbpage_2.htm";
        // startOver is 2 here, yet the last image still refreshes: stopping applies only when the
        // show moves from image to image.
        QTest::newRow("thumb page of the last image") << 40 << 0 << 1 << 2 << 40 << "thumbpage_2.htm";
        QTest::newRow("first thumb page") << 40 << 0 << 2 << 1 << 30 << "thumbpage_1.htm";
        QTest::newRow("first thumb page from the last image") << 40 << 0 << 2 << 2 << 40 << "thumbpage_1.htm";
        // A value outside 0 to 2 goes to a thumbnail page and not to the next image, and the stop
        // setting has no say in it.
        QTest::newRow("unknown after-image value") << 3 << 0 << 7 << 2 << 1 << "thumbpage_1.htm";
        // The only image is also the last, so starting over with the first image leads back to the
        // same page.
        QTest::newRow("one image refreshes to itself") << 1 << 0 << 0 << 1 << 1 << "IMG_0001.htm";
        QTest::newRow("one image stops") << 1 << 0 << 0 << 2 << 1 << "";
        // Layout 1 turns the refresh off although the slide show is enabled and a next image
        // exists.
        QTest::newRow("two frames never refresh") << 3 << 1 << 0 << 1 << 2 << "";
    }
    void refresh() {
        QFETCH(int, images);
        QFETCH(int, layout);
        QFETCH(int, afterImage);
        QFETCH(int, startOver);
        QFETCH(int, image);
        QFETCH(QString, target);
        GalleryRun run = exampleRun(images);
        run.Project.Layout.LayoutType = layout;
        run.Project.SlideShow.AfterImage = afterImage;
        run.Project.SlideShow.StartOverWith = startOver;
        // The expected text is wrapped in an optional so that an empty target, meaning no refresh,
        // stays distinct from no value at all.
        QCOMPARE(WrapperRefreshTarget(run, image), std::optional<QString>(target));
        const QString line = lines(run, image)[4];
        if (target.isEmpty())
            QCOMPARE(line, QString("  <!-- BEGIN USER DEFINED HEAD CODE -->"));
        else
            QCOMPARE(line, "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"5; URL=" + target + "\">");
    }

    // Switching the show off removes exactly one line, 39 instead of 40.
    void slideShowOff() {
        GalleryRun run = exampleRun();
        run.Project.SlideShow.Enabled = 0;
        QCOMPARE(lines(run, 2).size(), 39);
        QCOMPARE(lines(run, 2)[4], QString("  <!-- BEGIN USER DEFINED HEAD CODE -->"));
    }

    void twoFramesHaveNoIndexLink() {
        GalleryRun run = exampleRun();
        run.Project.Layout.LayoutType = 1;
        QCOMPARE(lines(run, 2)[28],
                 QString("<A HREF=\"IMG_0001.htm\">FIRST</A>&nbsp;<A HREF=\"IMG_0001.htm\">BACK</A>&nbsp;"
                         "&nbsp;<A HREF=\"IMG_0003.htm\">NEXT</A>&nbsp;<A HREF=\"IMG_0003.htm\">LAST</A>"));
    }

    // With a single image there is nowhere to go, and the whole bar becomes an empty line, even
    // the INDEX link. The line itself and the BR above it stay, so the page still has 39 lines.
    void galleryOfOneImage() {
        GalleryRun run = exampleRun(1);
        run.Project.SlideShow.Enabled = 0;
        const QStringList page = lines(run, 1);
        QCOMPARE(page.mid(26, 4), (QStringList{"", "<BR>", "", ""}));
        QCOMPARE(page.size(), 39);
        QVERIFY(!pageText(run, 1).contains("HREF"));
    }

    // The first space after BODY belongs to the tag and the second to the BACKGROUND attribute.
    // That is why two spaces appear when the colours are off.
    void bodyLine_data() {
        QTest::addColumn<bool>("colors");
        QTest::addColumn<QString>("imageBackdrop");
        QTest::addColumn<QString>("thumbBackdrop");
        QTest::addColumn<QString>("body");
        QTest::newRow("page colours on, default colours")
            << true << ""
            << ""
            << "<BODY BGCOLOR=\"FFFFFF\" TEXT=\"000000\" LINK=\"0000A0\" VLINK=\"0000A0\" ALINK=\"FF0000\">";
        // When both page kinds use the same backdrop, the image pages point to the thumbnail
        // pages' copy and not to one of their own.
        QTest::newRow("same backdrop as the thumbnail pages")
            << false << "/art/paper.gif"
            << "/art/paper.gif"
            << "<BODY  BACKGROUND=\"Images/_backdrop_thumbpage.gif\">";
        // The paths are compared with case, so "/Art" and "/art" count as two files and the image
        // pages get their own copy. The copy keeps the extension of the source, here gif, and png
        // in the next row.
        QTest::newRow("backdrop typed in another case")
            << false << "/Art/paper.gif"
            << "/art/paper.gif"
            << "<BODY  BACKGROUND=\"Images/_backdrop_imagepage.gif\">";
        QTest::newRow("colours and a backdrop")
            << true << "/art/wood.png"
            << ""
            << "<BODY BGCOLOR=\"FFFFFF\" TEXT=\"000000\" LINK=\"0000A0\" VLINK=\"0000A0\" ALINK=\"FF0000\" "
               "BACKGROUND=\"Images/_backdrop_imagepage.png\">";
    }
    void bodyLine() {
        QFETCH(bool, colors);
        QFETCH(QString, imageBackdrop);
        QFETCH(QString, thumbBackdrop);
        QFETCH(QString, body);
        GalleryRun run = exampleRun();
        run.Project.ImagePage.Colors.Enabled = colors ? 1 : 0;
        run.Project.ImagePage.Backdrop = imageBackdrop;
        run.Project.ThumbnailPage.Backdrop = thumbBackdrop;
        QCOMPARE(lines(run, 2)[10], body);
    }

    // Placement 3 puts the bar above and below the image, 1 only above, 0 nowhere. The sample run
    // has it below.
    void linkPlacement() {
        GalleryRun run = exampleRun();
        run.Project.ImagePage.Links.Placement = 3;
        const QStringList page = lines(run, 2);
        const QString bar = lines(exampleRun(), 2)[29];
        QCOMPARE(page.mid(17, 3), (QStringList{"", bar, "<BR>"}));
        QCOMPARE(page.mid(29, 3), (QStringList{"", "<BR>", bar}));
        run.Project.ImagePage.Links.Placement = 0;
        QVERIFY(!pageText(run, 2).contains("<BR>"));
        // The bar and its BR both go, so 40 lines become 38.
        QCOMPARE(lines(run, 2).size(), 38);
        run.Project.ImagePage.Links.Placement = 1;
        QCOMPARE(lines(run, 2).mid(17, 3), (QStringList{"", bar, "<BR>"}));
        QCOMPARE(lines(run, 2).size(), 40);
    }

    void linkGraphics() {
        GalleryRun run = exampleRun();
        // This must stay a reference: the later changes have to reach the run that the pages are
        // built from.
        PageLinkSet& links = run.Project.ImagePage.Links;
        links.Next.Graphic = "/art/next.gif";
        links.Next.DisabledGraphic = "/art/next_off.gif";
        // Label and graphic become two separate links to the same page, the label first. The
        // graphic is addressed by a fixed name in the images folder plus the extension of the
        // source file.
        QVERIFY(lines(run, 2)[29].endsWith(
            "&nbsp;<A HREF=\"IMG_0003.htm\">NEXT</A>&nbsp;<A HREF=\"IMG_0003.htm\"><IMG "
            "SRC=\"Images/_imagelink_next.gif\" BORDER=\"0\" ALIGN=\"MIDDLE\"></A>&nbsp;<A "
            "HREF=\"IMG_0003.htm\">LAST</A>"));
        // Image 3 has no next page, so the disabled graphic is used under its own name, ending in
        // "_next_last".
        QVERIFY(lines(run, 3)[29].endsWith("&nbsp;NEXT</A>&nbsp;<IMG SRC=\"Images/_imagelink_next_last.gif\" "
                                           "BORDER=\"0\" ALIGN=\"MIDDLE\"></A>"
                                           "&nbsp;LAST</A>"));
        // An empty label drops the text link with its separator and leaves the graphic alone. The
        // changed BACK label shows up in the checks further down.
        links.Next.Label = "";
        links.Previous.Label = "PREV";
        QVERIFY(lines(run, 2)[29].contains(
            "INDEX</A>&nbsp;<A HREF=\"IMG_0003.htm\"><IMG SRC=\"Images/_imagelink_next.gif\" BORDER=\"0\" "
            "ALIGN=\"MIDDLE\"></A>&nbsp;<A HREF=\"IMG_0003.htm\">LAST</A>"));

        links.Index.Graphic = "/art/index.png";
        const QString index = "<A HREF=\"thumbpage_1.htm#IMG_0002\">";
        const QString indexImg = "<IMG SRC=\"Images/_imagelink_index.png\" BORDER=\"0\" ALIGN=\"MIDDLE\">";
        // The INDEX graphic stands on both sides of the label, unlike the NEXT graphic, which only
        // follows it.
        QVERIFY(lines(run, 2)[29].contains("PREV</A>&nbsp;" + index + indexImg + "</A>&nbsp;" + index +
                                           "INDEX</A>&nbsp;" + index + indexImg +
                                           "</A>&nbsp;<A HREF=\"IMG_0003.htm\"><IMG"));
        links.Index.Label = "";
        // Without a label the INDEX graphic appears once, and a second separator stays behind it.
        QVERIFY(lines(run, 2)[29].contains("PREV</A>&nbsp;" + index + indexImg + "</A>&nbsp;&nbsp;<A HREF"));
        // A link with neither label nor graphic still writes its empty anchor.
        links.First.Label = "";
        QVERIFY(lines(run, 2)[29].startsWith("<A HREF=\"IMG_0001.htm\"></A>&nbsp;"));
    }

    // The setup column is a small list of settings that imageLine() applies: items are split by
    // semicolons, and the value of a caption or description is "placement,alignment".
    void imageLine_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("line");
        const QString table = "<TABLE CELLSPACING=\"2\" CELLPADDING=\"0\" BORDER=\"0\">";
        QTest::newRow("the example") << "" << exampleImage;
        QTest::newRow("preview") << "preview"
                                 << "<IMG SRC=\"file:///photos/IMG_0002.jpg\" BORDER=\"0\"  HEIGHT=\"300\" >";
        // Caption placements are 0 left, 1 right, 2 above, 3 below. Above or below, the alignment
        // is horizontal: 0 left, 1 centre, 2 right. The image cell gets the same ALIGN as the
        // caption cell, while VALIGN draws the two towards each other.
        QTest::newRow("regular caption below, alignment 2")
            << "caption=3,2"
            << table + "<TR><TD ALIGN=\"RIGHT\" VALIGN=\"BOTTOM\">" + exampleImage +
                   "</TD></TR><TR><TD ALIGN=\"RIGHT\" VALIGN=\"TOP\">Beach</TD></TR></TABLE>";
        QTest::newRow("popup caption")
            << "popup"
            << "<IMG SRC=\"Images/IMG_0002.jpg\" BORDER=\"0\"  HEIGHT=\"300\" ALT=\"Beach\">";
        // Description placements are one higher than those of captions: 1 left, 2 right, 3 above,
        // 4 below. The image cell is always centred here, whatever the alignment of the
        // description.
        QTest::newRow("description below, alignment 1")
            << "description=4,1"
            << table + "<TR><TD ALIGN=\"CENTER\">" + exampleImage +
                   "</TD></TR><TR><TD VALIGN=\"TOP\" ALIGN=\"CENTER\">Sunset</TD></TR></TABLE>";
        QTest::newRow("keep size") << "keepsize"
                                   << "<IMG SRC=\"Images/IMG_0002.jpg\" BORDER=\"0\"  >";
        QTest::newRow("no aspect ratio")
            << "free"
            << "<IMG SRC=\"Images/IMG_0002.jpg\" BORDER=\"0\" WIDTH=\"400\" HEIGHT=\"300\" >";
        QTest::newRow("by the width") << "width"
                                      << "<IMG SRC=\"Images/IMG_0002.jpg\" BORDER=\"0\" WIDTH=\"400\" >";
        // The caption table is built first and then sits as a whole in the image cell of the
        // description table. Beside the image the alignment is vertical, so caption alignment 1
        // gives VALIGN CENTER, while ALIGN RIGHT keeps the text next to the image.
        QTest::newRow("caption left and description right")
            << "caption=0,1;description=2,0"
            << table + "<TR><TD ALIGN=\"CENTER\">" + table +
                   "<TR><TD ALIGN=\"RIGHT\" VALIGN=\"CENTER\">Beach</TD><TD ALIGN=\"RIGHT\" "
                   "VALIGN=\"CENTER\">" +
                   exampleImage +
                   "</TD></TR></TABLE></TD><TD VALIGN=\"TOP\" ALIGN=\"LEFT\">Sunset</TD></TR></TABLE>";
        QTest::newRow("caption right, alignment 0")
            << "caption=1,0"
            << table + "<TR><TD ALIGN=\"LEFT\" VALIGN=\"TOP\">" + exampleImage +
                   "</TD><TD ALIGN=\"LEFT\" VALIGN=\"TOP\">Beach</TD></TR></TABLE>";
        QTest::newRow("caption above, alignment 1")
            << "caption=2,1"
            << table +
                   "<TR><TD ALIGN=\"CENTER\" VALIGN=\"BOTTOM\">Beach</TD></TR><TR><TD ALIGN=\"CENTER\" "
                   "VALIGN=\"TOP\">" +
                   exampleImage + "</TD></TR></TABLE>";
        // An unknown alignment leaves both cells of the caption table without attributes, but the
        // table and the caption stay.
        QTest::newRow("caption alignment out of range")
            << "caption=3,5"
            << table + "<TR><TD >" + exampleImage + "</TD></TR><TR><TD >Beach</TD></TR></TABLE>";
        // An unknown placement drops the caption and its table. The value 4 is valid for a
        // description, so the two scales must not be mixed up.
        QTest::newRow("caption placement out of range") << "caption=4,1" << exampleImage;
        QTest::newRow("description left, alignment 2")
            << "description=1,2"
            << table + "<TR><TD VALIGN=\"BOTTOM\" ALIGN=\"LEFT\">Sunset</TD><TD ALIGN=\"CENTER\">" +
                   exampleImage + "</TD></TR></TABLE>";
        QTest::newRow("description above, alignment 2")
            << "description=3,2"
            << table + "<TR><TD VALIGN=\"BOTTOM\" ALIGN=\"RIGHT\">Sunset</TD></TR><TR><TD ALIGN=\"CENTER\">" +
                   exampleImage + "</TD></TR></TABLE>";
        // Only the description cell loses its attributes; the image cell keeps its centring.
        QTest::newRow("description alignment out of range")
            << "description=2,3"
            << table + "<TR><TD ALIGN=\"CENTER\">" + exampleImage + "</TD><TD >Sunset</TD></TR></TABLE>";
        QTest::newRow("description placement out of range") << "description=5,0" << exampleImage;
        // The placement alone decides whether there is a table. An empty text still gets its cell.
        QTest::newRow("empty description still has its table")
            << "description=4,0;nodescription"
            << table + "<TR><TD ALIGN=\"CENTER\">" + exampleImage +
                   "</TD></TR><TR><TD VALIGN=\"TOP\" "
                   "ALIGN=\"LEFT\"></TD></TR></TABLE>";
    }
    void imageLine() {
        QFETCH(QString, setup);
        QFETCH(QString, line);
        GalleryRun run = exampleRun();
        // Images counts from zero, so this is image 2, the one under test. The description is set
        // for all rows, and the plain example row shows that it stays hidden until a placement is
        // chosen.
        run.Images[1].Description = "Sunset";
        // An empty setup gives no items, so the example row runs without further changes. Items
        // apply from left to right.
        for (const QString& item : setup.split(';', Qt::SkipEmptyParts)) {
            const QString key = item.section('=', 0, 0);
            const QString value = item.section('=', 1);
            ResizeSettings& resize = run.Project.ImageModify.Resize;
            if (key == "preview") {
                run.Mode = GalleryMode::Preview;
                // A preview takes the image from its source path, so this folder must not appear
                // in the SRC.
                run.ImagesURLFolder = "images/";
            } else if (key == "caption") {
                run.Project.ImageCaptions.RegularEnabled = 1;
                run.Project.ImageCaptions.RegularCaption = "Beach";
                run.Project.ImageCaptions.RegularPlacement = value.section(',', 0, 0).toInt();
                run.Project.ImageCaptions.RegularAlignment = value.section(',', 1).toInt();
            } else if (key == "popup") {
                run.Project.ImageCaptions.PopupEnabled = 1;
                run.Project.ImageCaptions.PopupCaption = "Beach";
            } else if (key == "description") {
                run.Project.ImageDescriptions.Placement = value.section(',', 0, 0).toInt();
                run.Project.ImageDescriptions.Alignment = value.section(',', 1).toInt();
            } else if (key == "nodescription") {
                run.Images[1].Description.clear();
            } else if (key == "keepsize") {
                resize.KeepSize = 1;
            } else if (key == "free") {
                resize.KeepAspectRatio = 0;
            } else if (key == "width") {
                resize.SetWidth = 1;
            }
        }
        bool ok = false;
        QCOMPARE(WrapperImageLine(run, 2, &ok), line);
        QVERIFY(ok);
        QCOMPARE(lines(run, 2)[22], line);
    }

    // Tags are replaced in one pass and text that was put in is not searched for its own tag
    // again. The description becomes "<QUILLOMAR_IMAGE_DESCRIPTION> of 2": its index is filled in,
    // its reference to itself stays.
    void imageLineExpansions() {
        GalleryRun run = exampleRun();
        run.Images[1].Description = "<QUILLOMAR_IMAGE_DESCRIPTION> of <QUILLOMAR_IMAGE_INDEX>";
        run.Project.ImageDescriptions.Placement = 4;
        run.Project.ImageCaptions.RegularEnabled = 1;
        run.Project.ImageCaptions.RegularPlacement = 3;
        run.Project.ImageCaptions.RegularCaption = "[<QUILLOMAR_IMAGE_DESCRIPTION>]";
        run.Project.ImageCaptions.PopupEnabled = 1;
        run.Project.ImageCaptions.PopupCaption = "say \"<QUILLOMAR_THUMBPAGE_INDEX>\"";
        const QString line = WrapperImageLine(run, 2);
        // The thumbnail page index is not a tag that popup captions know, so it is left as typed.
        QVERIFY(line.contains("ALT=\"say \"<QUILLOMAR_THUMBPAGE_INDEX>\"\""));
        // The caption receives the description with the index already replaced by 2, inside its
        // own square brackets.
        QVERIFY(line.contains(">[<QUILLOMAR_IMAGE_DESCRIPTION> of 2]</TD>"));
        QVERIFY(line.contains(">&lt;QUILLOMAR") == false);
        QVERIFY(line.contains("ALIGN=\"LEFT\"><QUILLOMAR_IMAGE_DESCRIPTION> of 2</TD>"));
    }

    // Each block of the page knows its own set of tags, and a tag that a block doesn't know stays
    // in the page as typed.
    void pageBlocksExpansions() {
        GalleryRun run = exampleRun();
        run.Project.Title = "<QUILLOMAR_GALLERY_TITLE> & co";
        ImagePageSettings& page = run.Project.ImagePage;
        page.HeadCode = "<QUILLOMAR_GALLERY_TITLE>|<QUILLOMAR_IMAGE_DESCRIPTION>|<QUILLOMAR_THUMBPAGE_INDEX>";
        page.BodyHeader = "<QUILLOMAR_IMAGE_INDEX>:<QUILLOMAR_IMAGE_DESCRIPTION>";
        page.ImageHeader = "<QUILLOMAR_PAGELINK_NEXTIMAGE_TEXT>";
        page.ImageFooter = "<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_TEXT>";
        page.BodyFooter = "two\r\nlines";
        run.Images[1].Description = "Sunset";
        const QStringList page2 = lines(run, 2);
        QCOMPARE(page2[2], QString("<TITLE><QUILLOMAR_GALLERY_TITLE> & co Image 2 of 3</TITLE>"));
        // The head code knows the gallery title, but neither the image description nor the
        // thumbnail page index. The title contains its own tag, which is not expanded a second
        // time.
        QCOMPARE(page2[6], QString("<QUILLOMAR_GALLERY_TITLE> & co|<QUILLOMAR_IMAGE_DESCRIPTION>|"
                                   "<QUILLOMAR_THUMBPAGE_INDEX>"));
        QCOMPARE(page2[12], QString("2:Sunset"));
        // The default body header has four lines, 12 to 15, and this one has a single line, so
        // later positions are three lower: the image header moves from 19 to 16 and the image
        // footer from 25 to 22.
        QCOMPARE(page2[16], QString("<A HREF=\"IMG_0003.htm\">NEXT</A>"));
        QCOMPARE(page2[22], QString("<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_TEXT>"));
        // The line break inside the footer gives two page lines. The marker before it is at 29
        // instead of 32, again because of the shorter body header.
        QCOMPARE(page2.mid(29, 4), (QStringList{"<!-- BEGIN USER DEFINED BODY FOOTER -->", "two", "lines",
                                                "<!-- END USER DEFINED BODY FOOTER -->"}));
    }

    void namesAreUsedUnchanged() {
        GalleryRun run = exampleRun();
        // This is image 3, which page 2 names both in its refresh tag and in its NEXT link.
        run.Images[2].Name = "Tom & Jerry";
        QVERIFY(
            pageText(run, 2).contains("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"5; URL=Tom & Jerry.htm\">"));
        QVERIFY(pageText(run, 2).contains("<A HREF=\"Tom & Jerry.htm\">NEXT</A>"));
    }

    // Names holding "#", "?" or "%" reach HREF, SRC, BACKGROUND and the refresh URL
    // percent-encoded; captions and the title stay as typed.
    void urlCharactersInWrapperPages() {
        GalleryRun run = exampleRun();
        const char* const names[] = {"a%1", "b?2", "c#3"};
        for (int i = 0; i < 3; ++i) {
            // The page name and the image file name are separate fields, so both get the special
            // characters: one ends up in the links between pages, the other in the SRC.
            run.Images[i].Name = names[i];
            run.ImageInfos[i].FileName = QString(names[i]) + ".jpg";
        }
        run.Images[1].SourcePath = "/ph#otos/b?2%.jpg";
        run.ImagesURLFolder = "Im#ages/";
        // The copied backdrop keeps only the extension of this path, so the percent sign is placed
        // there to reach the BACKGROUND attribute.
        run.Project.ImagePage.Backdrop = "/art/wood.p%g";
        run.Project.ImageCaptions.PopupEnabled = 1;
        run.Project.ImageCaptions.PopupCaption = "<QUILLOMAR_IMAGE_TITLE>";
        QStringList page = lines(run, 2);
        QCOMPARE(page[4], QString("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"5; URL=c%233.htm\">"));
        QCOMPARE(page[10], QString("<BODY  BACKGROUND=\"Im%23ages/_backdrop_imagepage.p%25g\">"));
        QCOMPARE(page[22],
                 QString("<IMG SRC=\"Im%23ages/b%3F2.jpg\" BORDER=\"0\"  HEIGHT=\"300\" ALT=\"b?2\">"));
        QCOMPARE(
            page[29],
            QString("<A HREF=\"a%251.htm\">FIRST</A>&nbsp;<A HREF=\"a%251.htm\">BACK</A>&nbsp;<A "
                    "HREF=\"thumbpage_1.htm#b%3F2\">INDEX</A>&nbsp;<A HREF=\"c%233.htm\">NEXT</A>&nbsp;<A "
                    "HREF=\"c%233.htm\">LAST</A>"));
        // Only now does the source path come into play. Its slashes stay as they are, while "#",
        // "?" and "%" are encoded in the folder as well as in the file name.
        run.Mode = GalleryMode::Preview;
        QCOMPARE(
            lines(run, 2)[22],
            QString("<IMG SRC=\"file:///ph%23otos/b%3F2%25.jpg\" BORDER=\"0\"  HEIGHT=\"300\" ALT=\"b?2\">"));
    }

    // With zero rows no thumbnail page can be worked out for an image, so a page that needs one
    // gives no value. Layout 1 succeeds because it has neither INDEX link nor refresh. The last
    // case has no links at all and fails through the refresh target alone.
    void indexLinkWithoutTableCellsFails() {
        GalleryRun run = exampleRun();
        run.Project.ThumbnailPage.Table.Rows = "0";
        QVERIFY(!WrapperPageText(run, 2).has_value());
        run.Project.Layout.LayoutType = 1;
        QVERIFY(WrapperPageText(run, 2).has_value());
        run.Project.Layout.LayoutType = 0;
        run.Project.SlideShow.AfterImage = 1;
        run.Project.ImagePage.Links.Placement = 0;
        QVERIFY(!WrapperPageText(run, 2).has_value());
    }

    void stageWritesEveryPage() {
        QTemporaryDir folder;
        GalleryRun run = exampleRun();
        run.TargetFolder = folder.path() + "/";
        {
            QFile old(run.TargetFolder + "IMG_0002.htm");
            QVERIFY(old.open(QIODevice::WriteOnly));
            // The old file is longer than the new page, so leftover bytes would show up in the
            // comparison if the stage didn't replace the whole content.
            old.write(QByteArray(5000, 'x'));
        }
        PageTest::RecordingContext context;
        context.progressSink.progress = 10;
        QCOMPARE(WriteImageWrapperPagesStage(run, context), StageOutcome::Continue);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{"IMG_0001.htm", "IMG_0002.htm", "IMG_0003.htm"}));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(PageTest::readFile(run.TargetFolder + QString("IMG_000%1.htm").arg(i)),
                     pageText(run, i));
        // Progress goes up by one for each page from where it stood, 10 to 13, and is not reset.
        QCOMPARE(context.progressSink.progress, 13);
        QCOMPARE(context.statusTexts.value(1), QString("Creating Image Wrapper File for \"IMG_0002\"..."));
        QCOMPARE(context.progressSink.text2, context.statusTexts);
        QCOMPARE(context.checks, 3);
    }

    // Both settings write nothing but end differently: pages switched off give Continue, no HTML
    // files at all gives Success. No check is counted in either case, so the stage returns before
    // its loop over the pages.
    void stageWithoutWrapperPages() {
        QTemporaryDir folder;
        GalleryRun run = exampleRun();
        run.TargetFolder = folder.path() + "/";
        run.Project.ImagePage.Use = 0;
        PageTest::RecordingContext context;
        QCOMPARE(WriteImageWrapperPagesStage(run, context), StageOutcome::Continue);
        run.Project.ImagePage.Use = 1;
        run.CreateHTMLFiles = false;
        QCOMPARE(WriteImageWrapperPagesStage(run, context), StageOutcome::Success);
        QVERIFY(QDir(folder.path()).isEmpty());
        QCOMPARE(context.checks, 0);
    }

    void stageFailsWithoutTableCells() {
        QTemporaryDir folder;
        GalleryRun run = exampleRun();
        run.TargetFolder = folder.path() + "/";
        run.Project.ThumbnailPage.Table.Columns = "0";
        PageTest::RecordingContext context;
        QCOMPARE(WriteImageWrapperPagesStage(run, context), StageOutcome::Failure);
        QCOMPARE(context.messageLog.shown.size(), 1);
        QCOMPARE(context.messageLog.shown[0].title, QString("Failure"));
        QVERIFY(context.messageLog.shown[0].text.endsWith("\r\rError #-2147221504"));
        // The first page already fails, and not even an empty file is left behind.
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void stageRefusesEscapingNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("name with a folder") << "../IMG_0001"
                                            << ".htm";
        // Appended to the image name this gives "IMG_0001/../../x.htm", which resolves to a file
        // beside the gallery folder.
        QTest::newRow("extension with a folder") << "IMG_0001"
                                                 << "/../../x.htm";
        QTest::newRow("name with a line break") << "IMG\r\n0001"
                                                << ".htm";
    }
    void stageRefusesEscapingNames() {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QTemporaryDir parent;
        // The target is one level below the temporary folder, so a file that leaves the gallery
        // would land in the parent, where the test can see it.
        QDir(parent.path()).mkdir("gallery");
        GalleryRun run = exampleRun();
        run.TargetFolder = parent.path() + "/gallery/";
        // The first image carries the bad name, so no earlier page has been written and the
        // gallery folder must be empty afterwards.
        run.Images[0].Name = name;
        run.Project.ImagePage.FileExtension = extension;
        PageTest::RecordingContext context;
        QCOMPARE(WriteImageWrapperPagesStage(run, context), StageOutcome::Failure);
        QCOMPARE(context.messageLog.shown.value(0).title, QString("File Error"));
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"gallery"});
        QVERIFY(QDir(run.TargetFolder).isEmpty());
    }

    // Each page goes through the local target folder to the remote one. The local folder must be
    // empty at the end, so the copies are removed after their upload.
    void publish() {
        QTemporaryDir staging;
        QTemporaryDir server;
        GalleryRun run = exampleRun(3, GalleryMode::Publish);
        run.TargetFolder = staging.path() + "/";
        run.RemoteFolder = "www/";
        PageTest::RecordingContext context;
        context.remoteRoot = server.path();
        QCOMPARE(WriteImageWrapperPagesStage(run, context), StageOutcome::Continue);
        QVERIFY(QDir(staging.path()).isEmpty());
        QCOMPARE(PageTest::readFile(server.path() + "/www/IMG_0003.htm"), pageText(run, 3));
    }

    void publishFailure_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("failed upload of the second page") << false;
        QTest::newRow("cancel confirmed during the upload") << true;
    }
    void publishFailure() {
        QFETCH(bool, cancelled);
        QTemporaryDir staging;
        GalleryRun run = exampleRun(3, GalleryMode::Publish);
        run.TargetFolder = staging.path() + "/";
        run.RemoteFolder = "www/";
        PageTest::RecordingContext context;
        // The second upload is the one that fails, so page 1 is complete, page 2 is under way and
        // page 3 is never reached.
        context.failUpload = 2;
        context.cancelDuringUpload = cancelled;
        context.progressSink.progress = 0;
        QCOMPARE(WriteImageWrapperPagesStage(run, context),
                 cancelled ? StageOutcome::Cancel : StageOutcome::Failure);
        // The copy of page 1 was removed after its upload and the copy of page 2 stays, in both
        // rows. Progress counts finished uploads only and therefore stops at 1.
        QCOMPARE(QDir(staging.path()).entryList(QDir::Files), QStringList{"IMG_0002.htm"});
        QCOMPARE(context.progressSink.progress, 1);
        // A cancel that the user confirmed ends the stage without a message; a real failure shows
        // exactly one, naming the remote path and not the local one.
        if (cancelled) {
            QVERIFY(context.messageLog.shown.isEmpty());
        } else {
            QCOMPARE(context.messageLog.shown.size(), 1);
            QCOMPARE(context.messageLog.shown[0].text,
                     QString("Unable to create the File \"www/IMG_0002.htm\"."));
            QCOMPARE(context.messageLog.shown[0].title, QString("FTP File Error"));
            QCOMPARE(context.messageLog.shown[0].icon, MessageIcon::Critical);
        }
    }
};

// Creates the main function with a core application only, so the tests run without a display. The
// moc include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWrapperPages)
#include "tst_wrapperpages.moc"
