/*
 * Tests how tags are replaced by gallery values: ExpandTemplateTags() for images, pages, links and
 * times, ExpandDescriptionTags() for descriptions. tagRun() builds a fresh copy of the common
 * gallery, with values chosen so that mixed-up fields give different text. Images and pages are
 * numbered from 1 in these calls, and -1 means that none is given, which leaves the tags that need
 * it as typed. The time zone is process-wide state: it is UTC at the start, and cleanup() puts it
 * back after each test.
 */
#include <QtTest>

#include <ctime>
#include <utime.h>

#include "builder/templatetags.h"
#include "helper_linkcheck.h"
#include "project/fileutils.h"
#include "testenv.h"
#include "timetextsmain.h"

namespace {

// The C library takes TZ into its own state on tzset(), so setting the variable alone might not
// change the zone used for local times. The setting holds for the whole process until the next
// call.
void useTimeZone(const char* zone) {
    qputenv("TZ", zone);
    tzset();
}

// Three images on two pages (one row of two), distinct values for image 2, labels
// and graphics on some links.
GalleryRun tagRun() {
    GalleryRun run = PageTest::sampleRun(3);
    run.Project.ThumbnailPage.Table.Rows = "1";
    run.Project.ThumbnailPage.Table.Columns = "2";
    // Needed after the table change, as the page count depends on it: three images at 1 x 2 cells
    // make two pages, with image 3 alone on the second.
    PageTest::refreshCounts(run);
    ImageInfo& info = run.ImageInfos[1];
    info.FileTime = QDateTime(QDate(2025, 7, 1), QTime(23, 45, 10), Qt::UTC);
    info.DisplayWidth = 401;
    info.DisplayHeight = 301;
    info.ThumbWidth = 121;
    info.ThumbHeight = 91;
    info.FileSizeText = "17KB";
    run.Images[1].Description = "Sunset over <QUILLOMAR_IMAGE_INDEX>";
    run.Images[1].ThumbDescription = "Small sunset";
    run.MaxImageWidth = 640;
    run.MaxImageHeight = 480;
    run.MaxThumbWidth = 160;
    run.MaxThumbHeight = 130;
    run.DirectThumbPageLinks = "DIRECT LINKS";
    PageLinkSet& image = run.Project.ImagePage.Links;
    image.Previous.Graphic = "/art/back.gif";
    // The disabled graphic has another extension than the normal one, so the expected name
    // _imagelink_previous_first.png proves which of the two was taken.
    image.Previous.DisabledGraphic = "/art/back_off.png";
    image.Next.Label = "";
    image.Next.Graphic = "/art/next.gif";
    image.Next.DisabledGraphic = "/art/next_off.gif";
    image.Index.Graphic = "/art/index.jpg";
    run.Project.ThumbnailPage.Links.Last.Graphic = "/art/last.gif";
    run.Project.ThumbnailPage.Links.Last.DisabledGraphic = "/art/last_off.gif";
    run.Project.ImageDescriptions.Header = "<P><QUILLOMAR_IMAGE_TITLE>:";
    run.Project.ImageDescriptions.Footer = "</P>";
    run.Project.ThumbDescriptions.Header = "[";
    run.Project.ThumbDescriptions.Footer = "]";
    return run;
}

// Builds the expected markup of a link graphic. The file is the gallery's own name for it under
// Images/, such as _imagelink_next.gif, which keeps just the extension of the project's path.
QString graphic(const QString& file) {
    return "<IMG SRC=\"Images/" + file + "\" BORDER=\"0\" ALIGN=\"MIDDLE\">";
}

} // namespace

class TestTemplateTags : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestEnv::isolate();
        useTimeZone("UTC");
    }
    // QtTest calls this after each test function and each data row, even a failed one, so a zone
    // set by timeTextsInOtherZones() does not leak into later tests.
    void cleanup() { useTimeZone("UTC"); }

    void tags_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("expected");

        // Adds two rows per tag. With image 2 and no page the value is expected; with page 1 and
        // no image the tag must come back as typed.
        const auto imageTag = [&](const char* tag, const QString& value) {
            QTest::addRow("%s with image", tag) << QString(tag) << 2 << -1 << value;
            QTest::addRow("%s without image", tag) << QString(tag) << -1 << 1 << QString(tag);
        };
        imageTag("<QUILLOMAR_IMAGE_INDEX>", "2");
        imageTag("<QUILLOMAR_IMAGE_TITLE>", "IMG 0002");
        imageTag("<QUILLOMAR_IMAGE_FILENAME>", "IMG_0002.jpg");
        imageTag("<QUILLOMAR_IMAGE_FILEDATE_SHORT>", "1 Jul 2025");
        imageTag("<QUILLOMAR_IMAGE_FILEDATE_LONG>", "Tuesday, 1 July 2025");
        imageTag("<QUILLOMAR_IMAGE_FILETIME_SHORT>", "23:45:10");
        imageTag("<QUILLOMAR_IMAGE_FILETIME_LONG>", "23:45:10 UTC");
        imageTag("<QUILLOMAR_IMAGE_FILESIZE>", "17KB");
        imageTag("<QUILLOMAR_IMAGE_WIDTH>", "401");
        imageTag("<QUILLOMAR_IMAGE_HEIGHT>", "301");
        imageTag("<QUILLOMAR_THUMB_WIDTH>", "121");
        imageTag("<QUILLOMAR_THUMB_HEIGHT>", "91");
        imageTag("<QUILLOMAR_IMAGE_WIDTH_MAX>", "640");
        imageTag("<QUILLOMAR_IMAGE_HEIGHT_MAX>", "480");
        imageTag("<QUILLOMAR_THUMB_WIDTH_MAX>", "160");
        imageTag("<QUILLOMAR_THUMB_HEIGHT_MAX>", "130");
        imageTag("<QUILLOMAR_PAGELINK_FIRSTIMAGE_TEXT>", "<A HREF=\"IMG_0001.htm\">FIRST</A>");
        imageTag("<QUILLOMAR_PAGELINK_FIRSTIMAGE_GRAPHIC>", "");
        imageTag("<QUILLOMAR_PAGELINK_PREVIMAGE_TEXT>", "<A HREF=\"IMG_0001.htm\">BACK</A>");
        imageTag("<QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>",
                 "<A HREF=\"IMG_0001.htm\">" + graphic("_imagelink_previous.gif") + "</A>");
        imageTag("<QUILLOMAR_PAGELINK_NEXTIMAGE_TEXT>", "");
        imageTag("<QUILLOMAR_PAGELINK_NEXTIMAGE_GRAPHIC>",
                 "<A HREF=\"IMG_0003.htm\">" + graphic("_imagelink_next.gif") + "</A>");
        imageTag("<QUILLOMAR_PAGELINK_LASTIMAGE_TEXT>", "<A HREF=\"IMG_0003.htm\">LAST</A>");
        imageTag("<QUILLOMAR_PAGELINK_LASTIMAGE_GRAPHIC>", "");
        // Image 2 lies on page (2 - 1) / 2 + 1 = 1, and the part after "#" is its anchor there.
        imageTag("<QUILLOMAR_PAGELINK_INDEX_TEXT>", "<A HREF=\"thumbpage_1.htm#IMG_0002\">INDEX</A>");
        imageTag("<QUILLOMAR_PAGELINK_INDEX_GRAPHIC>",
                 "<A HREF=\"thumbpage_1.htm#IMG_0002\">" + graphic("_imagelink_index.jpg") + "</A>");

        // The mirror of imageTag(): page 2 without an image gives the value, image 2 without a
        // page leaves the tag.
        const auto pageTag = [&](const char* tag, const QString& value) {
            QTest::addRow("%s with page", tag) << QString(tag) << -1 << 2 << value;
            QTest::addRow("%s without page", tag) << QString(tag) << 2 << -1 << QString(tag);
        };
        pageTag("<QUILLOMAR_THUMBPAGE_INDEX>", "2");
        pageTag("<QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>", "DIRECT LINKS");
        pageTag("<QUILLOMAR_PAGELINK_FIRSTTHUMBPAGE_TEXT>", "<A HREF=\"thumbpage_1.htm\">FIRST</A>");
        pageTag("<QUILLOMAR_PAGELINK_FIRSTTHUMBPAGE_GRAPHIC>", "");
        pageTag("<QUILLOMAR_PAGELINK_PREVTHUMBPAGE_TEXT>", "<A HREF=\"thumbpage_1.htm\">BACK</A>");
        pageTag("<QUILLOMAR_PAGELINK_PREVTHUMBPAGE_GRAPHIC>", "");
        // Page 2 is the last page, so Next and Last have no target: the opening tag is left out,
        // while the label and the closing </A> stay.
        pageTag("<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_TEXT>", "NEXT</A>");
        pageTag("<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_GRAPHIC>", "");
        pageTag("<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_TEXT>", "LAST</A>");
        pageTag("<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_GRAPHIC>", graphic("_thumblink_last_last.gif") + "</A>");

        const auto galleryTag = [&](const char* tag, const QString& value) {
            QTest::addRow("%s without context", tag) << QString(tag) << -1 << -1 << value;
            QTest::addRow("%s with image and page", tag) << QString(tag) << 2 << 2 << value;
        };
        galleryTag("<QUILLOMAR_IMAGE_COUNT>", "3");
        galleryTag("<QUILLOMAR_THUMBPAGE_COUNT>", "2");
        galleryTag("<QUILLOMAR_GALLERY_TITLE>", "Gallery1");
        galleryTag("<QUILLOMAR_GALLERY_CREATIONDATE_SHORT>", "14 Mar 2026");
        galleryTag("<QUILLOMAR_GALLERY_CREATIONDATE_LONG>", "Saturday, 14 March 2026");
        galleryTag("<QUILLOMAR_GALLERY_CREATIONTIME_SHORT>", "15:09:26");
        galleryTag("<QUILLOMAR_GALLERY_CREATIONTIME_LONG>", "15:09:26 UTC");

        QTest::newRow("any letter case") << "<quillomar_Image_Count>" << -1 << -1 << "3";
        QTest::newRow("every occurrence, text around kept")
            << "a <QUILLOMAR_IMAGE_INDEX> b <quillomar_image_index>." << 2 << -1 << "a 2 b 2.";
        QTest::newRow("misspelt tag stays") << "<QUILLOMAR_IMAGE_INDX> <QUILLOMAR_IMAGE_COUNT" << 2 << -1
                                            << "<QUILLOMAR_IMAGE_INDX> <QUILLOMAR_IMAGE_COUNT";
        QTest::newRow("description tags are not template tags")
            << "<QUILLOMAR_IMAGE_DESCRIPTION>" << 2 << -1 << "<QUILLOMAR_IMAGE_DESCRIPTION>";
    }
    void tags() {
        QFETCH(QString, text);
        QFETCH(int, image);
        QFETCH(int, page);
        QFETCH(QString, expected);
        bool ok = false;
        QCOMPARE(ExpandTemplateTags(tagRun(), text, image, page, &ok), expected);
        QVERIFY(ok);
    }

    // Image 1 has no previous image and image 3 no next one. The text form then gives the bare
    // label, and the graphic form takes DisabledGraphic with the suffix _first or _last; both keep
    // the closing </A>.
    void firstImageLinks() {
        const GalleryRun run = tagRun();
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_PREVIMAGE_TEXT>", 1, -1), QString("BACK</A>"));
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>", 1, -1),
                 graphic("_imagelink_previous_first.png") + "</A>");
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_NEXTIMAGE_GRAPHIC>", 3, -1),
                 graphic("_imagelink_next_last.gif") + "</A>");
    }

    void galleryOfOneImage() {
        GalleryRun run = tagRun();
        run.Images.resize(1);
        run.ImageInfos.resize(1);
        PageTest::refreshCounts(run);
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_INDEX_TEXT>", 1, -1),
                 QString("<A HREF=\"thumbpage_1.htm#IMG_0001\">INDEX</A>"));
        // With a single image no graphic is written, though tagRun() sets one for the index link;
        // the link around it remains.
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_INDEX_GRAPHIC>", 1, -1),
                 QString("<A HREF=\"thumbpage_1.htm#IMG_0001\"></A>"));
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>", 1, -1), QString("</A>"));
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_GRAPHIC>", -1, 1),
                 QString("</A>"));
    }

    // Values inserted early go through the later steps, not the earlier ones.
    void stepOrder() {
        GalleryRun run = tagRun();
        // The title turns every "_" into a blank, so a tag reaches the later steps
        // through the file name only.
        run.ImageInfos[1].FileName = "A<QUILLOMAR_GALLERY_TITLE><QUILLOMAR_IMAGE_INDEX>.jpg";
        // The gallery title is replaced after the file name goes in, so its tag is found there;
        // the image index had its turn before, so that tag stays.
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_IMAGE_FILENAME>", 2, -1),
                 QString("AGallery1<QUILLOMAR_IMAGE_INDEX>.jpg"));
        run.Images[1].Name = "A_<QUILLOMAR_GALLERY_TITLE>";
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_IMAGE_TITLE>", 2, -1),
                 QString("A <QUILLOMAR GALLERY TITLE>"));
        // The page count was handled before the title goes in, so its tag stays; the long creation
        // time comes later and is replaced.
        run.Project.Title = "T <QUILLOMAR_THUMBPAGE_COUNT> <QUILLOMAR_GALLERY_CREATIONTIME_LONG>x";
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_GALLERY_TITLE>", -1, -1),
                 QString("T <QUILLOMAR_THUMBPAGE_COUNT> 15:09:26 UTCx"));
        // Link labels go in after the page index step and before the direct links, so one tag of
        // this label survives and the other is replaced.
        run.Project.ImagePage.Links.First.Label =
            "<QUILLOMAR_THUMBPAGE_INDEX>|<QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>";
        QCOMPARE(ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_FIRSTIMAGE_TEXT>", 2, 2),
                 QString("<A HREF=\"IMG_0001.htm\"><QUILLOMAR_THUMBPAGE_INDEX>|DIRECT LINKS</A>"));
    }

    // A file time is shown in UTC, as the file system keeps it, and its long form
    // says so; the creation time is local and names the local zone of that day.
    void timeTextsInOtherZones_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("creationTime");
        // 23:45:10 UTC on 1 July is 08:45:10 on 2 July in Tokyo; the expected text keeps 1 July,
        // which a conversion to local time would not.
        QTest::newRow("Tokyo, a day ahead of the file's UTC date")
            << QByteArray("Asia/Tokyo") << "15:09:26 JST";
        QTest::newRow("New York, summer time on the creation day")
            << QByteArray("America/New_York") << "15:09:26 EDT";
    }
    void timeTextsInOtherZones() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, creationTime);
        // Has to come before the creation date below, which is built as local time and is to be
        // shown with the name of this zone.
        useTimeZone(zone.constData());
        QTemporaryDir folder;
        const QString path = folder.filePath("photo.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file must exist before utime() can set its times, and it is closed first so that no
        // later write changes them again.
        file.close();
        // 2025-07-01 23:45:10 UTC
        const utimbuf times{1751413510, 1751413510};
        QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);

        GalleryRun run = PageTest::sampleRun(1);
        // A failed read becomes an invalid date, so the test fails in the comparison below instead
        // of reading an empty optional.
        run.ImageInfos[0].FileTime = GetFileWriteTime(path).value_or(QDateTime());
        run.CreationDate = QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26));
        const QString text = "<QUILLOMAR_IMAGE_FILEDATE_SHORT>|<QUILLOMAR_IMAGE_FILEDATE_LONG>|"
                             "<QUILLOMAR_IMAGE_FILETIME_SHORT>|<QUILLOMAR_IMAGE_FILETIME_LONG>|"
                             "<QUILLOMAR_GALLERY_CREATIONDATE_SHORT>|<QUILLOMAR_GALLERY_CREATIONDATE_LONG>|"
                             "<QUILLOMAR_GALLERY_CREATIONTIME_SHORT>|<QUILLOMAR_GALLERY_CREATIONTIME_LONG>";
        // The file's four texts are the same in each zone; of the gallery's, only the long time
        // differs, by its zone name.
        QCOMPARE(ExpandTemplateTags(run, text, 1, -1),
                 "1 Jul 2025|Tuesday, 1 July 2025|23:45:10|23:45:10 UTC|"
                 "14 Mar 2026|Saturday, 14 March 2026|15:09:26|" +
                     creationTime);
    }

    void indexLinkWithoutTableCellsFails() {
        GalleryRun run = tagRun();
        // Without columns a page has no cells, so the page that the index link points to can't be
        // worked out.
        run.Project.ThumbnailPage.Table.Columns = "0";
        bool ok = true;
        ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_INDEX_TEXT>", 2, -1, &ok);
        QVERIFY(!ok);
        // Tags that need no page number still work, and the call sets ok back to true.
        ExpandTemplateTags(run, "<QUILLOMAR_PAGELINK_NEXTIMAGE_TEXT> <QUILLOMAR_IMAGE_TITLE>", 2, -1, &ok);
        QVERIFY(ok);
    }

    void descriptions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("expected");
        QTest::newRow("image description, its template tags replaced")
            << "(<QUILLOMAR_IMAGE_DESCRIPTION>)" << 2 << "(Sunset over 2)";
        QTest::newRow("image description full")
            << "<quillomar_image_description_full>" << 2 << "<P>IMG 0002:Sunset over 2</P>";
        QTest::newRow("thumb description") << "<QUILLOMAR_THUMB_DESCRIPTION>" << 2 << "Small sunset";
        QTest::newRow("thumb description full")
            << "<QUILLOMAR_THUMB_DESCRIPTION_FULL>" << 2 << "[Small sunset]";
        QTest::newRow("empty description full is header and footer")
            << "<QUILLOMAR_IMAGE_DESCRIPTION_FULL>" << 1 << "<P>IMG 0001:</P>";
        QTest::newRow("both kinds") << "<QUILLOMAR_THUMB_DESCRIPTION>/<QUILLOMAR_IMAGE_DESCRIPTION>" << 2
                                    << "Small sunset/Sunset over 2";
        // Template tags are replaced inside an inserted description but not in the text passed in;
        // that is left to ExpandTemplateTags().
        QTest::newRow("template tags untouched")
            << "<QUILLOMAR_IMAGE_INDEX>" << 2 << "<QUILLOMAR_IMAGE_INDEX>";
        QTest::newRow("no image given")
            << "<QUILLOMAR_IMAGE_DESCRIPTION>" << -1 << "<QUILLOMAR_IMAGE_DESCRIPTION>";
    }
    void descriptions() {
        QFETCH(QString, text);
        QFETCH(int, image);
        QFETCH(QString, expected);
        QCOMPARE(ExpandDescriptionTags(tagRun(), text, image, -1), expected);
    }

    void descriptionTagsInAPage() {
        GalleryRun run = tagRun();
        // The page is handed on to the inserted description: with page 2 its tag becomes 2,
        // without a page it stays.
        run.Images[1].ThumbDescription = "on page <QUILLOMAR_THUMBPAGE_INDEX>";
        QCOMPARE(ExpandDescriptionTags(run, "<QUILLOMAR_THUMB_DESCRIPTION>", 2, 2), QString("on page 2"));
        QCOMPARE(ExpandDescriptionTags(run, "<QUILLOMAR_THUMB_DESCRIPTION>", 2, -1),
                 QString("on page <QUILLOMAR_THUMBPAGE_INDEX>"));
    }
};

QM_TIME_TEXTS_MAIN(TestTemplateTags, QCoreApplication, nullptr)
#include "tst_templatetags.moc"
