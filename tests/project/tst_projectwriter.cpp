/*
 * Checks the bytes that a gallery project and its image rows are turned into, and the two
 * conversions between colours and their text. The writer tests start from the default project,
 * change a few fields and hand the result to ProjectFileBytes or WriteProjectFile. Their tables
 * carry the changes as functions, so one test body can serve many rows. What lands on disk must be
 * the same bytes as in memory, and a value that cannot be written must make both calls fail with
 * the same reason.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "project/colortext.h"
#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"
#include "testenv.h"

using Change = std::function<void(GalleryProject&)>;
// Test tables store their cells in QVariant, which needs a type known to the meta-type system;
// without this the column could not hold a function.
Q_DECLARE_METATYPE(Change)
using RowsChange = std::function<void(QList<ImageEntry>&)>;
// A second function type, because the image rows reach the writer beside the project and not
// inside it.
Q_DECLARE_METATYPE(RowsChange)

class tst_ProjectWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    void goldenBytes();
    void sameProjectSameBytes();
    void conditionalParts_data();
    void conditionalParts();
    void colorText_data();
    void colorText();
    void hexToColor_data();
    void hexToColor();
    void unwritableValuesFailTheWrite_data();
    void unwritableValuesFailTheWrite();
    void missingFolderFails();
};

// SetProjectDefaults fills a project and a state together. The writer takes only the project, so
// the state is dropped. Each call builds a new project, so a change made for one table row cannot
// reach the next.
static GalleryProject defaults() {
    GalleryProject p;
    ProjectState s;
    SetProjectDefaults(p, s);
    return p;
}

// The key is derived from the name, so "a" gets "key_a". It does not appear in the expected file
// text.
static ImageEntry row(const QString& name, const QString& path, const QString& description = {},
                      const QString& thumbDescription = {}) {
    // The values go in by position, so a change to the order of the fields in ImageEntry has to be
    // followed here and in the rows built further down.
    return {name, "key_" + name, path, {}, {}, description, thumbDescription};
}

// Compares the complete file text, so a change in element order, spacing or a default value fails
// here even when no row of the other tables looks at it.
void tst_ProjectWriter::goldenBytes() {
    GalleryProject p = defaults();
    p.Title = "Golden";
    // The caption is switched on but its text stays empty: the element is still written, with an
    // empty CDATA section and the default place and alignment.
    p.ImageCaptions.RegularEnabled = 1;
    // Brings in the five colour attributes of THUMBNAILPAGE; while this is off they are left out
    // altogether.
    p.ThumbnailPage.Colors.Enabled = 1;
    // Row a has only an image description and row b only a thumbnail one. So IMAGE 2 closes
    // itself, and THUMBNAILS holds a single entry that keeps INDEX 2: indexes count from 1 over
    // all rows and are not renumbered when a row is left out.
    const QList<ImageEntry> rows{row("a", "/pics/a.jpg", "first\r\nline"),
                                 row("b", "/pics/b.jpg", {}, "thumb")};

    // Neighbouring literals join without a separator, so the source line breaks are not part of
    // the file. The only line breaks in it are the \r\n pairs inside CDATA sections.
    const QByteArray expected =
        "<GALLERYPROJECT VERSION=\"3.0\">"
        "<META NAME=\"GENERATOR\" CONTENT=\"Quillomar Image Gallery Creator 3.0\"/>"
        "<GALLERY TITLE=\"Golden\">"
        "<LAYOUT TYPE=\"singleframe\" IMAGEFRAMENAME=\"_self\" THUMBFRAMENAME=\"thumb_frame\" "
        "FRAMESIZE=\"200\" "
        "RESIZABLE=\"0\" BORDERS=\"0\"/>"
        "<IMAGES FOLDER=\"Images\">"
        "<IMAGE INDEX=\"1\" NAME=\"a\" SOURCE=\"file:///pics/a.jpg\"><DESCRIPTION><![CDATA[first\r\nline]]>"
        "</DESCRIPTION></IMAGE>"
        "<IMAGE INDEX=\"2\" NAME=\"b\" SOURCE=\"file:///pics/b.jpg\"/>"
        "<CAPTION TYPE=\"regular\" PLACE=\"below\" ALIGN=\"right\"><![CDATA[]]></CAPTION>"
        "<DESCRIPTIONHEADER><![CDATA[]]></DESCRIPTIONHEADER><DESCRIPTIONFOOTER><![CDATA[]]></"
        "DESCRIPTIONFOOTER>"
        "<MODIFY><SIZE KEEPASPECTRATIO=\"1\" HEIGHT=\"300\" PHYSICALRESIZE=\"1\"/></MODIFY>"
        "</IMAGES>"
        "<THUMBNAILS FOLDER=\"Thumbs\">"
        "<THUMBNAIL INDEX=\"2\"><DESCRIPTION><![CDATA[thumb]]></DESCRIPTION></THUMBNAIL>"
        "<DESCRIPTIONHEADER><![CDATA[]]></DESCRIPTIONHEADER><DESCRIPTIONFOOTER><![CDATA[]]></"
        "DESCRIPTIONFOOTER>"
        "<MODIFY><SIZE KEEPASPECTRATIO=\"0\" WIDTH=\"60\" HEIGHT=\"60\"/></MODIFY>"
        "</THUMBNAILS>"
        "<THUMBNAILPAGE PREFIX=\"thumbpage_\" EXTENSION=\".htm\" BGCOLOR=\"FFFFFF\" TEXT=\"000000\" "
        "LINK=\"A00000\" "
        "ALINK=\"0000FF\" VLINK=\"A00000\">"
        "<HEADER><![CDATA[<!-- This code is used to center the contents of the thumbnail page vertically "
        "-->\r\n"
        "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">\r\n<TR>\r\n<TD VALIGN=\"CENTER\">]]></HEADER>"
        "<FOOTER><![CDATA[</TD>\r\n</TR>\r\n</TABLE>]]></FOOTER>"
        "<ARRANGEMENT ROWS=\"5\" COLS=\"5\" ALIGN=\"center\" BORDER=\"0\" CELLSPACING=\"2\" "
        "CELLPADDING=\"0\"/>"
        "<PAGELINKS PLACE=\"top\">"
        "<FIRST CAPTION=\"FIRST\" IMAGE=\"\" FIRSTIMAGE=\"\"/><LAST CAPTION=\"LAST\" IMAGE=\"\" "
        "LASTIMAGE=\"\"/>"
        "<PREVIOUS CAPTION=\"BACK\" IMAGE=\"\" FIRSTIMAGE=\"\"/><NEXT CAPTION=\"NEXT\" IMAGE=\"\" "
        "LASTIMAGE=\"\"/>"
        "</PAGELINKS>"
        "</THUMBNAILPAGE>"
        "<IMAGEPAGE PREFIX=\"\" EXTENSION=\".htm\" USE=\"1\">"
        "<HEADER><![CDATA[<!-- This code is used to center the contents of the image wrapper vertically and "
        "horizontally -->\r\n<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">\r\n<TR>\r\n"
        "<TD ALIGN=\"CENTER\" VALIGN=\"CENTER\">]]></HEADER>"
        "<FOOTER><![CDATA[</TD>\r\n</TR>\r\n</TABLE>]]></FOOTER>"
        "<PAGELINKS PLACE=\"bottom\">"
        "<FIRST CAPTION=\"FIRST\" IMAGE=\"\" FIRSTIMAGE=\"\"/><LAST CAPTION=\"LAST\" IMAGE=\"\" "
        "LASTIMAGE=\"\"/>"
        "<PREVIOUS CAPTION=\"BACK\" IMAGE=\"\" FIRSTIMAGE=\"\"/><NEXT CAPTION=\"NEXT\" IMAGE=\"\" "
        "LASTIMAGE=\"\"/>"
        "<INDEX CAPTION=\"INDEX\" IMAGE=\"\"/>"
        "</PAGELINKS>"
        "</IMAGEPAGE>"
        "</GALLERY>"
        "</GALLERYPROJECT>";

    // The optional is empty when the project cannot be written. QVERIFY leaves the test in that
    // case, so the value is not read from an empty optional.
    const std::optional<QByteArray> bytes = ProjectFileBytes(p, rows);
    QVERIFY(bytes);
    QCOMPARE(*bytes, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("golden.qmp");
    QVERIFY(WriteProjectFile(path, p, rows));
    // Opened without the Text flag, so the \r\n pairs are compared exactly as they lie on disk.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
}

// Writing must depend on nothing but its input. The watermark and the noise filter are switched on
// so that their optional parts take part in the comparison too.
void tst_ProjectWriter::sameProjectSameBytes() {
    GalleryProject p = defaults();
    p.ImageModify.Watermark.Enabled = 1;
    p.ThumbModify.Filters.Noise = 1;
    const QList<ImageEntry> rows{row("x", "/x.jpg", "d", "t")};
    QCOMPARE(ProjectFileBytes(p, rows), ProjectFileBytes(p, rows));
}

// Each row holds a change to the default project, fragments the file must contain and fragments it
// must not. Many fragments run across the end of one element into the next, which also proves the
// order and that nothing stands between them.
void tst_ProjectWriter::conditionalParts_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("slide show with a multi-frame layout is not stored") << Change([](GalleryProject& p) {
        p.SlideShow.Enabled = 1;
        p.Layout.LayoutType = 1;
    }) << QStringList{"TYPE=\"thumbsleft\""} << QStringList{"SLIDESHOW"};
    QTest::newRow("auto-start beginning with the first image writes 0 and no delay")
        << Change([](GalleryProject& p) { p.SlideShow.Enabled = 1; })
        << QStringList{"<SLIDESHOW FIRSTSLIDE=\"firstImage\" NEXTSLIDE=\"nextImage\" "
                       "STARTOVER=\"firstImage\" "
                       "AUTOSTART=\"0\" DELAY=\"5\"/>"}
        << QStringList{"AUTOSTARTDELAY"};
    // Neither this row nor the one before touches AutoStart. BeginWith alone turns AUTOSTART from
    // 0 to 1 and adds AUTOSTARTDELAY between it and DELAY.
    QTest::newRow("auto-start from the thumbnail page writes its delay") << Change([](GalleryProject& p) {
        p.SlideShow.Enabled = 1;
        p.SlideShow.BeginWith = 0;
    }) << QStringList{"AUTOSTART=\"1\" AUTOSTARTDELAY=\"10\" DELAY=\"5\""}
                                                                         << QStringList{};
    // 7 matches no layout name. The attribute is dropped and the write still succeeds, so LAYOUT
    // begins directly with IMAGEFRAMENAME.
    QTest::newRow("layout outside the list has no TYPE")
        << Change([](GalleryProject& p) { p.Layout.LayoutType = 7; }) << QStringList{"<LAYOUT IMAGEFRAMENAME"}
        << QStringList{};
    // The setting holds only the digits; the percent sign is added in the file when the flag is
    // set.
    QTest::newRow("frame size 50 in percent") << Change([](GalleryProject& p) {
        p.Layout.FrameSize = "50";
        p.Layout.FrameSizeInPercent = 1;
    }) << QStringList{"FRAMESIZE=\"50%\""} << QStringList{};
    QTest::newRow("max direct links 0 is all")
        << Change([](GalleryProject& p) { p.ThumbnailPage.Links.DirectLinks = 1; })
        << QStringList{"<PAGELINKS DIRECT=\"all\" PLACE=\"top\">"} << QStringList{};
    // The limit is read as a number and written back from it, which removes the leading zero.
    QTest::newRow("max direct links 05 is 5") << Change([](GalleryProject& p) {
        p.ThumbnailPage.Links.DirectLinks = 1;
        p.ThumbnailPage.Links.MaxDirectLinks = "05";
    }) << QStringList{"DIRECT=\"5\""} << QStringList{};
    // The same kind of text makes the write fail once direct links are on; while they are off it
    // is not looked at.
    QTest::newRow("direct links off ignore the box")
        << Change([](GalleryProject& p) { p.ThumbnailPage.Links.MaxDirectLinks = "junk"; }) << QStringList{}
        << QStringList{"DIRECT"};
    // Placement 0 drops the attribute and 3 names both places, while the link elements are written
    // either way.
    QTest::newRow("no link placement") << Change([](GalleryProject& p) {
        p.ThumbnailPage.Links.Placement = 0;
        p.ImagePage.Links.Placement = 3;
    }) << QStringList{"<PAGELINKS><FIRST", "<PAGELINKS PLACE=\"top,bottom\">"}
                                       << QStringList{};
    // MODIFY stays as an empty element. PHYSICALRESIZE is a sound sign of the image SIZE, because
    // the SIZE of the thumbnails does not carry that attribute.
    QTest::newRow("keep size writes no image SIZE")
        << Change([](GalleryProject& p) { p.ImageModify.Resize.KeepSize = 1; })
        << QStringList{"<MODIFY/></IMAGES>"} << QStringList{"PHYSICALRESIZE"};
    // With the aspect ratio kept only one side is stored: SetWidth replaces the default HEIGHT of
    // 300 by the WIDTH of 400.
    QTest::newRow("keep aspect ratio and set width writes WIDTH only")
        << Change([](GalleryProject& p) { p.ImageModify.Resize.SetWidth = 1; })
        << QStringList{"<SIZE KEEPASPECTRATIO=\"1\" WIDTH=\"400\" PHYSICALRESIZE=\"1\"/>"} << QStringList{};
    // The absent word is searched for in the whole file, so this also proves that the images get
    // no quality filter. The leading HEIGHT shows that the watermark follows SIZE directly.
    QTest::newRow("only the thumbnail watermark: no thumbnail quality")
        << Change([](GalleryProject& p) { p.ThumbModify.Watermark.Enabled = 1; })
        << QStringList{"HEIGHT=\"60\"/><FILTER TYPE=\"watermark\" CAPTION=\"THUMB\" ALPHA=\"65\" "
                       "AUTOPOSITION=\"bottomlefttotopright\"><FONT FACE=\"Arial\" HEIGHT=\"14\" "
                       "WEIGHT=\"700\" "
                       "ITALIC=\"0\" UNDERLINE=\"0\" STRIKEOUT=\"0\" COLOR=\"FFFFFF\"/></FILTER></MODIFY>"}
        << QStringList{"quality"};
    // Images differ from thumbnails here: a watermark alone is enough to add the quality filter
    // after it, with the default value of 85.
    QTest::newRow("only the image watermark: watermark then quality")
        << Change([](GalleryProject& p) { p.ImageModify.Watermark.Enabled = 1; })
        << QStringList{"COLOR=\"FFFFFF\"/></FILTER><FILTER TYPE=\"quality\" VALUE=\"85\"/></MODIFY></IMAGES>"}
        << QStringList{};
    // The golden text has no quality filter, so an untouched quality is not written by itself.
    // Values other than the default 85 are written even with no filter on.
    QTest::newRow("a quality chosen without any filter is kept")
        << Change([](GalleryProject& p) {
               p.ImageModify.Quality = 60;
               p.ThumbModify.Quality = 70;
           })
        << QStringList{"<FILTER TYPE=\"quality\" VALUE=\"60\"/></MODIFY></IMAGES>",
                       "<FILTER TYPE=\"quality\" VALUE=\"70\"/></MODIFY></THUMBNAILS>"}
        << QStringList{};
    // One unbroken fragment fixes the sequence: grayscale, noise, brightness, fade, and quality
    // last.
    QTest::newRow("filters in their order")
        << Change([](GalleryProject& p) {
               FilterSettings& f = p.ThumbModify.Filters;
               f.Grayscale = f.Noise = f.Brightness = f.Fade = 1;
           })
        << QStringList{"<FILTER TYPE=\"grayscale\"/><FILTER TYPE=\"noise\" RANDOM=\"0\" VALUE=\"50\"/>"
                       "<FILTER TYPE=\"brightness\" VALUE=\"25\"/><FILTER TYPE=\"fade\" VALUE=\"192\"/>"
                       "<FILTER TYPE=\"quality\" VALUE=\"85\"/></MODIFY></THUMBNAILS>"}
        << QStringList{};
    // As with an unknown layout, only the attribute is lost: FONT follows right after ALPHA, and
    // the write succeeds.
    QTest::newRow("watermark placement outside the list is left out") << Change([](GalleryProject& p) {
        p.ImageModify.Watermark.Enabled = 1;
        p.ImageModify.Watermark.TextPlacement = 11;
    }) << QStringList{"ALPHA=\"65\"><FONT"} << QStringList{"AUTOPOSITION"};
    QTest::newRow("image pages off") << Change([](GalleryProject& p) { p.ImagePage.Use = 0; })
                                     << QStringList{"</THUMBNAILPAGE></GALLERY>"} << QStringList{"IMAGEPAGE"};
    // The popup caption has neither place nor alignment, and it comes after the regular one
    // whatever that one's settings are.
    QTest::newRow("caption above aligned left and a popup")
        << Change([](GalleryProject& p) {
               p.ThumbCaptions.RegularEnabled = 1;
               p.ThumbCaptions.RegularPlacement = 2;
               p.ThumbCaptions.RegularAlignment = 0;
               p.ThumbCaptions.RegularCaption = "r";
               p.ThumbCaptions.PopupEnabled = 1;
           })
        << QStringList{"<CAPTION TYPE=\"regular\" PLACE=\"above\" ALIGN=\"left\"><![CDATA[r]]></CAPTION>"
                       "<CAPTION TYPE=\"popup\"><![CDATA[]]></CAPTION><DESCRIPTIONHEADER>"}
        << QStringList{};
    // The meaning of an alignment number depends on the placement. Beside the image (placement 2,
    // right) alignment 2 is "bottom"; below it (placement 4) alignment 0 is "left".
    QTest::newRow("description frame beside the image")
        << Change([](GalleryProject& p) {
               p.ImageDescriptions.Placement = 2;
               p.ImageDescriptions.Alignment = 2;
               p.ThumbDescriptions.Placement = 4;
               p.ThumbDescriptions.Alignment = 0;
           })
        << QStringList{"<DESCRIPTIONHEADER PLACE=\"right\" ALIGN=\"bottom\">",
                       "<DESCRIPTIONHEADER PLACE=\"bottom\" ALIGN=\"left\">"}
        << QStringList{};
    // The prefix is put before the path as it stands, so an absolute path shows three slashes and
    // a bare file name two. An empty path gets no prefix, as the golden text shows for the other
    // links.
    QTest::newRow("link graphics keep their path; an empty one stays empty")
        << Change([](GalleryProject& p) {
               p.ThumbnailPage.Links.Next.Graphic = "/links/next.gif";
               p.ThumbnailPage.Links.Next.DisabledGraphic = "next_off.gif";
           })
        << QStringList{"<NEXT CAPTION=\"NEXT\" IMAGE=\"file:///links/next.gif\" "
                       "LASTIMAGE=\"file://next_off.gif\"/>"}
        << QStringList{};
    // Unlike link graphics, backdrops are written without the file prefix.
    QTest::newRow("table backdrop and colour")
        << Change([](GalleryProject& p) {
               ThumbnailTableSettings& t = p.ThumbnailPage.Table;
               t.Alignment = 0;
               t.Backdrop = "bg.jpg";
               t.UseBGColor = 1;
               t.BGColor = 0x123456;
               p.ThumbnailPage.Backdrop = "page.jpg";
           })
        << QStringList{"ALIGN=\"fitToPage\"", "CELLPADDING=\"0\" BACKGROUND=\"bg.jpg\" BGCOLOR=\"123456\"/>",
                       "EXTENSION=\".htm\" BACKGROUND=\"page.jpg\">"}
        << QStringList{};
    // The sequence ]]> would end the section early. It is cut after its two brackets: the first
    // section holds "a]]", the second ">b", and a reader that joins them gets the text back.
    QTest::newRow("text holding the CDATA end is split over two sections")
        << Change([](GalleryProject& p) { p.Info = "a]]>b"; })
        << QStringList{"<INFO><![CDATA[a]]]]><![CDATA[>b]]></INFO><LAYOUT"} << QStringList{};
    // The apostrophe may stay because attributes are enclosed in double quotes. Line breaks become
    // character references, since an XML reader turns raw ones in an attribute into spaces.
    QTest::newRow("attribute texts are escaped")
        << Change([](GalleryProject& p) { p.Title = "<&\"'\r\n"; })
        << QStringList{"TITLE=\"&lt;&amp;&quot;'&#13;&#10;\""} << QStringList{};
}

// Writes without any image rows and looks only for the fragments of the row, so a changed default
// elsewhere does not disturb these cases.
void tst_ProjectWriter::conditionalParts() {
    QFETCH(Change, change);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    GalleryProject p = defaults();
    change(p);
    const std::optional<QByteArray> bytes = ProjectFileBytes(p, {});
    QVERIFY(bytes);
    const QString text = QString::fromUtf8(*bytes);
    for (const QString& part : present)
        QVERIFY2(text.contains(part), qPrintable(part + "\n in \n" + text));
    for (const QString& part : absent)
        QVERIFY2(!text.contains(part), qPrintable(part));
}

// Red sits in the lowest byte and blue in the third, so the digits are the number itself and do
// not read as red, green, blue: pure red is "0000FF".
void tst_ProjectWriter::colorText_data() {
    QTest::addColumn<Colour>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("white") << Colour(0xFFFFFF) << "FFFFFF";
    QTest::newRow("pure red") << Colour(0x0000FF) << "0000FF";
    QTest::newRow("black") << Colour(0) << "000000";
    QTest::newRow("blue 160") << Colour(0xA00000) << "A00000";
    // Six digits are the least, not the most. A value above 0xFFFFFF keeps its upper byte and
    // takes eight digits.
    QTest::newRow("top bit set") << Colour(0x80000001) << "80000001";
}

// Runs both directions, so the texts in this table are the exact form that ColorToHex writes.
void tst_ProjectWriter::colorText() {
    QFETCH(Colour, color);
    QFETCH(QString, text);
    QCOMPARE(ColorToHex(color), text);
    QCOMPARE(HexToColor(text), std::optional<Colour>(color));
}

// Texts that ColorToHex would not write itself, so only the reading direction is checked.
void tst_ProjectWriter::hexToColor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Colour>("color");
    QTest::newRow("lower case") << "a0b0c0" << true << Colour(0xA0B0C0);
    // Four digits are taken as the number 0x00FFFF; they are neither repeated nor filled up on the
    // right.
    QTest::newRow("short text is not widened") << "FFFF" << true << Colour(0xFFFF);
    QTest::newRow("empty") << "" << false << Colour(0);
    QTest::newRow("not hexadecimal") << "12345G" << false << Colour(0);
    QTest::newRow("prefix") << "#FFFFFF" << false << Colour(0);
    // This is 2 to the power of 32, one more than eight digits can hold. It has to be rejected,
    // not wrapped round to 0, which is black.
    QTest::newRow("nine digits") << "100000000" << false << Colour(0);
}

// For an invalid text the colour column is ignored. An empty optional keeps "no colour" apart from
// black, which is also 0.
void tst_ProjectWriter::hexToColor() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(Colour, color);
    QCOMPARE(HexToColor(text), valid ? std::optional<Colour>(color) : std::nullopt);
}

// Each row changes either the project or the image rows and gives the full reason expected,
// including which page, link or image is at fault.
void tst_ProjectWriter::unwritableValuesFailTheWrite_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<RowsChange>("rowsChange");
    QTest::addColumn<QString>("reason");
    // The test calls both functions for every row, and calling an empty std::function throws, so
    // the unused side gets one that does nothing.
    const RowsChange sameRows = [](QList<ImageEntry>&) {};
    const Change sameProject = [](GalleryProject&) {};
    // The call to arg binds tighter than the plus before it, so it fills in only this half of the
    // sentence, with four hexadecimal digits in capitals.
    const QString cannotHold = " holds a character that a project file cannot hold (U+%1).";
    QTest::newRow("direct links limit that is no number") << Change([](GalleryProject& p) {
        p.ThumbnailPage.Links.DirectLinks = 1;
        p.ThumbnailPage.Links.MaxDirectLinks = "many";
    }) << sameRows << "The maximum number of direct links is not a number.";
    // An empty box must not pass for 0, because 0 stands for all links.
    QTest::newRow("empty direct links limit") << Change([](GalleryProject& p) {
        p.ThumbnailPage.Links.DirectLinks = 1;
        p.ThumbnailPage.Links.MaxDirectLinks = "";
    }) << sameRows << "The maximum number of direct links is not a number.";
    // XML cannot hold these, so the file could never be opened again.
    QTest::newRow("control character in a code text")
        << Change([](GalleryProject& p) { p.ThumbnailPage.HeadCode = QString("a") + QChar(1); }) << sameRows
        << "The HEAD code of the thumbnail pages" + cannotHold.arg("0001");
    // Of the characters below the space, XML 1.0 allows only tab, line feed and carriage return;
    // 0x1F is the last of the forbidden ones.
    QTest::newRow("control character in the title")
        << Change([](GalleryProject& p) { p.Title = QString("t") + QChar(0x1F); }) << sameRows
        << "The gallery title" + cannotHold.arg("001F");
    // Half of a surrogate pair stands for no character, so it has no valid form in UTF-8 either.
    QTest::newRow("lone surrogate in a link caption")
        << Change([](GalleryProject& p) { p.ImagePage.Links.Index.Label = QString(QChar(0xD800)); })
        << sameRows << "The caption of the Index link of the image pages" + cannotHold.arg("D800");
    // The watermark must be switched on, because otherwise its text is not part of the file.
    QTest::newRow("noncharacter in a thumbnail watermark") << Change([](GalleryProject& p) {
        p.ThumbModify.Watermark.Enabled = 1;
        p.ThumbModify.Watermark.Text = QString("w") + QChar(0xFFFF);
    }) << sameRows << "The watermark text of the thumbnails" + cannotHold.arg("FFFF");
    // The list counts from 0 and the message from 1: rows[1] is reported as image 2.
    QTest::newRow("control character in an image description")
        << sameProject
        << RowsChange([](QList<ImageEntry>& rows) { rows[1].Description = QString(QChar(0x0B)); })
        << "The description of image 2 \"b\"" + cannotHold.arg("000B");
    QTest::newRow("control character in a thumbnail description")
        << sameProject
        << RowsChange([](QList<ImageEntry>& rows) { rows[0].ThumbDescription = QString("x") + QChar(2); })
        << "The thumbnail description of image 1 \"a\"" + cannotHold.arg("0002");
    // The message gives only the number here, since the name that is otherwise quoted is itself
    // the bad value.
    QTest::newRow("control character in an image name")
        << sameProject << RowsChange([](QList<ImageEntry>& rows) { rows[1].Name = QString("b") + QChar(3); })
        << "The name of image 2" + cannotHold.arg("0003");
    QTest::newRow("control character in a source path")
        << sameProject << RowsChange([](QList<ImageEntry>& rows) {
               rows[0].SourcePath = QString("/p/") + QChar(0x7) + ".jpg";
           })
        << "The source path of image 1 \"a\"" + cannotHold.arg("0007");
}

// Both ways of writing must refuse for the same reason, so a caller can show it whichever one it
// uses.
void tst_ProjectWriter::unwritableValuesFailTheWrite() {
    QFETCH(Change, change);
    QFETCH(RowsChange, rowsChange);
    QFETCH(QString, reason);
    GalleryProject p = defaults();
    change(p);
    // Two rows are needed because the changes reach for rows[0] and rows[1], and so that the image
    // number in the reason can be told apart.
    QList<ImageEntry> rows{{"a", "key_a", "/p/a.jpg", {}, {}, {}, {}},
                           {"b", "key_b", "/p/b.jpg", {}, {}, {}, {}}};
    rowsChange(rows);
    QString refusal;
    QVERIFY(!ProjectFileBytes(p, rows, &refusal));
    QCOMPARE(refusal, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.qmp");
    // Without this the text left by the first call could satisfy the second comparison.
    refusal.clear();
    QVERIFY(!WriteProjectFile(path, p, rows, &refusal));
    QCOMPARE(refusal, reason);
    // The refusal has to come before anything is left on disk, so not even an empty file may be
    // there.
    QVERIFY(!QFile::exists(path));
}

// The project itself can be written, as the golden test shows, so the failure can only come from
// the missing folders.
void tst_ProjectWriter::missingFolderFails() {
    QTemporaryDir dir;
    QVERIFY(!WriteProjectFile(dir.filePath("no/such/folder/p.qmp"), defaults(), {}));
}

// Runs with QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_ProjectWriter)
#include "tst_projectwriter.moc"
