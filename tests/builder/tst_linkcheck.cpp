#include <QtTest>

#include "builder/pagestages.h"
#include "helper_linkcheck.h"
#include "project/settingsrules.h"
#include "testenv.h"

namespace {

void writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A small gallery whose links all resolve; each broken-page case spoils one link.
void writeGoodGallery(const QString& folder) {
    writeText(folder + "/index.htm",
              "<HTML>\r\n<FRAMESET ROWS=\"100%,*\" BORDER=\"0\">\r\n"
              "<FRAME NAME=\"t\" SRC=\"page.htm\" NORESIZE>\r\n</FRAMESET>\r\n</HTML>\r\n");
    writeText(folder + "/page.htm",
              "<HTML>\r\n<HEAD><META HTTP-EQUIV=\"REFRESH\" CONTENT=\"5; URL=index.htm\"></HEAD>\r\n"
              "<BODY  BACKGROUND=\"Images/back.gif\">\r\n<A NAME=\"one\">\r\n"
              "<A HREF=\"page.htm#one\"><IMG SRC=\"Images/one.jpg\" BORDER=\"0\" ></A>\r\n"
              "<A HREF=\"#one\">up</A> <IMG SRC=\"file://" +
                  folder + "/Images/one.jpg\">\r\n</BODY>\r\n</HTML>\r\n");
    writeText(folder + "/Images/back.gif", "gif");
    writeText(folder + "/Images/one.jpg", "jpg");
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
        QCOMPARE(PageTest::countGalleryLinks(folder.path()), 7);
    }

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
        QTest::newRow("same-page anchor missing") << "\"#one\""
                                                  << "\"#nine\""
                                                  << "names no anchor \"nine\"";
        QTest::newRow("image missing") << "Images/one.jpg\" BORDER"
                                       << "Images/none.jpg\" BORDER"
                                       << "IMG SRC \"Images/none.jpg\" names no file";
        QTest::newRow("backdrop missing") << "back.gif"
                                          << "back.png"
                                          << "BACKGROUND \"Images/back.png\" names no file";
        QTest::newRow("refresh target missing") << "URL=index.htm"
                                                << "URL=start.htm"
                                                << "refresh \"start.htm\" names no file";
        QTest::newRow("file URL missing") << "/Images/one.jpg\">"
                                          << "/Images/gone.jpg\">"
                                          << "names no file";
        QTest::newRow("link out of the gallery") << "page.htm#one"
                                                 << "../page.htm"
                                                 << "leaves the gallery";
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
        for (const QString& name : {QString("index.htm"), QString("page.htm")}) {
            QFile file(folder.path() + "/" + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(file.readAll());
            file.close();
            writeText(folder.path() + "/" + name, text.replace(from, to));
        }
        const QStringList problems = PageTest::checkGalleryLinks(folder.path());
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].contains(problem), qPrintable(problems[0]));
    }

    void folderWithoutPagesFails() {
        QTemporaryDir folder;
        QCOMPARE(PageTest::checkGalleryLinks(folder.path()).size(), 1);
    }

    // Whole galleries written by the three page stages over stand-ins for the images,
    // thumbnails, backdrops and link graphics of the earlier stages.
    void wholeGalleries_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("wrapperPages");
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("mode");
        for (int layout = 0; layout <= 4; ++layout) {
            for (bool wrappers : {true, false}) {
                for (int images : {1, 4, 7, 26}) {
                    QTest::addRow("layout %d, %s, %d images", layout,
                                  wrappers ? "wrapper pages" : "no wrappers", images)
                        << layout << wrappers << images << int(GalleryMode::Create);
                }
                QTest::addRow("layout %d, %s, preview", layout, wrappers ? "wrapper pages" : "no wrappers")
                    << layout << wrappers << 7 << int(GalleryMode::Preview);
            }
        }
    }
    void wholeGalleries() {
        QFETCH(int, layout);
        QFETCH(bool, wrapperPages);
        QFETCH(int, images);
        QFETCH(int, mode);
        QTemporaryDir folder;
        QTemporaryDir sources;
        GalleryRun run = PageTest::sampleRun(images, GalleryMode(mode));
        run.TargetFolder = folder.path() + "/";
        GalleryProject& project = run.Project;
        project.Layout.LayoutType = layout;
        ApplyLayoutTypeRule(project);
        project.ImagePage.Use = wrapperPages ? 1 : 0;
        project.SlideShow.Enabled = layout == 0 && wrapperPages ? 1 : 0;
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
        project.ImagePage.Links.Previous.DisabledGraphic = images % 2 ? "/art/back_off.gif" : "";
        project.ThumbnailPage.Links.Last.Graphic = "/art/last.gif";
        project.ThumbnailPage.Backdrop = "/art/paper.gif";
        project.ThumbnailPage.Table.Backdrop = "/art/cloth.jpg";
        project.ImagePage.Backdrop = "/art/wood.png";
        project.ThumbnailPage.BodyFooter =
            "<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_TEXT> <QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>";
        project.ImagePage.ImageFooter =
            "<QUILLOMAR_PAGELINK_INDEX_TEXT> <QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>";
        PageTest::refreshCounts(run);
        if (run.Mode == GalleryMode::Preview) {
            for (int i = 0; i < images; ++i) {
                run.Images[i].SourcePath = sources.path() + "/" + run.ImageInfos[i].FileName;
                run.ImageInfos[i].SourcePath = run.Images[i].SourcePath;
                writeText(run.Images[i].SourcePath, "jpeg");
            }
        }
        PageTest::writeMediaFiles(run);

        PageTest::RecordingContext context;
        QCOMPARE(WriteIndexPageStage(run, context), StageOutcome::Continue);
        QCOMPARE(WriteThumbnailPagesStage(run, context), StageOutcome::Continue);
        QCOMPARE(WriteImageWrapperPagesStage(run, context), StageOutcome::Continue);
        QVERIFY(context.messageLog.shown.isEmpty());

        const QStringList problems = PageTest::checkGalleryLinks(folder.path());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        const int pages = 1 + run.ThumbPageCount + (wrapperPages ? images : 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), pages);
        QVERIFY(PageTest::countGalleryLinks(folder.path()) >= pages);
    }
};

QTEST_GUILESS_MAIN(TestLinkCheck)
#include "tst_linkcheck.moc"
