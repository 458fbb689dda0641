/*
 * Checks that each link in a finished gallery leads somewhere, and that the link checker used for
 * this can itself be relied on. The first tests feed the checker a small handwritten gallery, good
 * and with single faults, and addresses with escaped characters. The later ones build whole
 * galleries over many layouts, once by calling the three page stages over placeholder media and
 * once by running the full generator on real JPEGs. Both then check the links and count the pages,
 * because a gallery with missing pages could still have no broken link among the rest.
 */
#include <QtTest>

#include "builder/cancelcontroller.h"
#include "builder/generator.h"
#include "builder/mainwindowstate.h"
#include "builder/pagestages.h"
#include "builder/runprogress.h"
#include "fixturejpeg.h"
#include "helper_linkcheck.h"
#include "project/settingsrules.h"
#include "quietmainwindow.h"
#include "testenv.h"

namespace {

// Creates missing folders and replaces an existing file. A failing QVERIFY leaves only this
// helper, not the calling test, but the test is still marked as failed.
void writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A small gallery whose links all resolve; each broken-page case spoils one link.
void writeGoodGallery(const QString& folder) {
    // Between them the two pages hold one link of each kind the checker knows: frame, refresh,
    // backdrop, page link with anchor, picture, same-page anchor and file URL.
    writeText(folder + "/index.htm",
              "<HTML>\r\n<FRAMESET ROWS=\"100%,*\" BORDER=\"0\">\r\n"
              "<FRAME NAME=\"t\" SRC=\"page.htm\" NORESIZE>\r\n</FRAMESET>\r\n</HTML>\r\n");
    writeText(folder + "/page.htm",
              "<HTML>\r\n<HEAD><META HTTP-EQUIV=\"REFRESH\" CONTENT=\"5; URL=index.htm\"></HEAD>\r\n"
              "<BODY  BACKGROUND=\"Images/back.gif\">\r\n<A NAME=\"one\">\r\n"
              "<A HREF=\"page.htm#one\"><IMG SRC=\"Images/one.jpg\" BORDER=\"0\" ></A>\r\n"
              "<A HREF=\"#one\">up</A> <IMG SRC=\"file://" +
                  folder + "/Images/one.jpg\">\r\n</BODY>\r\n</HTML>\r\n");
    // Plain words instead of pictures are enough, because the checker asks only whether the file
    // exists.
    writeText(folder + "/Images/back.gif", "gif");
    writeText(folder + "/Images/one.jpg", "jpg");
}

// A progress window nobody looks at, for real runs.
class QuietProgressWindow : public RunProgressWindow {
public:
    // The setters whose values can be read back store them; the rest do nothing.
    void SetMax(int value) override { max = value; }
    int GetMax() const override { return max; }
    void SetProgress(int value) override { progress = value; }
    int GetProgress() const override { return progress; }
    void SetCaption(const QString&) override {}
    void SetText1(const QString&) override {}
    void SetText2(const QString&) override {}
    // Follows the append flag: the text is either added to the log or replaces it.
    void SetText3(const QString& text, bool append) override { log = append ? log + text : text; }
    void SetFileProgress(int) override {}
    void WriteLog(const QString&) override {}
    // Reports no cancel whatever is set, so a run under test goes through to its end.
    bool IsCancelled() const override { return false; }
    void SetIsCancelled(bool) override {}
    void SetLogToFile(bool value) override { logToFile = value; }
    bool LogToFile() const override { return logToFile; }
    void SetLogClock(RunClock) override {}
    void SetCancelCheck(CancelCheck*) override {}
    void ShowWindow() override {}
    void SetBusyCursor(bool) override {}
    void SetCloseCaption() override {}
    QString LogText() const override { return log; }
    void ShowLogButton() override {}
    // Returns at once. A real window would wait here for the user and hang the test.
    void WaitForCloseRequest() override {}
    void CloseForGood() override {}

    int max = 0;
    int progress = 0;
    QString log;
    bool logToFile = false;
};

// Layouts 0 to 4, with and without wrapper pages, Create runs of each size.
void addGalleryRows(const QList<int>& sizes) {
    // The columns are defined here, so this has to be called before any other rows are added,
    // those of addUrlCharacterRows included.
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("wrapperPages");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("urlCharacters");
    for (int layout = 0; layout <= 4; ++layout) {
        for (bool wrappers : {true, false}) {
            for (int images : sizes) {
                // The tag is built from all three values, which keeps the row names distinct: 5
                // layouts times 2 times the number of sizes.
                QTest::addRow("layout %d, %s, %d images", layout, wrappers ? "wrapper pages" : "no wrappers",
                              images)
                    << layout << wrappers << images << int(GalleryMode::Create) << false;
            }
        }
    }
}

// Image names, page names, folders, picture names and source paths that hold "#",
// "?" and "%", in every layout, created and previewed.
void addUrlCharacterRows() {
    // Adds 5 * 2 * 2 = 20 rows and no columns; those must exist already. Seven images fill more
    // than one thumbnail page of four, so links between pages are covered too.
    for (int layout = 0; layout <= 4; ++layout) {
        for (bool wrappers : {true, false}) {
            for (GalleryMode mode : {GalleryMode::Create, GalleryMode::Preview}) {
                QTest::addRow("layout %d, %s, %s, URL characters", layout,
                              wrappers ? "wrapper pages" : "no wrappers",
                              mode == GalleryMode::Preview ? "preview" : "create")
                    << layout << wrappers << 7 << int(mode) << true;
            }
        }
    }
}

// Writes a real JPEG, needed wherever the generator reads the file; writeText would do only for
// the link checker.
void writeJpeg(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(FixtureJpeg::write(path, FixtureJpeg::Options{}));
}

} // namespace

class TestLinkCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void goodGalleryPasses() {
        QTemporaryDir folder;
        writeGoodGallery(folder.path());
        QCOMPARE(PageTest::checkGalleryLinks(folder.path()), QStringList());
        // One frame in index.htm and six links in page.htm: the refresh, the backdrop, two page
        // links and two pictures. The <A NAME> anchor is a target and is not counted.
        QCOMPARE(PageTest::countGalleryLinks(folder.path()), 7);
    }

    // Each from text is chosen to occur in just one link of the good gallery, so one replacement
    // makes exactly one problem.
    void brokenPagesFail_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("problem");
        QTest::newRow("frame source missing") << "SRC=\"page.htm\""
                                              << "SRC=\"page2.htm\""
                                              << "\"page2.htm\" names no file";
        QTest::newRow("anchor missing") << "page.htm#one"
                                        << "page.htm#two"
                                        << "names no anchor \"two\"";
        // The quotes are part of the search text; without them the link page.htm#one would be
        // spoiled as well.
        QTest::newRow("same-page anchor missing") << "\"#one\""
                                                  << "\"#nine\""
                                                  << "names no anchor \"nine\"";
        // The trailing BORDER picks the relative picture and leaves the file URL to the same
        // picture alone.
        QTest::newRow("image missing") << "Images/one.jpg\" BORDER"
                                       << "Images/none.jpg\" BORDER"
                                       << "IMG SRC \"Images/none.jpg\" names no file";
        QTest::newRow("backdrop missing") << "back.gif"
                                          << "back.png"
                                          << "BACKGROUND \"Images/back.png\" names no file";
        QTest::newRow("refresh target missing") << "URL=index.htm"
                                                << "URL=start.htm"
                                                << "refresh \"start.htm\" names no file";
        // The leading slash and the closing bracket match only the file URL.
        QTest::newRow("file URL missing") << "/Images/one.jpg\">"
                                          << "/Images/gone.jpg\">"
                                          << "names no file";
        // Such a link is reported for where it points, whether or not a file is there.
        QTest::newRow("link out of the gallery") << "page.htm#one"
                                                 << "../page.htm"
                                                 << "leaves the gallery";
        // The Images folder exists, but a link has to lead to a file.
        QTest::newRow("link to a folder") << "page.htm#one"
                                          << "Images"
                                          << "names no file";
    }
    void brokenPagesFail() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        writeGoodGallery(folder.path());
        // The replacement runs over both pages; the one without the text is written back
        // unchanged.
        for (const QString& name : {QString("index.htm"), QString("page.htm")}) {
            QFile file(folder.path() + "/" + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(file.readAll());
            // Closed before writeText opens the same path for writing.
            file.close();
            writeText(folder.path() + "/" + name, text.replace(from, to));
        }
        const QStringList problems = PageTest::checkGalleryLinks(folder.path());
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].contains(problem), qPrintable(problems[0]));
    }

    // File names that hold "#", "?" or "%" resolve only through their escapes.
    void urlsReadAsABrowserReadsThem_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("problem");
        QTest::newRow("escaped hash") << "a%231.htm"
                                      << "";
        // The address ends at the hash, which leaves the file name "a", and no such file exists.
        QTest::newRow("raw hash starts a fragment") << "a#1.htm"
                                                    << "names no file";
        QTest::newRow("escaped question mark") << "b%3F2.htm"
                                               << "";
        QTest::newRow("raw question mark starts a query") << "b?2.htm"
                                                          << "names no file";
        // The query is cut off before the file is looked up, so page.htm is found.
        QTest::newRow("query after an existing file") << "page.htm?x=1"
                                                      << "";
        // %25 decodes to a percent sign, giving c%41.htm. Decoding happens once; a second pass
        // would make it cA.htm.
        QTest::newRow("escaped percent") << "c%2541.htm"
                                         << "";
        // %41 is an escape for A, so this asks for cA.htm and not for the file whose name is
        // written the same way.
        QTest::newRow("raw percent is an escape") << "c%41.htm"
                                                  << "names no file";
        QTest::newRow("escaped anchor name") << "page.htm#a%231"
                                             << "";
        // "%y" is no valid escape, so the anchor has to be found by its name as written.
        QTest::newRow("anchor name as written") << "page.htm#x%y"
                                                << "";
        // Decoded, this is a#2, which the page does not define. The message quotes the fragment as
        // it stands in the link.
        QTest::newRow("escaped anchor name missing") << "page.htm#a%232"
                                                     << "names no anchor \"a%232\"";
        // FOLDER is replaced by the temporary folder's path when the test runs.
        QTest::newRow("file URL escaped") << "file://FOLDER/a%231.htm"
                                          << "";
        QTest::newRow("file URL raw hash") << "file://FOLDER/a#1.htm"
                                           << "names no file";
    }
    void urlsReadAsABrowserReadsThem() {
        QFETCH(QString, url);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        // The names hold the raw characters, so only the right escapes can lead to them.
        for (const char* name : {"a#1.htm", "b?2.htm", "c%41.htm"})
            writeText(folder.path() + "/" + name, "<HTML>\r\n</HTML>\r\n");
        // The page defines the anchors and holds the link at the same time. The address is copied
        // before the replacement, since replace() changes the string it is called on.
        writeText(folder.path() + "/page.htm", "<HTML>\r\n<A NAME=\"a#1\"><A NAME=\"x%y\">\r\n<A HREF=\"" +
                                                   QString(url).replace("FOLDER", folder.path()) +
                                                   "\">link</A>\r\n</HTML>\r\n");
        const QStringList problems = PageTest::checkGalleryLinks(folder.path());
        // An empty problem means that the link has to resolve.
        if (problem.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        } else {
            QCOMPARE(problems.size(), 1);
            QVERIFY2(problems[0].contains(problem), qPrintable(problems[0]));
        }
    }

    void folderWithoutPagesFails() {
        QTemporaryDir folder;
        // A folder without pages is itself a problem; otherwise a run that wrote nothing would
        // pass the link check.
        QCOMPARE(PageTest::checkGalleryLinks(folder.path()).size(), 1);
    }

    // Whole galleries written by the three page stages over stand-ins for the images,
    // thumbnails, backdrops and link graphics of the earlier stages.
    void wholeGalleries_data() {
        // With four images to a page these sizes give 1, 1, 2 and 7 thumbnail pages: a part-filled
        // page, an exactly full one, a second page, and more pages than the limit of 3 direct
        // links set below.
        addGalleryRows({1, 4, 7, 26});
        for (int layout = 0; layout <= 4; ++layout) {
            QTest::addRow("layout %d, wrapper pages, preview", layout)
                << layout << true << 7 << int(GalleryMode::Preview) << false;
            QTest::addRow("layout %d, no wrappers, preview", layout)
                << layout << false << 7 << int(GalleryMode::Preview) << false;
        }
        // Has to follow addGalleryRows, which defines the columns.
        addUrlCharacterRows();
    }
    void wholeGalleries() {
        QFETCH(int, layout);
        QFETCH(bool, wrapperPages);
        QFETCH(int, images);
        QFETCH(int, mode);
        QFETCH(bool, urlCharacters);
        QTemporaryDir folder;
        // The sources have a folder of their own, so they are not counted as pages of the gallery.
        QTemporaryDir sources;
        GalleryRun run = PageTest::sampleRun(images, GalleryMode(mode));
        run.TargetFolder = folder.path() + "/";
        GalleryProject& project = run.Project;
        project.Layout.LayoutType = layout;
        // Called once the layout type is in place, so that the settings depending on it match the
        // layout of this row.
        ApplyLayoutTypeRule(project);
        project.ImagePage.Use = wrapperPages ? 1 : 0;
        // The slide show runs only in the single-frame layout with wrapper pages, since it moves
        // from one wrapper page to the next.
        project.SlideShow.Enabled = layout == 0 && wrapperPages ? 1 : 0;
        // Ties the slide show options to the image count, so the sizes cover different cases
        // without extra rows: 1 and 7 images begin with the first image, 4 and 26 with the
        // thumbnail page.
        project.SlideShow.BeginWith = images % 2;
        project.SlideShow.AfterImage = images % 3;
        project.ThumbnailPage.Table.Rows = "2";
        project.ThumbnailPage.Table.Columns = "2";
        project.ThumbnailPage.Links.Placement = 3;
        project.ThumbnailPage.Links.DirectLinks = 1;
        project.ThumbnailPage.Links.MaxDirectLinks = "3";
        project.ThumbnailPage.Links.Next.Graphic = "/art/next.gif";
        project.ThumbnailPage.Links.Next.DisabledGraphic = "/art/next_off.png";
        project.ImagePage.Links.Placement = 3;
        project.ImagePage.Links.Index.Graphic = "/art/index.gif";
        project.ImagePage.Links.Previous.Graphic = "/art/back.gif";
        // Even counts leave this graphic out, so pages with and without it are both checked.
        project.ImagePage.Links.Previous.DisabledGraphic = images % 2 ? "/art/back_off.gif" : "";
        project.ThumbnailPage.Links.Last.Graphic = "/art/last.gif";
        project.ThumbnailPage.Backdrop = "/art/paper.gif";
        project.ThumbnailPage.Table.Backdrop = "/art/cloth.jpg";
        project.ImagePage.Backdrop = "/art/wood.png";
        // The footers add links through placeholders in the user's own text, which have to resolve
        // just like the built-in ones.
        project.ThumbnailPage.BodyFooter =
            "<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_TEXT> <QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>";
        project.ImagePage.ImageFooter =
            "<QUILLOMAR_PAGELINK_INDEX_TEXT> <QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>";
        QString sourceFolder = sources.path() + "/";
        if (urlCharacters) {
            // Mixes names that merely contain the special characters with "c%41" and "d%25", which
            // look like escapes already and would change if decoded once too often.
            static const char* const names[] = {"a#1", "b?2", "c%41", "d%25", "e#f?g%h"};
            for (int i = 0; i < images; ++i) {
                // From the sixth image on, the index is appended to keep names apart: the sixth
                // becomes a#15 and the seventh b?26.
                const QString name = QString(names[i % 5]) + (i >= 5 ? QString::number(i) : QString());
                run.Images[i].Name = name;
                run.Images[i].Key = "key_" + name;
                run.Images[i].SourcePath = "/photos/" + name + ".jpg";
                // Images and ImageInfos describe the same pictures at the same index, so a change
                // to one has to be made in the other.
                run.ImageInfos[i].SourcePath = run.Images[i].SourcePath;
                run.ImageInfos[i].FileName = name + ".jpg";
            }
            run.ImagesURLFolder = "Im#ages%/";
            run.ThumbsURLFolder = "Th?umbs/";
            project.ThumbImageFilePrefix = "t#";
            project.ThumbnailPage.FilePrefix = "page?";
            project.ImagePage.FileExtension = ".h%tm";
            project.ThumbnailPage.Backdrop = "/art/paper.g#if";
            project.ImagePage.Backdrop = "/art/wood.p?ng";
            project.ImagePage.Links.Index.Graphic = "/art/index.g%if";
            sourceFolder += "src#?%/";
        }
        // The counts are brought up to date after the table size has changed and before the stages
        // run; the expected page total below reads ThumbPageCount.
        PageTest::refreshCounts(run);
        // A preview links to the source pictures themselves, so these need real files and paths
        // inside the temporary folder.
        if (run.Mode == GalleryMode::Preview) {
            for (int i = 0; i < images; ++i) {
                run.Images[i].SourcePath = sourceFolder + run.ImageInfos[i].FileName;
                run.ImageInfos[i].SourcePath = run.Images[i].SourcePath;
                writeText(run.Images[i].SourcePath, "jpeg");
            }
        }
        // Comes after all names, prefixes and folders are set, because the placeholder files must
        // lie where the pages will look for them.
        PageTest::writeMediaFiles(run);

        PageTest::RecordingContext context;
        // The index page already links to pages written by the two later stages, so the links can
        // be checked only after all three are done.
        QCOMPARE(WriteIndexPageStage(run, context), StageOutcome::Continue);
        QCOMPARE(WriteThumbnailPagesStage(run, context), StageOutcome::Continue);
        QCOMPARE(WriteImageWrapperPagesStage(run, context), StageOutcome::Continue);
        QVERIFY(context.messageLog.shown.isEmpty());

        const QStringList problems = PageTest::checkGalleryLinks(folder.path());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        // One index page, the thumbnail pages, and one wrapper page for each image if used: seven
        // images with wrappers make 1 + 2 + 7 = 10.
        const int pages = 1 + run.ThumbPageCount + (wrapperPages ? images : 0);
        // QDir::Files leaves out the subfolders with pictures and thumbnails.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), pages);
        // Guards against a checker that finds no links and so reports no problems.
        QVERIFY(PageTest::countGalleryLinks(folder.path()) >= pages);
    }

    // Real runs of the generator over fixture JPEGs: every page link leads to a file
    // the run wrote.
    void generatedGalleries_data() {
        // Fewer and smaller galleries than above, because each image here is really read and
        // scaled. Six images are enough for a second thumbnail page.
        addGalleryRows({1, 4, 6});
        QTest::newRow("preview, single frame") << 0 << true << 6 << int(GalleryMode::Preview) << false;
        QTest::newRow("preview, two frames, no wrappers")
            << 3 << false << 6 << int(GalleryMode::Preview) << false;
        addUrlCharacterRows();
    }
    void generatedGalleries() {
        QFETCH(int, layout);
        QFETCH(bool, wrapperPages);
        QFETCH(int, images);
        QFETCH(int, mode);
        QFETCH(bool, urlCharacters);
        QTemporaryDir sources;
        QTemporaryDir folder;
        // Starts from an empty run and not from the sample, so the generator has to work out the
        // folders, counts and image details itself.
        GalleryRun run;
        GalleryProject& project = run.Project;
        project.Title = "Generated";
        project.Layout.LayoutType = layout;
        ApplyLayoutTypeRule(project);
        project.ImagePage.Use = wrapperPages ? 1 : 0;
        project.SlideShow.Enabled = layout == 0 && wrapperPages ? 1 : 0;
        project.ThumbnailPage.Table.Rows = "2";
        project.ThumbnailPage.Table.Columns = "2";
        project.ThumbnailPage.Links.DirectLinks = 1;
        project.ThumbnailPage.Links.Placement = 3;
        project.ImagePage.Links.Placement = 3;
        project.ThumbnailPage.Backdrop = sources.path() + "/paper.jpg";
        project.ImagePage.Backdrop = sources.path() + "/wood.jpg";
        project.ImagePage.Links.Next.Graphic = sources.path() + "/next.jpg";
        project.ImagePage.Links.Next.DisabledGraphic = sources.path() + "/next_off.jpg";
        project.ThumbnailPage.Links.Previous.Graphic = sources.path() + "/back.jpg";
        // Backdrops and link graphics have to be real pictures here, as the generator refuses
        // other files.
        for (const char* name : {"paper.jpg", "wood.jpg", "next.jpg", "next_off.jpg", "back.jpg"})
            writeJpeg(sources.path() + "/" + name);
        QString sourceFolder = sources.path() + "/";
        if (urlCharacters) {
            // Only the folder names are set; the addresses used in the pages are left for the run
            // to derive from them.
            project.ImageSubFolder = "Im#ages%";
            project.ThumbImageSubFolder = "Th?umbs";
            project.ThumbImageFilePrefix = "t#";
            project.ThumbnailPage.FilePrefix = "page?";
            project.ImagePage.FileExtension = ".h%tm";
            sourceFolder += "src#?%/";
        }
        for (int i = 1; i <= images; ++i) {
            ImageEntry row;
            // Put together with + and not arg(), since the "%25" in it would be taken for a place
            // marker.
            row.Name = urlCharacters ? "p#" + QString::number(i) + "?%25" : QString("photo_%1").arg(i);
            row.Key = "key_" + row.Name;
            // The source file is named differently from the entry, so a page that mixes up the two
            // names gives a broken link.
            row.SourcePath = sourceFolder + (urlCharacters ? "s%" : "source") + QString::number(i) + ".jpg";
            writeJpeg(row.SourcePath);
            run.Images.append(row);
        }
        run.TargetFolder = folder.path() + "/";
        run.IndexFileName = "index.htm";
        run.Mode = GalleryMode(mode);

        // The services hold plain pointers to these objects, so they must outlive the call to
        // GenerateGallery. The messages come first because the cancel controller is built on them.
        PageTest::RecordingMessages messages;
        QuietMainWindow mainWindow;
        CancelController cancel(messages);
        GeneratorServices services;
        // Each call makes a new window and hands over its ownership, unlike the other services,
        // which stay owned by the test.
        services.createProgress = [] { return std::make_unique<QuietProgressWindow>(); };
        services.messages = &messages;
        services.mainWindow = &mainWindow;
        services.cancel = &cancel;
        services.tempFolderLocation = TestEnv::appHome();
        services.jobs = 1;
        const bool done = GenerateGallery(run, services);
        // On failure the first message of the run becomes the test's output, as the return value
        // alone does not say why.
        QVERIFY2(done, qPrintable(messages.shown.isEmpty() ? QString("no message") : messages.shown[0].text));

        const QStringList problems = PageTest::checkGalleryLinks(folder.path());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        // Rounds up with whole numbers, four images to a page: 4 gives 7 / 4 = 1 and 6 gives 9 / 4
        // = 2. Worked out here on purpose and not read from the run, so that a wrong count in the
        // run is noticed.
        const int thumbPages = (images + 3) / 4;
        const int pages = 1 + thumbPages + (wrapperPages ? images : 0);
        // Six images with wrapper pages make 1 + 2 + 6 = 9 files; any other file left at the top
        // of the gallery fails the test as well.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), pages);
        QVERIFY(PageTest::countGalleryLinks(folder.path()) >= pages);
    }
};

QTEST_GUILESS_MAIN(TestLinkCheck)
#include "tst_linkcheck.moc"
