/*
 * Checks the project reader in three ways: complete projects written and read back, many small
 * documents that each vary one part, and broken or oversized input that must end in a message.
 * Most tests hand bytes or a file to the reader together with a fresh project, state and image
 * list, then look at the result and at what was filled in. The last test runs the command-line
 * tool under limits to show that special files do not block it and that nothing else is changed.
 * The image rows point at small files made in the temporary folder, because a row whose file is
 * missing makes the read fail.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectreader.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"
#include "project/settingsrules.h"
#include "hostileinput.h"
#include "testenv.h"

using Change = std::function<void(GalleryProject&)>;
Q_DECLARE_METATYPE(Change)

class tst_ProjectReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void readerCases_data();
    void readerCases();
    void missingFile();
    void utf16WithByteOrderMark();
    void badValueKeepsWhatWasRead();
    void fuzzedFilesEndWithAMessage();
    void openIsLinear_data();
    void openIsLinear();
    void hostileProjectFiles_data();
    void hostileProjectFiles();

private:
    QString makeImage(const QString& name);
    QTemporaryDir m_dir;
    // One image file shared by all rows that only need a source that exists; the %IMG% mark in
    // test documents becomes this path.
    QString m_image;
};

void tst_ProjectReader::initTestCase() {
    TestEnv::isolate();
    QVERIFY(m_dir.isValid());
    m_image = makeImage("a.jpg");
}

// Makes a small file and returns its full path; an existing file of that name is overwritten. It
// returns a value, so an error ends the program through qFatal and not through a QVERIFY.
QString tst_ProjectReader::makeImage(const QString& name) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("\xFF\xD8\xFF\xD9");
    return path;
}

// Setting the defaults fills a ProjectState as well; it is dropped here because the callers
// compare only the project.
static GalleryProject defaults() {
    GalleryProject p;
    ProjectState s;
    SetProjectDefaults(p, s);
    return p;
}

// Every stored setting away from its default (the slide show only where the
// layout stores it); what the file does not store keeps its default.
static GalleryProject everythingChanged(bool singleFrame) {
    // Starting from the defaults matters: whatever is not set below must equal what the reader
    // leaves in place for things it does not find.
    GalleryProject p = defaults();
    // The title is stored in an attribute, where an XML parser turns plain line breaks into
    // blanks. CR LF therefore returns only if the writer escapes it, just like the quotes, the
    // ampersand and the angle bracket.
    p.Title = "Title <&\"'\r\n é 日本";
    p.HeadCode = "<meta name=\"x\">\r\nhead";
    // The sequence ]]> ends a CDATA section, so a writer that copied the text unchanged into one
    // would produce a broken file.
    p.Info = "info ]]> é";
    FrameLayout& l = p.Layout;
    // Layout 0 is the single frame and 1 has the thumbnails on the left. The slide show is filled
    // in only for 0, because values set for the other layout would not be stored and the
    // comparison would fail.
    l.LayoutType = singleFrame ? 0 : 1;
    l.ThumbFrameName = "tf";
    l.ImageFrameName = "if";
    l.FrameSize = "40";
    l.FrameSizeInPercent = 1;
    l.FramesResizable = 1;
    l.FrameBorders = 1;
    if (singleFrame) {
        SlideShowSettings& s = p.SlideShow;
        s.Enabled = 1;
        s.BeginWith = 0;
        s.AfterImage = 2;
        s.StartOverWith = 2;
        s.AutoStartDelay = "12";
        s.Delay = "7";
    }
    p.ImageSubFolder = "pics";
    p.ThumbImageSubFolder = "small";
    // These braces fill the members by position. A member added or moved in one of the structures
    // shifts the values here, possibly without a compiler error.
    p.ImageCaptions = {1, "reg\r\n<b>", 2, 0, 1, "pop"};
    p.ThumbCaptions = {1, "t", 0, 2, 1, "tp ]]>"};
    p.ImageDescriptions = {"h", "f", 3, 2};
    p.ThumbDescriptions = {"th\r\n", "tf", 1, 1};

    ModifySettings& im = p.ImageModify;
    im.Resize.KeepAspectRatio = 0;
    im.Resize.SetWidth = 1;
    im.Resize.Width = "640";
    im.Resize.Height = "480";
    im.Resize.PhysicalResize = 0;
    im.Filters = {1, 1, -30, 1, 100, 1, 20, 1};
    // The colour has a non-zero top byte, so it returns unchanged only if all four bytes are
    // stored; the thumbnail watermark below covers a top byte of zero.
    im.Watermark = {1, "wm", "DejaVu Sans", 20, 400, -1, -1, 0x80123456, 30, 4, -1};
    im.Quality = 70;
    ModifySettings& tm = p.ThumbModify;
    tm.Resize.KeepAspectRatio = 1;
    tm.Resize.SetWidth = 1;
    tm.Resize.Width = "90";
    tm.Filters = {1, 1, 40, 1, 10, 1, 5, 1};
    tm.Watermark = {1, "small", "Mono", 8, 300, -1, 0, 0x00ABCDEF, 90, 0, 0};
    tm.Quality = 60;

    ThumbnailPageSettings& tp = p.ThumbnailPage;
    tp.FilePrefix = "tp_";
    tp.FileExtension = ".html";
    tp.Colors = {1, 0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F};
    tp.Backdrop = "bd.jpg";
    tp.HeadCode = "thead";
    tp.BodyHeader = "bh";
    tp.BodyFooter = "bf";
    tp.Table = {"3", "4", 3, "1", "5", "6", "tb.jpg", 1, 0x00FF00};
    tp.ThumbHeader = "th";
    tp.ThumbFooter = "tf";
    tp.Links.Placement = 3;
    tp.Links.DirectLinks = 1;
    tp.Links.MaxDirectLinks = "9";
    tp.Links.First = {"<<", "/g/first.gif", "/g/first_off.gif"};
    // Some graphics are left empty, to show that an empty entry comes back empty.
    tp.Links.Previous = {"<", "prev.gif", ""};
    tp.Links.Next = {">", "", "next_off.gif"};
    tp.Links.Last = {">>", "/g/last.gif", "/g/last_off.gif"};

    ImagePageSettings& ip = p.ImagePage;
    ip.FileExtension = ".php";
    ip.Colors = {1, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555};
    ip.Backdrop = "ibd.jpg";
    ip.HeadCode = "ihead";
    ip.BodyHeader = "ibh";
    ip.BodyFooter = "ibf";
    ip.ImageHeader = "iih";
    ip.ImageFooter = "iif";
    ip.Links.Placement = 1;
    ip.Links.First = {"f", "/i/f.gif", "/i/f0.gif"};
    ip.Links.Previous = {"p", "/i/p.gif", "/i/p0.gif"};
    ip.Links.Next = {"n", "/i/n.gif", "/i/n0.gif"};
    ip.Links.Last = {"l", "/i/l.gif", "/i/l0.gif"};
    ip.Links.Index = {"home", "/i/home.gif", ""};
    // The stored number the frame-size box derives from its text.
    ApplyFrameSizeRule(p);
    return p;
}

void tst_ProjectReader::roundTrip_data() {
    QTest::addColumn<bool>("singleFrame");
    QTest::newRow("single frame with slide show") << true;
    QTest::newRow("thumbnail frame left") << false;
}

// Writes a project with three images, reads it into objects that already hold other data, and
// compares everything. It runs once with a slide show and once with a two-frame layout.
void tst_ProjectReader::roundTrip() {
    QFETCH(bool, singleFrame);
    const GalleryProject original = everythingChanged(singleFrame);
    ImageList rows;
    // File names, image names and descriptions carry non-ASCII letters, line breaks and markup
    // characters, because each of them takes its own way through the writer and the reader.
    QVERIFY(AddImageEntry(rows, 0, makeImage("image é.jpg"), "img é", "line1\r\nline2", "t1\r\nt2").Added);
    QVERIFY(AddImageEntry(rows, 1, makeImage("日本.jpg"), "日本", "x ]]> y", "").Added);
    QVERIFY(AddImageEntry(rows, 2, m_image, "plain", "<&\"' é 日本", "]]>").Added);

    const QString path = m_dir.filePath(singleFrame ? "single.qmp" : "left.qmp");
    QVERIFY(WriteProjectFile(path, original, rows.entries()));

    GalleryProject read;
    // The old title and the left-over row below must be gone after reading. If the reader added to
    // the list without clearing it, the count would be 4 and not 3.
    read.Title = "previous";
    ProjectState state;
    ImageList readRows;
    QVERIFY(AddImageEntry(readRows, 0, m_image, "left over", {}, {}).Added);
    const ReadProjectResult result = ReadProjectFile(path, read, state, readRows);
    QVERIFY2(result.Ok, qPrintable(result.Message.Text));
    // The bytes show a difference readably; the comparison then covers every member.
    QCOMPARE(ProjectFileBytes(read, readRows.entries()), ProjectFileBytes(original, rows.entries()));
    // The byte comparison covers only what is written to the file; this one also covers members
    // that are not stored.
    QVERIFY(read == original);
    QCOMPARE(readRows.count(), 3);
    // The entries are compared field by field, so a failure names the field that was lost.
    for (int i = 0; i < 3; ++i) {
        const ImageEntry& a = readRows.at(i);
        const ImageEntry& b = rows.at(i);
        QCOMPARE(a.Name, b.Name);
        QCOMPARE(a.Key, b.Key);
        QCOMPARE(a.SourcePath, b.SourcePath);
        QCOMPARE(a.Description, b.Description);
        QCOMPARE(a.ThumbDescription, b.ThumbDescription);
        QCOMPARE(a.SizeKey, b.SizeKey);
    }
}

// The settings a reader case looks at, by name.
static QString probe(const GalleryProject& p, const ImageList& rows, const QString& name) {
    const auto n = [](int v) { return QString::number(v); };
    // The table is built anew on each call, but only the function asked for runs. Each one puts
    // several settings into a single text, so that a row of the case table can state its
    // expectation as one string.
    const std::map<QString, std::function<QString()>> probes{
        {"Title", [&] { return p.Title; }},
        {"Info", [&] { return p.Info; }},
        {"LayoutType", [&] { return n(p.Layout.LayoutType); }},
        {"ImageFrameName", [&] { return p.Layout.ImageFrameName; }},
        {"ThumbFrameName", [&] { return p.Layout.ThumbFrameName; }},
        {"FrameSize", [&] { return n(p.Layout.FrameSizeInPercent) + " " + p.Layout.FrameSize; }},
        {"Resizable", [&] { return n(p.Layout.FramesResizable); }},
        {"SlideShow",
         [&] {
             // The order is enabled, first slide, next slide, start over, automatic start, its
             // delay, and the delay between slides. The defaults read as 0 1 0 1 1 10 5.
             const SlideShowSettings& s = p.SlideShow;
             return QStringList{n(s.Enabled),   n(s.BeginWith),   n(s.AfterImage), n(s.StartOverWith),
                                n(s.AutoStart), s.AutoStartDelay, s.Delay}
                 .join(' ');
         }},
        {"ImagePage.Use", [&] { return n(p.ImagePage.Use); }},
        {"ImageSubFolder", [&] { return p.ImageSubFolder; }},
        {"ThumbImageSubFolder", [&] { return p.ThumbImageSubFolder; }},
        {"ImageCaptions",
         [&] {
             // Joined with a bar and not with a blank, since captions may contain blanks and may
             // be empty.
             const CaptionSettings& c = p.ImageCaptions;
             return QStringList{n(c.RegularEnabled), n(c.RegularPlacement), n(c.RegularAlignment),
                                c.RegularCaption,    n(c.PopupEnabled),     c.PopupCaption}
                 .join('|');
         }},
        {"ImageDescriptions",
         [&] {
             const DescriptionFrameSettings& d = p.ImageDescriptions;
             return QStringList{n(d.Placement), n(d.Alignment), d.Header, d.Footer}.join('|');
         }},
        {"ImageResize",
         [&] {
             const ResizeSettings& r = p.ImageModify.Resize;
             return QStringList{n(r.KeepSize), n(r.KeepAspectRatio), n(r.SetWidth), r.Width, r.Height}.join(
                 ' ');
         }},
        {"ThumbResize",
         [&] {
             const ResizeSettings& r = p.ThumbModify.Resize;
             return QStringList{n(r.KeepAspectRatio), n(r.SetWidth), r.Width, r.Height}.join(' ');
         }},
        {"ImageWatermark",
         [&] {
             const WatermarkSettings& w = p.ImageModify.Watermark;
             // The colour appears as a decimal number, so 0000ff is expected as 255.
             return QStringList{n(w.Enabled), w.Text, n(w.TextPlacement), n(int(w.FontColor))}.join(' ');
         }},
        {"ImageFilters",
         [&] {
             const FilterSettings& f = p.ImageModify.Filters;
             return QStringList{n(f.Grayscale), n(f.Noise), n(f.NoiseValue), n(p.ImageModify.Quality)}.join(
                 ' ');
         }},
        {"Table",
         [&] {
             const ThumbnailTableSettings& t = p.ThumbnailPage.Table;
             return QStringList{t.Rows, t.Columns, n(t.Alignment), t.Backdrop, n(t.UseBGColor)}.join(' ');
         }},
        {"ThumbLinks",
         [&] {
             const PageLinkSet& l = p.ThumbnailPage.Links;
             return QStringList{n(l.Placement), n(l.DirectLinks), l.MaxDirectLinks}.join(' ');
         }},
        {"ThumbFirstLink",
         [&] {
             const PageLink& l = p.ThumbnailPage.Links.First;
             return QStringList{l.Label, l.Graphic, l.DisabledGraphic}.join('|');
         }},
        {"ThumbNextLink",
         [&] {
             const PageLink& l = p.ThumbnailPage.Links.Next;
             return QStringList{l.Label, l.Graphic, l.DisabledGraphic}.join('|');
         }},
        {"ThumbColors",
         [&] {
             const PageColors& c = p.ThumbnailPage.Colors;
             // Colours are shown in hexadecimal without leading zeros: 00FF00 becomes ff00.
             return QStringList{n(c.Enabled), QString::number(c.BGColor, 16), QString::number(c.FGColor, 16)}
                 .join(' ');
         }},
        {"ThumbPageTexts",
         [&] {
             return QStringList{p.ThumbnailPage.Backdrop, p.ThumbnailPage.HeadCode,
                                p.ThumbnailPage.BodyHeader}
                 .join('|');
         }},
        {"Rows", [&] { return n(rows.count()); }},
        {"Row1",
         [&] {
             // Answers with a word instead of touching a row that is not there, so a lost row
             // shows up as a normal mismatch.
             if (rows.count() < 1)
                 return QString("none");
             const ImageEntry& e = rows.at(0);
             return QStringList{e.Name, e.SourcePath, e.Description, e.ThumbDescription}.join('|');
         }},
        {"Row2",
         [&] {
             if (rows.count() < 2)
                 return QString("none");
             const ImageEntry& e = rows.at(1);
             return QStringList{e.Name, e.Description, e.ThumbDescription}.join('|');
         }},
    };
    // A misspelt name returns a text that fits no expected value, so the case fails and shows the
    // name.
    const auto found = probes.find(name);
    return found == probes.end() ? "unknown probe " + name : found->second();
}

// The reason given whenever the input is not accepted as a project at all, be it empty, missing,
// not well-formed, or over a limit on nesting or attributes.
static const char* const invalidRoot = "The File does not contain a Gallery Project Description.";

// The part column names the piece of the standard document that the text replaces; DOC stands for
// the whole document. For every part but DOC an empty text removes the piece, whereas an empty
// text for DOC keeps the standard document.
void tst_ProjectReader::readerCases_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("failure"); // a reason, "value" for the bad-value box, "" for success
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expected");

    // For documents that must be read: the failure column stays empty, and the named probe must
    // give the expected text.
    const auto ok = [](const char* name, const char* part, const QString& text, const char* probeName,
                       const QString& expected) {
        QTest::newRow(name) << part << text << "" << probeName << expected;
    };
    // For documents that must be refused. There is nothing to probe, so only the message is
    // compared.
    const auto fails = [](const char* name, const char* part, const QString& text, const QString& failure) {
        QTest::newRow(name) << part << text << failure << ""
                            << "";
    };

    // readerCases recognises this row by its name, because an empty text alone means the standard
    // document. The same holds for the row named huge attribute, so neither can be renamed here
    // alone.
    fails("empty file", "DOC", "", invalidRoot);
    fails("not XML", "DOC", "just text", invalidRoot);
    // A file that breaks off is refused as a whole. This differs from a bad value in an intact
    // file, where everything read before the value is kept.
    fails("truncated", "DOC", "<GALLERYPROJECT><GALLERY TITLE=\"x\"><LAYOUT TYPE=\"sing", invalidRoot);
    fails("root in lower case", "DOC", "<galleryproject><GALLERY/></galleryproject>", invalidRoot);
    // Declaring entities is enough for a refusal, however small the result: here &b; would give no
    // more than 16 letters.
    fails("internal entity declaration", "DOC",
          "<!DOCTYPE GALLERYPROJECT [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
          "<GALLERYPROJECT><GALLERY TITLE=\"&b;\"/></GALLERYPROJECT>",
          invalidRoot);
    fails("external entity", "DOC",
          "<!DOCTYPE GALLERYPROJECT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
          "<GALLERYPROJECT><GALLERY TITLE=\"&x;\"/></GALLERYPROJECT>",
          invalidRoot);
    // Nothing declares the entity x, so the document is not well-formed.
    fails("undeclared entity", "DOC", "<GALLERYPROJECT><GALLERY TITLE=\"&x;\"/></GALLERYPROJECT>",
          invalidRoot);
    // None of the 100,000 elements is ever closed; the refusal must come without the nesting
    // exhausting the stack.
    fails("deep nesting", "DOC", "<GALLERYPROJECT>" + QString("<a>").repeated(100000), invalidRoot);
    // This one is well-formed, so the refusal is due to the depth alone. The next case nests 30
    // elements below the root and gets past that check, failing only because GALLERY is missing;
    // the limit therefore lies between the two.
    fails("deep but well-formed nesting", "DOC",
          "<GALLERYPROJECT>" + QString("<a>").repeated(1000) + QString("</a>").repeated(1000) +
              "</GALLERYPROJECT>",
          invalidRoot);
    fails("nesting no deeper than a project file could", "DOC",
          "<GALLERYPROJECT>" + QString("<a>").repeated(30) + QString("</a>").repeated(30) +
              "</GALLERYPROJECT>",
          "The File does not contain a Gallery Description.");
    fails("no GALLERY", "DOC", "<GALLERYPROJECT VERSION=\"3.0\"><META/></GALLERYPROJECT>",
          "The File does not contain a Gallery Description.");
    fails("no LAYOUT", "LAYOUT", "", "No Gallery Layout has been specified.");
    // A layout without a type counts as no layout, even when other attributes are present.
    fails("LAYOUT without TYPE", "LAYOUT", "<LAYOUT IMAGEFRAMENAME=\"x\"/>",
          "No Gallery Layout has been specified.");
    // Element names must match in case, unlike words in attribute values: a type of Thumbsleft is
    // accepted further down.
    fails("layout element in lower case", "LAYOUT", "<layout TYPE=\"singleframe\"/>",
          "No Gallery Layout has been specified.");
    // Indexes count from 1 up to the number of image rows. The standard document has two images,
    // so 0 and 3 lie just outside on either side.
    fails("THUMBNAIL INDEX 0", "THUMBS", "<THUMBNAILS><THUMBNAIL INDEX=\"0\"/></THUMBNAILS>",
          "Invalid Thumbnail Description Index.");
    fails("THUMBNAIL INDEX above the rows", "THUMBS", "<THUMBNAILS><THUMBNAIL INDEX=\"3\"/></THUMBNAILS>",
          "Invalid Thumbnail Description Index.");
    fails("no THUMBNAILPAGE", "TPAGE", "", "No Thumbnail Page Format specified.");
    fails("no ARRANGEMENT", "TPAGE", "<THUMBNAILPAGE><PAGELINKS/></THUMBNAILPAGE>", "ARRANGEMENT?");
    fails("thumbnail page without PAGELINKS", "TPAGE", "<THUMBNAILPAGE><ARRANGEMENT/></THUMBNAILPAGE>",
          "No Page Links specified.");
    fails("image page without PAGELINKS", "IPAGE", "<IMAGEPAGE/>", "No Page Links specified.");
    fails("AUTOSTARTDELAY of letters", "LAYOUT",
          "<LAYOUT TYPE=\"singleframe\"><SLIDESHOW AUTOSTARTDELAY=\"soon\"/></LAYOUT>", "value");
    fails("empty ROWS", "TPAGE", "<THUMBNAILPAGE><ARRANGEMENT ROWS=\"\"/><PAGELINKS/></THUMBNAILPAGE>",
          "value");
    // The row count is limited to 16 bits, and 40000 is above 32767. The sizes of images have more
    // room: a height of 70000 is accepted below.
    fails("ROWS beyond 16 bits", "TPAGE",
          "<THUMBNAILPAGE><ARRANGEMENT ROWS=\"40000\"/><PAGELINKS/></THUMBNAILPAGE>", "value");
    fails("COLOR not hexadecimal", "IMAGES",
          "<IMAGES><MODIFY><FILTER TYPE=\"watermark\"><FONT COLOR=\"white\"/></FILTER></MODIFY></IMAGES>",
          "value");
    fails("RESIZABLE not a number", "LAYOUT", "<LAYOUT TYPE=\"singleframe\" RESIZABLE=\"yes\"/>", "value");
    // This is a third kind of failure, with its own title and an ending that says loading was
    // cancelled.
    fails("image file missing", "IMAGES",
          "<IMAGES><IMAGE INDEX=\"1\" NAME=\"x\" SOURCE=\"file:///no/such.jpg\"/></IMAGES>", "File Error");

    // An empty text for DOC leaves the standard document as it is, with its two images.
    ok("valid minimal file", "DOC", "", "Rows", "2");
    ok("mixed-case layout word", "LAYOUT", "<LAYOUT TYPE=\"Thumbsleft\"/>", "LayoutType", "1");
    // An unknown word is not an error here; the layout stays at 0.
    ok("unknown layout word keeps the default", "LAYOUT", "<LAYOUT TYPE=\"spiral\"/>", "LayoutType", "0");
    ok("two-frame layout replaces a frame keyword", "LAYOUT", "<LAYOUT TYPE=\"THUMBSTOP\"/>",
       "ImageFrameName", "image_frame");
    ok("single frame without frame names", "LAYOUT", "<LAYOUT TYPE=\"singleframe\"/>", "ThumbFrameName",
       "thumb_frame");
    // The two frames must not share a name, so the thumbnail frame gives way and becomes
    // thumb_frame_2.
    ok("image frame named thumb_frame", "LAYOUT",
       "<LAYOUT TYPE=\"singleframe\" IMAGEFRAMENAME=\"thumb_frame\"/>", "ThumbFrameName", "thumb_frame_2");
    // The replacement of frame keywords happens with the layout type. The name in the file is read
    // after that and stands as written, so _top survives.
    ok("image frame name read after the layout rule", "LAYOUT",
       "<LAYOUT TYPE=\"thumbsleft\" IMAGEFRAMENAME=\"_top\"/>", "ImageFrameName", "_top");
    // The probe gives the percent flag first and then the size. 25% becomes 1 25, and a lone
    // percent sign sets the flag but leaves the size empty.
    ok("frame size 25%", "LAYOUT", "<LAYOUT TYPE=\"singleframe\" FRAMESIZE=\"25%\"/>", "FrameSize", "1 25");
    ok("frame size % alone", "LAYOUT", "<LAYOUT TYPE=\"singleframe\" FRAMESIZE=\"%\"/>", "FrameSize", "1 ");
    // Sizes are brought into range and not refused: 150% drops to 99%, and 0 pixels below rises to
    // 1.
    ok("frame size 150% is capped", "LAYOUT", "<LAYOUT TYPE=\"singleframe\" FRAMESIZE=\"150%\"/>",
       "FrameSize", "1 99");
    ok("frame size 0 in pixels", "LAYOUT", "<LAYOUT TYPE=\"singleframe\" FRAMESIZE=\"0\"/>", "FrameSize",
       "0 1");
    // The value 2 is a valid number but does not count as on, so this is not a test for any number
    // other than zero.
    ok("RESIZABLE 2 is off", "LAYOUT", "<LAYOUT TYPE=\"singleframe\" RESIZABLE=\"2\"/>", "Resizable", "0");
    // Missing attributes do not all fall back to the defaults: automatic start and both delays
    // become 0, where a project without a slide show has 1, 10 and 5.
    ok("bare slide show", "LAYOUT", "<LAYOUT TYPE=\"singleframe\"><SLIDESHOW/></LAYOUT>", "SlideShow",
       "1 1 0 1 0 0 0");
    // Numbers are tidied while reading: 007 becomes 7 and 2.5 becomes 2.
    ok("slide show words in any case", "LAYOUT",
       "<LAYOUT TYPE=\"SingleFrame\"><SLIDESHOW FIRSTSLIDE=\"FIRSTTHUMBPAGE\" NEXTSLIDE=\"thumbpage\" "
       "STARTOVER=\"Stop\" AUTOSTART=\"1\" AUTOSTARTDELAY=\"007\" DELAY=\"2.5\"/></LAYOUT>",
       "SlideShow", "1 0 1 2 1 7 2");
    // The element is skipped for a layout with two frames, so the settings keep their defaults and
    // the slide show stays off.
    ok("slide show of a two-frame layout is ignored", "LAYOUT",
       "<LAYOUT TYPE=\"thumbsleft\"><SLIDESHOW/></LAYOUT>", "SlideShow", "0 1 0 1 1 10 5");
    ok("no IMAGEPAGE switches the slide show off", "IPAGE", "", "SlideShow", "0 1 0 1 1 10 5");
    ok("no IMAGEPAGE switches wrapper pages off", "IPAGE", "", "ImagePage.Use", "0");
    // The presence of the element decides, not the value of USE.
    ok("IMAGEPAGE USE 0 still means wrapper pages", "IPAGE", "<IMAGEPAGE USE=\"0\"><PAGELINKS/></IMAGEPAGE>",
       "ImagePage.Use", "1");
    ok("absent IMAGES keeps the image folder", "IMAGES", "", "ImageSubFolder", "Images");
    ok("IMAGES without FOLDER", "IMAGES", "<IMAGES/>", "ImageSubFolder", "Images");
    ok("absent THUMBNAILS keeps the thumbnail folder", "THUMBS", "", "ThumbImageSubFolder", "Thumbs");
    // The prefix is removed in any case, and the single line feed in the description becomes CR
    // LF.
    ok("FILE:// prefix in any case", "IMAGES",
       "<IMAGES><IMAGE INDEX=\"1\" NAME=\"one\" "
       "SOURCE=\"FILE://%IMG%\"><DESCRIPTION>a\nb</DESCRIPTION></IMAGE>"
       "</IMAGES>",
       "Row1", "one|%IMG%|a\r\nb|");
    // The order in the file does not matter: the element with INDEX 1 becomes the first row
    // although it comes second.
    ok("rows follow INDEX order", "IMAGES",
       "<IMAGES><IMAGE INDEX=\"2\" NAME=\"second\" SOURCE=\"%IMG%\"/><IMAGE INDEX=\"1\" NAME=\"first\" "
       "SOURCE=\"%IMG%\"/></IMAGES>",
       "Row1", "first|%IMG%||");
    // A repeated name is no error; the second image becomes same_1.
    ok("a taken name gets a suffix", "IMAGES",
       "<IMAGES><IMAGE INDEX=\"1\" NAME=\"same\" SOURCE=\"%IMG%\"/><IMAGE INDEX=\"2\" NAME=\"same\" "
       "SOURCE=\"%IMG%\"/></IMAGES>",
       "Row2", "same_1||");
    // A thumbnail without an INDEX is passed over silently, whereas an INDEX out of range makes
    // the read fail.
    ok("thumbnail descriptions by INDEX", "THUMBS",
       "<THUMBNAILS><THUMBNAIL INDEX=\"2\"><DESCRIPTION><![CDATA[t\nu]]></DESCRIPTION></THUMBNAIL>"
       "<THUMBNAIL><DESCRIPTION>skipped</DESCRIPTION></THUMBNAIL></THUMBNAILS>",
       "Row2", "two||t\r\nu");
    // The second regular caption replaces the first in full: above is stored as 2 and center as 1.
    // The caption without a type is ignored, and the popup caption is kept apart from the regular
    // one.
    ok("captions: later overrides, above and below words", "IMAGES",
       "<IMAGES><CAPTION TYPE=\"Regular\" PLACE=\"below\" ALIGN=\"left\">first</CAPTION>"
       "<CAPTION TYPE=\"REGULAR\" PLACE=\"ABOVE\" ALIGN=\"Center\">x\ny</CAPTION><CAPTION>no type</CAPTION>"
       "<CAPTION TYPE=\"popup\"><![CDATA[p]]></CAPTION></IMAGES>",
       "ImageCaptions", "1|2|1|x\r\ny|1|p");
    // For captions bottom is stored as 3, and an unknown alignment ends up as 2.
    ok("caption PLACE bottom and unknown ALIGN", "IMAGES",
       "<IMAGES><CAPTION TYPE=\"regular\" PLACE=\"bottom\" ALIGN=\"middle\"/></IMAGES>", "ImageCaptions",
       "1|3|2||0|");
    // Description headers number their places differently from captions: here 3 stands for top,
    // while for a caption it stands for bottom.
    ok("description header words", "IMAGES",
       "<IMAGES><DESCRIPTIONHEADER PLACE=\"Top\" ALIGN=\"RIGHT\">h</DESCRIPTIONHEADER>"
       "<DESCRIPTIONFOOTER>f</DESCRIPTIONFOOTER></IMAGES>",
       "ImageDescriptions", "3|2|h|f");
    // Without SIZE the first flag, which keeps the original size, is on, and the stored width and
    // height stay at 400 and 300.
    ok("no SIZE keeps the image size", "IMAGES", "<IMAGES><MODIFY/></IMAGES>", "ImageResize",
       "1 1 0 400 300");
    // A width of 0 is raised to 1, and the height loses its leading zero. Giving WIDTH also
    // selects the width as the side that is set.
    ok("SIZE numbers with bounds", "IMAGES",
       "<IMAGES><MODIFY><SIZE KEEPASPECTRATIO=\"0\" WIDTH=\"0\" HEIGHT=\"070000\"/></MODIFY></IMAGES>",
       "ImageResize", "0 0 1 1 70000");
    // With only a height given, the width keeps its default of 60 and the choice falls on the
    // height.
    ok("thumbnail SIZE without WIDTH", "THUMBS",
       "<THUMBNAILS><MODIFY><SIZE KEEPASPECTRATIO=\"1\" HEIGHT=\"80\"/></MODIFY></THUMBNAILS>", "ThumbResize",
       "1 0 60 80");
    ok("watermark words and colour", "IMAGES",
       "<IMAGES><MODIFY><FILTER TYPE=\"WaterMark\" CAPTION=\"c\" AUTOPOSITION=\"TopRight\">"
       "<FONT COLOR=\"0000ff\"/></FILTER></MODIFY></IMAGES>",
       "ImageWatermark", "1 c 2 255");
    // The unknown type sepia and the filter without a type change nothing. Noise is switched on
    // with 7, quality becomes 33 and grayscale stays off.
    ok("filters are switched on, never off", "IMAGES",
       "<IMAGES><MODIFY><FILTER TYPE=\"noise\" VALUE=\"7\"/><FILTER TYPE=\"quality\" VALUE=\"33\"/>"
       "<FILTER TYPE=\"sepia\"/><FILTER/></MODIFY></IMAGES>",
       "ImageFilters", "0 1 7 33");
    // A negative row count becomes 0 and 2.5 columns become 2; neither is treated as a bad value.
    ok("table words, bounds and BACKDROP", "TPAGE",
       "<THUMBNAILPAGE><ARRANGEMENT ROWS=\"-3\" COLS=\"2.5\" ALIGN=\"FITTOPAGE\" BACKDROP=\"old.jpg\"/>"
       "<PAGELINKS/></THUMBNAILPAGE>",
       "Table", "0 2 0 old.jpg 0");
    // All is stored as direct links switched on with a maximum of 0, so in this setting 0 means no
    // limit.
    ok("DIRECT all", "TPAGE",
       "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS DIRECT=\"all\" PLACE=\"top\"/></THUMBNAILPAGE>", "ThumbLinks",
       "1 1 0");
    ok("DIRECT number", "TPAGE", "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS DIRECT=\"007\"/></THUMBNAILPAGE>",
       "ThumbLinks", "0 1 7");
    ok("no DIRECT, no PLACE", "TPAGE", "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS/></THUMBNAILPAGE>",
       "ThumbLinks", "0 0 0");
    // Both words together give 3, in either order and in any case.
    ok("PLACE top,Bottom", "TPAGE",
       "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS PLACE=\"top,Bottom\"/></THUMBNAILPAGE>", "ThumbLinks",
       "3 0 0");
    ok("PLACE bottom,top", "TPAGE",
       "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS PLACE=\"bottom,top\"/></THUMBNAILPAGE>", "ThumbLinks",
       "3 0 0");
    // An unknown word leaves the placement at 1, while a missing PLACE sets it to 0, as two rows
    // above show.
    ok("PLACE left changes nothing", "TPAGE",
       "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS PLACE=\"left\"/></THUMBNAILPAGE>", "ThumbLinks", "1 0 0");
    // IMAGE is the normal graphic and FIRSTIMAGE the one for the disabled link. The first loses
    // its prefix; the second has none and stays as it is.
    ok("link graphics lose FILE://", "TPAGE",
       "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS><FIRST CAPTION=\"go\" IMAGE=\"FILE:///x.gif\" "
       "FIRSTIMAGE=\"/y.gif\"/></PAGELINKS></THUMBNAILPAGE>",
       "ThumbFirstLink", "go|/x.gif|/y.gif");
    ok("missing NEXT link is empty", "TPAGE", "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS/></THUMBNAILPAGE>",
       "ThumbNextLink", "||");
    // Only the text colour is given. That switches colours on, and the background stays white from
    // the defaults.
    ok("one page colour switches colours on", "TPAGE",
       "<THUMBNAILPAGE TEXT=\"00FF00\"><ARRANGEMENT/><PAGELINKS/></THUMBNAILPAGE>", "ThumbColors",
       "1 ffffff ff00");
    ok("absent page texts are empty", "TPAGE", "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS/></THUMBNAILPAGE>",
       "ThumbPageTexts", "||");
    // Both kinds of line break end up as CR LF, and one that already has the CR does not get a
    // second.
    ok("INFO text gets CR LF", "LAYOUT", "<LAYOUT TYPE=\"singleframe\"/><INFO>a\r\nb\nc</INFO>", "Info",
       "a\r\nb\r\nc");
    ok("unknown elements and attributes are ignored", "LAYOUT",
       "<LAYOUT TYPE=\"singleframe\" COLOR=\"x\"><WHATEVER/></LAYOUT><EXTRA A=\"1\"/>", "LayoutType", "0");
    // A title of four million characters must arrive complete. The text is left empty because
    // readerCases puts the expected value into the standard document itself.
    ok("huge attribute", "DOC", QString(), "Title", QString(4'000'000, 'x'));
}

void tst_ProjectReader::readerCases() {
    QFETCH(QString, part);
    QFETCH(QString, text);
    QFETCH(QString, failure);
    QFETCH(QString, probe);
    QFETCH(QString, expected);

    // The pieces of a document that reads without error. A row replaces one of them, so a failure
    // can be traced to that piece.
    QMap<QString, QString> parts{
        {"LAYOUT", "<LAYOUT TYPE=\"singleframe\"/>"},
        {"IMAGES", "<IMAGES><IMAGE INDEX=\"1\" NAME=\"one\" SOURCE=\"file://%IMG%\"/>"
                   "<IMAGE INDEX=\"2\" NAME=\"two\" SOURCE=\"file://%IMG%\"/></IMAGES>"},
        {"THUMBS", ""},
        {"TPAGE", "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS PLACE=\"top\"/></THUMBNAILPAGE>"},
        {"IPAGE", "<IMAGEPAGE><PAGELINKS/></IMAGEPAGE>"},
    };
    // Used for all rows except the huge attribute, which takes its title from the expected column.
    QString title = "T";
    if (QByteArray(QTest::currentDataTag()) == "huge attribute")
        title = expected;
    QString document = "<GALLERYPROJECT VERSION=\"3.0\"><GALLERY TITLE=\"" + title +
                       "\">{LAYOUT}{IMAGES}{THUMBS}{TPAGE}{IPAGE}</GALLERY></GALLERYPROJECT>";
    // The order of these checks matters: an empty DOC text means the standard document, unless the
    // row is the one for the empty file.
    if (part == "DOC" && !text.isEmpty())
        document = text;
    else if (part == "DOC" && QByteArray(QTest::currentDataTag()) == "empty file")
        document.clear();
    else if (part != "DOC")
        parts[part] = text;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        document.replace('{' + it.key() + '}', it.value());
    // Has to come after the pieces are put in, because the pieces themselves contain this mark.
    // The expected text needs the same replacement.
    document.replace("%IMG%", m_image);
    expected.replace("%IMG%", m_image);

    GalleryProject project;
    ProjectState state;
    ImageList rows;
    const ReadProjectResult result = ReadProjectBytes(document.toUtf8(), "case.qmp", project, state, rows);
    if (failure.isEmpty()) {
        QVERIFY2(result.Ok, qPrintable(result.Message.Text));
        QVERIFY(result.Message.isEmpty());
        // The leading colons are needed: the column variable probe hides the function of that
        // name.
        QCOMPARE(::probe(project, rows, probe), expected);
    } else if (failure == "value") {
        // A bad value gives a box without title or icon. Its wording is not fixed here, only that
        // there is some.
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message.Title, QString());
        QCOMPARE(result.Message.Icon, MessageIcon::None);
        QVERIFY(!result.Message.Text.isEmpty());
    } else if (failure == "File Error") {
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message.Title, failure);
        // Only the end of the text is compared, since the beginning depends on the missing file.
        QVERIFY(result.Message.Text.endsWith("Loading Process cancelled."));
    } else {
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message.Title, QString("Invalid Project File"));
        QCOMPARE(result.Message.Icon, MessageIcon::Critical);
        QCOMPARE(result.Message.Text,
                 "\"case.qmp\" could not be loaded in whole because it is not a valid Quillomar "
                 "3.0 Project File.\r\rReason: " +
                     failure);
    }
}

// A file that is not there gives the same message as one that is not a project. A folder in its
// place is refused too.
void tst_ProjectReader::missingFile() {
    GalleryProject project;
    ProjectState state;
    ImageList rows;
    const QString path = m_dir.filePath("missing.qmp");
    const ReadProjectResult result = ReadProjectFile(path, project, state, rows);
    QVERIFY(!result.Ok);
    QCOMPARE(result.Message.Text,
             '"' + path +
                 "\" could not be loaded in whole because it is not a valid Quillomar 3.0 "
                 "Project File.\r\rReason: " +
                 invalidRoot);
    QVERIFY(!ReadProjectFile(m_dir.path(), project, state, rows).Ok);
}

void tst_ProjectReader::utf16WithByteOrderMark() {
    GalleryProject original = defaults();
    original.Title = "Grüße 日本";
    // The writer's own bytes are turned into text and encoded again as UTF-16 with a byte order
    // mark, so nothing but the encoding differs from a normal file.
    const QString text = QString::fromUtf8(*ProjectFileBytes(original, {}));
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);
    GalleryProject read;
    ProjectState state;
    ImageList rows;
    QVERIFY(ReadProjectBytes(bytes, "u16.qmp", read, state, rows).Ok);
    QCOMPARE(read.Title, original.Title);
}

// The reader works in document order and stops at the first bad value. Whatever came before stays
// in the project; whatever comes after keeps its default.
void tst_ProjectReader::badValueKeepsWhatWasRead() {
    const QByteArray document =
        "<GALLERYPROJECT><GALLERY TITLE=\"kept\"><LAYOUT TYPE=\"thumbsright\" FRAMESIZE=\"33\"/>"
        "<IMAGES FOLDER=\"mine\"><MODIFY><FILTER TYPE=\"fade\" VALUE=\"x\"/></MODIFY></IMAGES>"
        "<THUMBNAILS FOLDER=\"never\"/></GALLERY></GALLERYPROJECT>";
    GalleryProject project;
    ProjectState state;
    ImageList rows;
    QVERIFY(!ReadProjectBytes(document, "bad.qmp", project, state, rows).Ok);
    QCOMPARE(project.Title, QString("kept"));
    QCOMPARE(project.Layout.LayoutType, 2);
    QCOMPARE(project.Layout.FrameSize, QString("33"));
    QCOMPARE(project.ImageSubFolder, QString("mine"));
    // The filter is switched on before its value is parsed, so it is on although the value x was
    // refused.
    QCOMPARE(project.ImageModify.Filters.Fade, 1);
    // THUMBNAILS comes after the bad value, so its folder name must not have been read.
    QCOMPARE(project.ThumbImageSubFolder, QString("Thumbs"));
}

// Feeds damaged copies of a full project to the reader. Each one must either be read or give a
// message; a crash or a silent failure is an error.
void tst_ProjectReader::fuzzedFilesEndWithAMessage() {
    ImageList rows;
    QVERIFY(AddImageEntry(rows, 0, m_image, "a", "d\r\n", "t").Added);
    QVERIFY(AddImageEntry(rows, 1, m_image, "b", {}, "]]>").Added);
    const QByteArray golden = *ProjectFileBytes(everythingChanged(true), rows.entries());

    QList<QByteArray> corpus;
    // Cuts the file after every third byte, starting with the empty file, so that breaks fall
    // inside tags, attributes and texts alike.
    for (qsizetype length = 0; length < golden.size(); length += 3)
        corpus << golden.left(length);
    // A fixed seed gives the same damage on every run, so a failure can be repeated.
    QRandomGenerator random(20261219);
    for (int i = 0; i < 1500; ++i) {
        QByteArray flipped = golden;
        // Changes one, two or three bytes in turn: i = 0 gives one, i = 1 two, i = 2 three, and
        // then it starts over.
        for (int k = 0; k < 1 + i % 3; ++k)
            flipped[random.bounded(int(flipped.size()))] = char(random.bounded(256));
        corpus << flipped;
    }
    int read = 0;
    for (const QByteArray& bytes : corpus) {
        GalleryProject project;
        ProjectState state;
        ImageList readRows;
        const ReadProjectResult result = ReadProjectBytes(bytes, "fuzz.qmp", project, state, readRows);
        QVERIFY(result.Ok || !result.Message.isEmpty());
        read += result.Ok;
    }
    // The unchanged file and many harmless flips still read.
    QVERIFY(read > 0);
}

// A project whose GALLERY element carries extra attributes and whose IMAGES hold rows.
static QByteArray projectWith(const QByteArray& galleryAttributes, const QByteArray& images) {
    // Wraps the two arguments in the least that a project needs to be read. The GALLERY element
    // always has its own TITLE, so it carries one attribute more than the caller adds.
    return "<GALLERYPROJECT><GALLERY TITLE=\"t\"" + galleryAttributes + "><LAYOUT TYPE=\"singleframe\"/>" +
           images + "<THUMBNAILPAGE><ARRANGEMENT/><PAGELINKS/></THUMBNAILPAGE></GALLERY></GALLERYPROJECT>";
}

// The names a0, a1 and so on are all different, so the document stays well-formed and is refused
// for the number of attributes, not for a repeated one. Each begins with the blank that separates
// it from the one before.
static QByteArray attributes(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"x\"";
    return text;
}

// INDEX runs from 1 to count and every row asks for the same name, so the reader has to find a new
// suffix for each one after the first.
static QByteArray sameNameRows(int count, const QString& source) {
    QByteArray rows = "<IMAGES>";
    for (int i = 1; i <= count; ++i)
        rows += "<IMAGE INDEX=\"" + QByteArray::number(i) + "\" NAME=\"same\" SOURCE=\"file://" +
                source.toUtf8() + "\"/>";
    return rows + "</IMAGES>";
}

void tst_ProjectReader::openIsLinear_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("rows"); // -1: refused as no project
    QTest::addColumn<QString>("lastName");

    const QByteArray flood = projectWith(attributes(80000), {});
    // Makes sure that the input is really big: the attributes alone come to 868,890 bytes.
    QVERIFY(flood.size() > 860'000);
    QTest::newRow("80,000 attributes on one element") << flood << -1 << "";
    // With TITLE there are 66 attributes on the element, which is too many, while 64 on one
    // element are accepted below.
    QTest::newRow("65 attributes on one element") << projectWith(attributes(65), {}) << -1 << "";
    // The limit has to hold for the decoded text. In UTF-16 each of these characters takes two
    // bytes, so a count that looks for single-byte characters in the raw file could miss it.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("65 attributes in UTF-16")
        << QByteArray(utf16.encode(QString::fromUtf8(projectWith(attributes(65), {})))) << -1 << "";
    // The declaration contradicts the bytes, which are plain 8-bit text. The document must be
    // refused all the same.
    QTest::newRow("UTF-16 declared over 8-bit text")
        << "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + projectWith(attributes(65), {}) << -1 << "";
    // 64,000 attributes in all, yet no element has more than 64: the limit applies to one element,
    // not to the document. The unknown elements are ignored, which leaves no rows.
    QByteArray wide = "<IMAGES>";
    for (int i = 0; i < 1000; ++i)
        wide += "<X" + attributes(64) + "/>";
    QTest::newRow("64 attributes on each of 1,000 elements")
        << projectWith({}, wide + "</IMAGES>") << 0 << "";
    // The first row keeps the name and row n gets the suffix n - 1, so the last is same_19999.
    // Comparing each name with all earlier ones would take about 200 million comparisons.
    QTest::newRow("20,000 rows with the same name")
        << projectWith({}, sameNameRows(20000, m_image)) << 20000 << "same_19999";
}

// Every open is bounded by the size of the file: no attribute is checked against all
// others of its element, no name against every earlier row.
void tst_ProjectReader::openIsLinear() {
    QFETCH(QByteArray, document);
    QFETCH(int, rows);
    QFETCH(QString, lastName);
    GalleryProject project;
    ProjectState state;
    ImageList images;
    // Measures the processor time of this thread and not the time on the clock, so other work on
    // the machine does not decide the result.
    const qint64 start = TestEnv::threadCpuMs();
    const ReadProjectResult result = ReadProjectBytes(document, "big.qmp", project, state, images);
    const qint64 elapsed = TestEnv::threadCpuMs() - start;
    if (rows < 0) {
        QVERIFY(!result.Ok);
        // A refusal must be the ordinary message for something that is not a project.
        QCOMPARE(result.Message.Text, InvalidProjectFileMessage("big.qmp", invalidRoot).Text);
    } else {
        QVERIFY2(result.Ok, qPrintable(result.Message.Text));
        QCOMPARE(images.count(), rows);
        // With no rows there is no last one, and the index would be -1.
        if (rows > 0)
            QCOMPARE(images.at(rows - 1).Name, lastName);
    }
#ifdef __SANITIZE_ADDRESS__
    const qint64 limit = 5000; // the sanitizer slows every step several times
#else
    const qint64 limit = 1000;
#endif
    QVERIFY2(elapsed < limit, qPrintable(QString("%1 ms").arg(elapsed)));
}

void tst_ProjectReader::hostileProjectFiles_data() {
    QTest::addColumn<QString>("kind"); // how in.qmp is made
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Held as a QString because the first column has that type and the value starts the row.
    const QString fifo = "FIFO";
    QTest::newRow("project file is a FIFO")
        << fifo << QByteArray() << 1 << "Reason: The file is not a regular file.";
    QTest::newRow("project file is a device")
        << "device" << QByteArray() << 1 << "Reason: The file is not a regular file.";
    // The test makes this file one byte larger than MaxProjectFileSize, so it probes the limit at
    // its edge.
    QTest::newRow("project file larger than any project")
        << "sparse" << QByteArray() << 1 << "Reason: The file is too large.";
    QTest::newRow("80,000 attributes on one element")
        << "file" << projectWith(attributes(80000), {}) << 1 << QString("Reason: ") + invalidRoot;
    QTest::newRow("deep nesting") << "file"
                                  << "<GALLERYPROJECT>" + QByteArray("<a>").repeated(200000) << 1
                                  << QString("Reason: ") + invalidRoot;
    QTest::newRow("20,000 rows with the same name")
        << "file" << projectWith({}, sameNameRows(20000, m_image)) << 0 << "";
    // Opening a FIFO for reading waits until someone writes to it. The reader has to look at the
    // kind of file first, for image sources as well as for the project itself.
    QTest::newRow("image source is a FIFO")
        << "file" << projectWith({}, sameNameRows(1, "%FIFO%")) << 1
        << "The file is not a regular file.\n\nLoading Process cancelled.";
}

// The tool reads the project as the window does, under limits of time and memory;
// nothing beside the file it is told to write may change.
void tst_ProjectReader::hostileProjectFiles() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Holds everything the tool could touch by mistake: a photo, a FIFO and the input itself. The
    // output goes beside this folder, so the digest of the whole tree must stay the same.
    const QString sentinel = dir.filePath("sentinel");
    QVERIFY(QDir().mkpath(sentinel + "/photos"));
    QFile photo(sentinel + "/photos/keep.jpg");
    QVERIFY(photo.open(QIODevice::WriteOnly) && photo.write("\xFF\xD8\xFF\xD9") == 4);
    photo.close();
    const QString fifoPath = sentinel + "/pipe";
    // Made for every row, although only one project refers to it; the others leave it unused.
    QVERIFY(TestEnv::makeHostileInput(fifoPath, "FIFO"));
    const QString input = sentinel + "/in.qmp";
    // The path is known only now, so the mark in the table is replaced before the input file is
    // written.
    content.replace("%FIFO%", fifoPath.toUtf8());
    QVERIFY(TestEnv::makeHostileInput(input, kind, content, MaxProjectFileSize + 1));
    // Taken once the input is in place, so only the tool's run can change it.
    const QByteArray before = TestEnv::treeDigest(sentinel);

    TestEnv::RunLimits limits;
    limits.timeoutMs = 30000;
    limits.addressSpaceBytes = qint64(1) << 30;
#ifdef __SANITIZE_ADDRESS__
    const qint64 bound = 30000;
#else
    const qint64 bound = 10000; // the tool's start included, on a machine that may be busy
#endif
    const QString output = dir.filePath("out.qmp");
    const TestEnv::RunOutcome run =
        TestEnv::runLimited(TestEnv::qmtoolPath(), {"resave", input, output}, limits);
    QVERIFY2(run.exitedWith(exitCode), run.describe());
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.describe());
    // An output file exists exactly when the tool reports success, so a failed run must not leave
    // a partial file behind.
    QCOMPARE(QFileInfo::exists(output), exitCode == 0);
    QVERIFY2(run.elapsedMs < bound, run.describe());
    QCOMPARE(TestEnv::treeDigest(sentinel), before);
}

QTEST_GUILESS_MAIN(tst_ProjectReader)
#include "tst_projectreader.moc"
