/*
 * Checks the gallery's index page, first as text and then as the stage that writes or uploads it.
 * The text tests start from a sample run, change a few settings and compare whole pages or single
 * lines picked by position; the positions rely on a fixed ten-line head in front of the frames.
 * The stage tests use temporary folders and a recording context to check the file on disk, the
 * messages, the cancel checks and the returned outcome.
 */
#include <QtTest>

#include "builder/indexpage.h"
#include "builder/pagestages.h"
#include "helper_linkcheck.h"
#include "testenv.h"

namespace {

// Ten lines, so the frameset is at index 10, the first frame at 11 and the second at 12; the title
// is at index 3. The empty line between the two comments is where the user's head code goes, so
// head code of several lines moves everything after it.
const QStringList headLines = {
    "<HTML>",
    "",
    "<HEAD>",
    "<TITLE>Gallery1</TITLE>",
    "<META NAME=\"GENERATOR\" CONTENT=\"Quillomar Image Gallery Creator 3.0\">",
    "<!-- BEGIN USER DEFINED HEAD CODE -->",
    "",
    "<!-- END USER DEFINED HEAD CODE -->",
    "</HEAD>",
    "",
};

// Pages use CRLF line ends, also after the last line.
QString joined(const QStringList& lines) {
    return lines.join("\r\n") + "\r\n";
}

} // namespace

class TestIndexPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void singleFrame() {
        GalleryRun run = PageTest::sampleRun(3);
        QCOMPARE(IndexPageText(run),
                 joined(headLines + QStringList{
                                        "<FRAMESET ROWS=\"100%,*\" BORDER=\"0\">",
                                        "<FRAME NAME=\"thumb_frame\" SRC=\"thumbpage_1.htm\" "
                                        "NORESIZE FRAMEBORDER=\"0\">",
                                        "</FRAMESET>",
                                        "</HTML>",
                                    }));
        // Ten head lines and four more; the line end after </HTML> does not count as a further
        // line.
        QCOMPARE(PageTest::pageLines(IndexPageText(run)).size(), 14);

        // The single frame ignores the frame settings.
        run.Project.Layout.FramesResizable = 1;
        // These settings do change the output with two frames, see twoFrames.
        run.Project.Layout.FrameBorders = 1;
        run.Project.Layout.FrameSizeInPercent = 1;
        run.Project.ThumbFrameSize = 77;
        QCOMPARE(PageTest::pageLines(IndexPageText(run))[11],
                 QString("<FRAME NAME=\"thumb_frame\" SRC=\"thumbpage_1.htm\" NORESIZE FRAMEBORDER=\"0\">"));
    }

    // BeginWith decides what the single frame opens with: 1 is the first image's wrapper page, 0
    // the first thumbnail page.
    void slideShowBeginsWithFirstImage() {
        GalleryRun run = PageTest::sampleRun(3);
        run.Project.SlideShow.Enabled = 1;
        run.Project.SlideShow.BeginWith = 1;
        QCOMPARE(PageTest::pageLines(IndexPageText(run))[11],
                 QString("<FRAME NAME=\"thumb_frame\" SRC=\"IMG_0001.htm\" NORESIZE FRAMEBORDER=\"0\">"));
        run.Project.SlideShow.BeginWith = 0;
        QCOMPARE(PageTest::pageLines(IndexPageText(run))[11],
                 QString("<FRAME NAME=\"thumb_frame\" SRC=\"thumbpage_1.htm\" NORESIZE FRAMEBORDER=\"0\">"));
    }

    // Layouts 1 to 4 put the thumbnail frame left, right, top and bottom. Priority says whose size
    // is given, 0 for the thumbnail frame and 1 for the image frame; the other frame gets the
    // star.
    void twoFrames_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<bool>("resizableAndBorders");
        QTest::addColumn<QStringList>("frameset");
        const QString thumb = "<FRAME NAME=\"thumb_frame\" SRC=\"thumbpage_1.htm\" %1>";
        const QString image = "<FRAME NAME=\"image_frame\" SRC=\"IMG_0001.htm\" %1>";
        // The spaces count, since whole pages are compared. Each switched-off setting adds its own
        // attribute; with both on, a single space stays before the closing bracket.
        const QString off = " NORESIZE  FRAMEBORDER=\"0\" ";
        QTest::newRow("left, 150 pixels, all off")
            << 1 << 0 << 150 << false << false
            << QStringList{"<FRAMESET COLS=\"150,*\" BORDER=\"0\" >", thumb.arg(off), image.arg(off),
                           "</FRAMESET>"};
        QTest::newRow("left, resizable with borders")
            << 1 << 0 << 150 << false << true
            << QStringList{"<FRAMESET COLS=\"150,*\">", thumb.arg(""), image.arg(""), "</FRAMESET>"};
        // At the bottom the thumbnail frame comes second, so the image frame and its 30% lead.
        QTest::newRow("bottom, image frame 30 percent")
            << 4 << 1 << 30 << true << false
            << QStringList{"<FRAMESET ROWS=\"30%,*\" BORDER=\"0\" >", image.arg(off), thumb.arg(off),
                           "</FRAMESET>"};
        // The image frame is second on the left layout, so its size follows the star. The next row
        // has the same setting with the frames swapped, and the size moves to the front.
        QTest::newRow("left, image frame 400")
            << 1 << 1 << 400 << false << true
            << QStringList{"<FRAMESET COLS=\"*,400\">", thumb.arg(""), image.arg(""), "</FRAMESET>"};
        QTest::newRow("right, image frame 400")
            << 2 << 1 << 400 << false << true
            << QStringList{"<FRAMESET COLS=\"400,*\">", image.arg(""), thumb.arg(""), "</FRAMESET>"};
        QTest::newRow("top, thumb frame 25 percent")
            << 3 << 0 << 25 << true << true
            << QStringList{"<FRAMESET ROWS=\"25%,*\">", thumb.arg(""), image.arg(""), "</FRAMESET>"};
        // A negative size goes into the page as it is, neither corrected nor refused.
        QTest::newRow("negative size")
            << 3 << 0 << -5 << false << true
            << QStringList{"<FRAMESET ROWS=\"-5,*\">", thumb.arg(""), image.arg(""), "</FRAMESET>"};
    }
    void twoFrames() {
        QFETCH(int, layout);
        QFETCH(int, priority);
        QFETCH(int, size);
        QFETCH(bool, percent);
        QFETCH(bool, resizableAndBorders);
        QFETCH(QStringList, frameset);
        GalleryRun run = PageTest::sampleRun(3);
        // A reference, so the changes below reach the run itself.
        FrameLayout& frames = run.Project.Layout;
        frames.LayoutType = layout;
        frames.ImageFrameName = "image_frame";
        frames.FrameSizingPriority = priority;
        frames.FrameSizeInPercent = percent ? 1 : 0;
        frames.FramesResizable = resizableAndBorders ? 1 : 0;
        frames.FrameBorders = resizableAndBorders ? 1 : 0;
        (priority == 0 ? run.Project.ThumbFrameSize : run.Project.ImageFrameSize) = size;
        (priority == 0 ? run.Project.ImageFrameSize : run.Project.ThumbFrameSize) = 999;
        // The size without priority was set to 999, a value no row expects, so reading the wrong
        // one of the two fails.
        QCOMPARE(IndexPageText(run), joined(headLines + frameset + QStringList{"</HTML>"}));
    }

    // The source depends first on whether wrapper pages are used. Only without them does the mode
    // matter: a preview shows the user's own file, the other modes the picture in the gallery's
    // image folder.
    void imageFrameSource_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("use");
        QTest::addColumn<QString>("source");
        QTest::newRow("wrapper pages") << int(GalleryMode::Create) << 1 << "IMG_0001.htm";
        QTest::newRow("wrapper pages in a preview") << int(GalleryMode::Preview) << 1 << "IMG_0001.htm";
        QTest::newRow("create, no wrapper pages") << int(GalleryMode::Create) << 0 << "Images/IMG_0001.jpg";
        QTest::newRow("publish, no wrapper pages") << int(GalleryMode::Publish) << 0 << "Images/IMG_0001.jpg";
        QTest::newRow("preview, no wrapper pages")
            << int(GalleryMode::Preview) << 0 << "file:///photos/IMG_0001.jpg";
    }
    void imageFrameSource() {
        QFETCH(int, mode);
        QFETCH(int, use);
        QFETCH(QString, source);
        GalleryRun run = PageTest::sampleRun(3, GalleryMode(mode));
        run.ImagesURLFolder = "Images/";
        // Layout 3 puts the thumbnail frame first, so the image frame is at index 12 below.
        run.Project.Layout.LayoutType = 3;
        run.Project.Layout.ImageFrameName = "image_frame";
        run.Project.Layout.FramesResizable = 1;
        run.Project.Layout.FrameBorders = 1;
        run.Project.ImagePage.Use = use;
        QCOMPARE(PageTest::pageLines(IndexPageText(run))[12],
                 "<FRAME NAME=\"image_frame\" SRC=\"" + source + "\" >");
    }

    // Names holding "#", "?" or "%" reach the frames percent-encoded; the title and
    // the frame names stay as typed.
    void urlCharactersInFrameSources_data() {
        // The line column picks the frame to compare, 11 for the first and 12 for the second.
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("use");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("frame");
        // # becomes %23, ? becomes %3F and % becomes %25. Left raw, # would start a fragment, ? a
        // query, and % would be read as an escape.
        QTest::newRow("single frame, first thumbnail page")
            << 0 << int(GalleryMode::Create) << 1 << 11
            << "<FRAME NAME=\"t#?%\" SRC=\"p%23%3F%25_1.htm\" NORESIZE FRAMEBORDER=\"0\">";
        QTest::newRow("two frames, thumbnail page")
            << 3 << int(GalleryMode::Create) << 1 << 11 << "<FRAME NAME=\"t#?%\" SRC=\"p%23%3F%25_1.htm\" >";
        // The file extension is part of the address and is encoded along with the name.
        QTest::newRow("two frames, wrapper page")
            << 3 << int(GalleryMode::Create) << 1 << 12 << "<FRAME NAME=\"i#?%\" SRC=\"a%231%3F%25.h%23m\" >";
        // Folder and file name are both encoded, but the slash between them stays a separator.
        QTest::newRow("two frames, gallery image")
            << 3 << int(GalleryMode::Create) << 0 << 12
            << "<FRAME NAME=\"i#?%\" SRC=\"Im%23ages/a%231%3F%25.jpg\" >";
        // In a file URL the scheme and the slashes of the path stay as they are; only the
        // characters inside the path's parts are escaped.
        QTest::newRow("two frames, preview source")
            << 3 << int(GalleryMode::Preview) << 0 << 12
            << "<FRAME NAME=\"i#?%\" SRC=\"file:///my%23photos%3F/a%231%3F%25.jpg\" >";
    }
    void urlCharactersInFrameSources() {
        QFETCH(int, layout);
        QFETCH(int, mode);
        QFETCH(int, use);
        QFETCH(int, line);
        QFETCH(QString, frame);
        GalleryRun run = PageTest::sampleRun(1, GalleryMode(mode));
        run.Project.Title = "G#?%";
        run.ImagesURLFolder = "Im#ages/";
        run.Images[0].Name = "a#1?%";
        // Name, source path and file name are set separately because each feeds a different
        // address: wrapper page, preview source and gallery picture.
        run.Images[0].SourcePath = "/my#photos?/a#1?%.jpg";
        run.ImageInfos[0].FileName = "a#1?%.jpg";
        run.Project.ImagePage.FileExtension = ".h#m";
        run.Project.ImagePage.Use = use;
        run.Project.ThumbnailPage.FilePrefix = "p#?%_";
        run.Project.Layout.LayoutType = layout;
        run.Project.Layout.ThumbFrameName = "t#?%";
        run.Project.Layout.ImageFrameName = "i#?%";
        run.Project.Layout.FramesResizable = 1;
        run.Project.Layout.FrameBorders = 1;
        const QStringList lines = PageTest::pageLines(IndexPageText(run));
        // The title is page text and not an address, so nothing in it is escaped.
        QCOMPARE(lines[3], QString("<TITLE>G#?%</TITLE>"));
        QCOMPARE(lines[line], frame);
    }

    void slideShowBeginsWithAnEncodedWrapperPage() {
        GalleryRun run = PageTest::sampleRun(2);
        run.Images[0].Name = "50% off";
        run.Project.SlideShow.Enabled = 1;
        run.Project.SlideShow.BeginWith = 1;
        // Only the percent sign is escaped; the space stays a space.
        QCOMPARE(PageTest::pageLines(IndexPageText(run))[11],
                 QString("<FRAME NAME=\"thumb_frame\" SRC=\"50%25 off.htm\" NORESIZE FRAMEBORDER=\"0\">"));
    }

    void previewTakesBackslashesAsSlashes() {
        GalleryRun run = PageTest::sampleRun(1, GalleryMode::Preview);
        run.Images[0].SourcePath = "C:\\Photos\\IMG_0001.jpg";
        run.Project.Layout.LayoutType = 3;
        run.Project.ImagePage.Use = 0;
        // The path begins with a drive letter instead of a slash, so just two slashes follow the
        // scheme here, against three for /photos.
        QVERIFY(IndexPageText(run).contains("SRC=\"file://C:/Photos/IMG_0001.jpg\""));
    }

    void noLayoutSelected() {
        GalleryRun run = PageTest::sampleRun(3);
        run.Project.Layout.LayoutType = 5;
        // An unknown layout gives a page with no frameset at all: ten head lines and the closing
        // tag, 11 in all.
        QCOMPARE(IndexPageText(run), joined(headLines + QStringList{"</HTML>"}));
        QCOMPARE(PageTest::pageLines(IndexPageText(run)).size(), 11);
    }

    void headCodeAndTitle() {
        GalleryRun run = PageTest::sampleRun(3);
        // The title contains the very placeholder that the head code uses, to show that inserted
        // text is not searched for placeholders again.
        run.Project.Title = "Tom & Jerry <QUILLOMAR_GALLERY_TITLE>";
        run.Project.HeadCode =
            "<!-- <QUILLOMAR_GALLERY_TITLE> -->\r\n<QUILLOMAR_IMAGE_TITLE>\r\n<QUILLOMAR_IMAGE_COUNT>";
        const QStringList lines = PageTest::pageLines(IndexPageText(run));
        QCOMPARE(lines[3], QString("<TITLE>Tom & Jerry <QUILLOMAR_GALLERY_TITLE></TITLE>"));
        // Five lines from index 5: the opening comment, three lines of head code and the closing
        // comment. The title and the image count are filled in; the image title stays as typed,
        // since this page belongs to no single image.
        QCOMPARE(lines.mid(5, 5),
                 (QStringList{"<!-- BEGIN USER DEFINED HEAD CODE -->",
                              "<!-- Tom & Jerry <QUILLOMAR_GALLERY_TITLE> -->", "<QUILLOMAR_IMAGE_TITLE>",
                              "3", "<!-- END USER DEFINED HEAD CODE -->"}));
    }

    void stageWritesTheIndexFile() {
        QTemporaryDir folder;
        GalleryRun run = PageTest::sampleRun(3);
        run.TargetFolder = folder.path() + "/";
        run.IndexFileName = "start.html";
        // The index page replaces an existing file even with overwriting off.
        run.Overwrite = false;
        {
            // The block closes the old file before the stage opens the same path.
            QFile old(run.TargetFolder + "start.html");
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(
                "an index page of an earlier run, longer than the new one will be ........................"
                "..........................................................................................");
        }
        PageTest::RecordingContext context;
        QCOMPARE(WriteIndexPageStage(run, context), StageOutcome::Continue);
        // The old file is meant to be longer than the new page, so comparing the whole file would
        // also show an old ending left behind.
        QCOMPARE(PageTest::readFile(run.TargetFolder + "start.html"), IndexPageText(run));
        QCOMPARE(context.statusTexts, QStringList{"Creating Gallery Index File..."});
        QCOMPARE(context.progressSink.text2, QStringList{"Creating Gallery Index File..."});
        // One cancel check for the one file.
        QCOMPARE(context.checks, 1);
        // The index page does not move the progress bar.
        QCOMPARE(context.progressSink.progress, 0);
        QVERIFY(context.messageLog.shown.isEmpty());
    }

    void stageWithoutHtmlFilesEndsTheRun() {
        QTemporaryDir folder;
        GalleryRun run = PageTest::sampleRun(3);
        run.TargetFolder = folder.path() + "/";
        run.CreateHTMLFiles = false;
        PageTest::RecordingContext context;
        // Success, not Continue: with no pages to write there is nothing left for the later page
        // stages to do.
        QCOMPARE(WriteIndexPageStage(run, context), StageOutcome::Success);
        QVERIFY(QDir(folder.path()).isEmpty());
        QCOMPARE(context.checks, 0);
    }

    void cancelWritesNothing() {
        QTemporaryDir folder;
        GalleryRun run = PageTest::sampleRun(3);
        run.TargetFolder = folder.path() + "/";
        PageTest::RecordingContext context;
        // Cancels at the first check. The empty folder below proves that the check comes before
        // the file is created.
        context.cancelAtCheck = 1;
        QCOMPARE(WriteIndexPageStage(run, context), StageOutcome::Cancel);
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void unwritableFolderFails() {
        GalleryRun run = PageTest::sampleRun(3);
        run.TargetFolder = "/nonexistent-quillomar-folder/";
        PageTest::RecordingContext context;
        QCOMPARE(WriteIndexPageStage(run, context), StageOutcome::Failure);
        QCOMPARE(context.messageLog.shown.size(), 1);
        QCOMPARE(context.messageLog.shown[0].title, QString("Failure"));
        // Only the start of the text and the presence of an error number are compared, so the
        // wording of the system's own error is left open.
        QVERIFY(context.messageLog.shown[0].text.startsWith(
            "An Error has occurred during Creation of this Gallery:\r\r"));
        QVERIFY(context.messageLog.shown[0].text.contains("\r\rError #"));
        QCOMPARE(context.messageLog.shown[0].icon, MessageIcon::Critical);
    }

    // The index name has to be a plain file name. Separators would lead to another folder, and
    // control characters make names that do not mean what they show.
    void escapingNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../index.htm";
        QTest::newRow("sub-folder") << "sub/index.htm";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("line break") << "index\n.htm";
        // The NUL is added as a QChar, because a string literal converted to QString would end
        // there.
        QTest::newRow("NUL") << QString("index") + QChar(0) + ".htm";
    }
    void escapingNamesAreRefused() {
        QFETCH(QString, name);
        QTemporaryDir parent;
        // The gallery is one level down, so a file written through "../" would land in parent,
        // where the test can see it.
        QDir(parent.path()).mkdir("gallery");
        GalleryRun run = PageTest::sampleRun(3);
        run.TargetFolder = parent.path() + "/gallery/";
        run.IndexFileName = name;
        PageTest::RecordingContext context;
        QCOMPARE(WriteIndexPageStage(run, context), StageOutcome::Failure);
        QCOMPARE(context.messageLog.shown.size(), 1);
        QCOMPARE(context.messageLog.shown[0].title, QString("File Error"));
        // Nothing may appear beside the gallery folder, and the next check says the same for its
        // inside.
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"gallery"});
        QVERIFY(QDir(run.TargetFolder).isEmpty());
    }

    void publishUploadsAndRemovesTheLocalCopy() {
        QTemporaryDir staging;
        QTemporaryDir server;
        GalleryRun run = PageTest::sampleRun(3, GalleryMode::Publish);
        run.TargetFolder = staging.path() + "/";
        run.RemoteFolder = "www/";
        // The name on the server differs from the local index.htm, so mixing up the two shows.
        run.RemoteIndexFileName = "default.htm";
        PageTest::RecordingContext context;
        // Uploads are carried out as copies into this folder, which plays the server.
        context.remoteRoot = server.path();
        QCOMPARE(WriteIndexPageStage(run, context), StageOutcome::Continue);
        QCOMPARE(context.uploads, QStringList{run.TargetFolder + "index.htm -> www/default.htm"});
        QCOMPARE(PageTest::readFile(server.path() + "/www/default.htm"), IndexPageText(run));
        // In a publish run the local page is only a staging copy and goes once the upload has
        // succeeded.
        QVERIFY(!QFile::exists(run.TargetFolder + "index.htm"));
    }

    void publishUploadFailure_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("failed upload") << false;
        QTest::newRow("cancel confirmed during the upload") << true;
    }
    void publishUploadFailure() {
        QFETCH(bool, cancelled);
        QTemporaryDir staging;
        GalleryRun run = PageTest::sampleRun(3, GalleryMode::Publish);
        run.TargetFolder = staging.path() + "/";
        run.RemoteIndexFileName = "index.htm";
        PageTest::RecordingContext context;
        // The first upload fails. Whether that counts as a failure or a cancel depends only on the
        // flag set next.
        context.failUpload = 1;
        context.cancelDuringUpload = cancelled;
        QCOMPARE(WriteIndexPageStage(run, context), cancelled ? StageOutcome::Cancel : StageOutcome::Failure);
        // The local copy is kept in both cases; it is removed only after a successful upload.
        QVERIFY(QFile::exists(run.TargetFolder + "index.htm"));
        if (cancelled) {
            // A cancel was the user's own choice, so no error message follows it.
            QVERIFY(context.messageLog.shown.isEmpty());
        } else {
            QCOMPARE(context.messageLog.shown.size(), 1);
            QCOMPARE(context.messageLog.shown[0].text, QString("Unable to create the Gallery Index File."));
            QCOMPARE(context.messageLog.shown[0].title, QString("FTP File Error"));
            QCOMPARE(context.messageLog.shown[0].icon, MessageIcon::Critical);
        }
    }
};

// No window or picture is needed here, so the test runs with a plain QCoreApplication and no
// display.
QTEST_GUILESS_MAIN(TestIndexPage)
#include "tst_indexpage.moc"
