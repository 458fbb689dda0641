/*
 * Builds small galleries on disk, runs the gallery tool on them and compares digests of the
 * folders taken before and after. For the refusal tables, refusedRow sets up one case per row in a
 * fixed order (prepared files and links, images, settings) and hands it to expectRefused, which
 * demands exit code 1, the expected message and an unchanged case folder. writesReplaceLinks is
 * the counterpart: its runs must succeed and may change the gallery folder, but neither the
 * sources nor the folder that the planted link points into.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "builder/pathsafety.h"
#include "gallerycase.h"
#include "testenv.h"
#include "toolrun.h"

namespace {

// "name=source" texts: a row named name whose source is src/source.
void addImages(TestEnv::GalleryCase& gallery, const QStringList& images) {
    // Splits at the first = only: the name is the text before it and the source everything after,
    // so a source may contain = itself but a name may not.
    for (const QString& image : images)
        gallery.addImage(image.section('=', 0, 0), image.section('=', 1));
}

// Every regular file and link below folder, relative to it.
QStringList entriesBelow(const QString& folder) {
    QStringList found;
    const QDir root(folder);
    // Hidden entries and, through QDir::System, links that point nowhere are listed too; the
    // default filter would pass over them. Leaving out . and .. keeps the recursion from going
    // round in circles.
    for (const QFileInfo& info :
         root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // QFileInfo::isDir follows links, so without the link check the walk would leave the
        // folder through a linked directory. Such a link is recorded as one entry; an empty folder
        // leaves none.
        if (info.isDir() && !info.isSymLink()) {
            for (const QString& inner : entriesBelow(info.filePath()))
                found.append(info.fileName() + '/' + inner);
        } else {
            found.append(info.fileName());
        }
    }
    found.sort();
    return found;
}

} // namespace

// Hostile galleries run through qmtool: the run must refuse before it writes anything,
// name what it refuses, leave everything outside its target as it was, and stay
// within bounds of time and memory.
class TestPathSafety : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString caseRoot() const { return m_dir.filePath(TestEnv::caseFolderName()); }

    // The shared checks of a refused run: its message, a bounded run, nothing changed
    // below the case folder (the sources and the target included).
    void expectRefused(TestEnv::GalleryCase& gallery, const QString& target, const QStringList& fragments) {
        // The project is written before the first digest, so that writing it cannot pass for a
        // change made by the run.
        QVERIFY(!gallery.writeProject().isEmpty());
        const QByteArray before = TestEnv::treeDigest(gallery.root);
        const TestEnv::RunOutcome outcome = gallery.generate(target);
        QByteArray why;
        // On failure QVERIFY2 returns from this helper only, not from the test function that
        // called it. The call is therefore the last step in refusedRow; whatever came after it
        // would still run on a failed case.
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(1), why.constData());
        const QString said = QString::fromUtf8(outcome.err);
        for (const QString& fragment : fragments)
            QVERIFY2(said.contains(gallery.expand(fragment)), qPrintable(said));
        QCOMPARE(TestEnv::treeDigest(gallery.root), before);
    }

    // The columns every refusal table has: the target below the case folder, the rows
    // ("name=source"), settings, what is put in place first, and the message fragments.
    static void refusalColumns() {
        // Each row streams its values in this order. Four of the five columns are QStringLists, so
        // QtTest's type check does not notice when two of them are swapped; the mistake would only
        // show as a case that behaves differently.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("prepared");
        QTest::addColumn<QStringList>("message");
    }
    void refusedRow() {
        QFETCH(QString, target);
        QFETCH(QStringList, images);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, prepared);
        QFETCH(QStringList, message);
        TestEnv::GalleryCase gallery(caseRoot());
        QVERIFY(gallery.prepare(prepared));
        addImages(gallery, images);
        QVERIFY(gallery.apply(settings));
        expectRefused(gallery, target, message);
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    // Every name that becomes a file name refuses "\": a server turns it into a
    // separator, so "..\..\x" would climb out of the remote folder.
    void backslashesInFileNamesAreRefused_data() {
        refusalColumns();
        QTest::newRow("image name") << "gallery" << QStringList{"..\\..\\evil=a.jpg"} << QStringList{}
                                    << QStringList{}
                                    << QStringList{"The image name \"..\\..\\evil\" cannot be used"};
        QTest::newRow("thumbnail page prefix")
            << "gallery" << QStringList{"a=a.jpg"} << QStringList{"ThumbnailPage.FilePrefix=..\\up"}
            << QStringList{} << QStringList{"The page file name part \"..\\up\" cannot be used"};
        QTest::newRow("thumbnail page extension")
            << "gallery" << QStringList{"a=a.jpg"}
            << QStringList{"ThumbnailPage.FileExtension=.htm\\..\\..\\x"} << QStringList{}
            << QStringList{"The page file name part \".htm\\..\\..\\x\" cannot be used"};
        QTest::newRow("image page extension")
            << "gallery" << QStringList{"a=a.jpg"}
            << QStringList{"ImagePage.FileExtension=\\..\\..\\evil.htm"} << QStringList{}
            << QStringList{"The page file name part \"\\..\\..\\evil.htm\" cannot be used"};
        // The extension starts at the last dot: p.j\..\..\evil ends in .\evil, and with the row's
        // name in front the gallery file becomes a.\evil. The message quotes that composed name,
        // whereas for page prefixes and extensions it quotes the setting itself.
        QTest::newRow("extension of a source")
            << "gallery" << QStringList{"a=p.j\\..\\..\\evil"} << QStringList{} << QStringList{}
            << QStringList{"The gallery file name \"a.\\evil\" cannot be used"};
        // The same rule applied to a copied graphic: next.g\..\x yields the extension .\x behind
        // the stem _imagelink_next. The file is put in place first, so that the name is what gets
        // refused and not a missing graphic.
        QTest::newRow("extension of a link graphic")
            << "gallery" << QStringList{"a=a.jpg"}
            << QStringList{"ImagePage.Links.Next.Graphic={root}/art/next.g\\..\\x"}
            << QStringList{"file art/next.g\\..\\x"}
            << QStringList{"The gallery file name \"_imagelink_next.\\x\" cannot be used"};
    }
    void backslashesInFileNamesAreRefused() { refusedRow(); }

    // A run compares every file it will write with every file it reads, by device and
    // inode, so a link or a hard link to a photo counts as the photo.
    void outputsOverInputsAreRefused_data() {
        // With src as the target the gallery is written into the folder of its sources, and a
        // sub-folder of . puts images or thumbnails right beside the photos. The messages keep the
        // /./ of such paths, yet the comparison still finds the same file.
        refusalColumns();
        // Names the program itself gives (a, a_1) land on another row's photo.
        QTest::newRow("gallery image over another row's photo")
            << "src" << QStringList{"a_1=a.jpg", "a=a_1.jpg"} << QStringList{"ImageSubFolder=."}
            << QStringList{}
            << QStringList{
                   "The gallery image of \"a_1\" (\"{src}/./a_1.jpg\") would be written over the source "
                   "file \"{src}/a_1.jpg\" of the image \"a\"."};
        // Images/x.jpg and src/y.jpg are two names of one file, so comparing the path texts would
        // find nothing. The photo comes first in the list because a hard link can only be made to
        // a file that exists.
        QTest::newRow("hard link to another row's photo")
            << "gallery" << QStringList{"x=x.jpg", "y=y.jpg"} << QStringList{}
            << QStringList{"file src/y.jpg", "hardlink gallery/Images/x.jpg -> {src}/y.jpg"}
            << QStringList{
                   "The gallery image of \"x\" (\"{root}/gallery/Images/x.jpg\") would be written over "
                   "the source file \"{src}/y.jpg\" of the image \"y\"."};
        QTest::newRow("link to another row's photo")
            << "gallery" << QStringList{"x=x.jpg", "y=y.jpg"} << QStringList{}
            << QStringList{"file src/y.jpg", "link gallery/Thumbs/thumb_x.jpg -> {src}/y.jpg"}
            << QStringList{"The thumbnail of \"x\" (\"{root}/gallery/Thumbs/thumb_x.jpg\") would be written "
                           "over the source file \"{src}/y.jpg\" of the image \"y\"."};
        QTest::newRow("thumbnail over another row's photo")
            << "src" << QStringList{"b=b.jpg", "x=thumb_b.jpg"} << QStringList{"ThumbImageSubFolder=."}
            << QStringList{}
            << QStringList{
                   "The thumbnail of \"b\" (\"{src}/./thumb_b.jpg\") would be written over the source file "
                   "\"{src}/thumb_b.jpg\" of the image \"x\"."};
        QTest::newRow("thumbnail page over a photo")
            << "src" << QStringList{"a=photo1.jpg"}
            << QStringList{"ThumbnailPage.FilePrefix=photo", "ThumbnailPage.FileExtension=.jpg"}
            << QStringList{}
            << QStringList{"Thumbnail page 1 (\"{src}/photo1.jpg\") would be written over the source file "
                           "\"{src}/photo1.jpg\" of the image \"a\"."};
        QTest::newRow("image page over a photo")
            << "src" << QStringList{"a=a.jpg"} << QStringList{"ImagePage.FileExtension=.jpg"} << QStringList{}
            << QStringList{"The image page of \"a\" (\"{src}/a.jpg\") would be written over its own source "
                           "file \"{src}/a.jpg\"."};
        // The gallery image is named after the row but keeps the source's extension: bd from a.jpg
        // becomes bd.jpg, which the thumbnail pages use as their backdrop.
        QTest::newRow("gallery image over a backdrop")
            << "src" << QStringList{"bd=a.jpg"}
            << QStringList{"ImageSubFolder=.", "ThumbnailPage.Backdrop={src}/bd.jpg"}
            << QStringList{"file src/bd.jpg"}
            << QStringList{
                   "The gallery image of \"bd\" (\"{src}/./bd.jpg\") would be written over the backdrop "
                   "\"{src}/bd.jpg\"."};
        // The sub-folder art below the target src is where the graphic already lies, and it
        // already bears the name the copy gets, so source and copy are one file. That is refused
        // too, not passed over as a needless copy.
        QTest::newRow("copied graphic over its own file")
            << "src" << QStringList{"a=a.jpg"}
            << QStringList{"ImageSubFolder=art", "ImagePage.Links.Next.Graphic={src}/art/_imagelink_next.jpg"}
            << QStringList{"file src/art/_imagelink_next.jpg"}
            << QStringList{"The copy of the link graphic \"{src}/art/_imagelink_next.jpg\" "
                           "(\"{src}/art/_imagelink_next.jpg\") would be written over the link graphic "
                           "\"{src}/art/_imagelink_next.jpg\"."};
    }
    void outputsOverInputsAreRefused() { refusedRow(); }

    // The run's own files are compared with each other before anything is written,
    // without regard to letter case (servers may fold it).
    void outputsThatCollideAreRefused_data() {
        refusalColumns();
        QTest::newRow("image page over the index page")
            << "gallery" << QStringList{"a=a.jpg", "index=b.jpg"} << QStringList{} << QStringList{}
            << QStringList{"The index page (\"{root}/gallery/index.htm\") and the image page of \"index\" "
                           "(\"{root}/gallery/index.htm\") would be written to the same place."};
        QTest::newRow("image page over a thumbnail page")
            << "gallery" << QStringList{"a=a.jpg", "thumbpage_1=b.jpg"} << QStringList{} << QStringList{}
            << QStringList{"Thumbnail page 1 (\"{root}/gallery/thumbpage_1.htm\") and the image page of "
                           "\"thumbpage_1\" (\"{root}/gallery/thumbpage_1.htm\") would be written to the "
                           "same place."};
        // index.htm and INDEX.htm are different files on a case-sensitive disk and still count as
        // one place; the message keeps both spellings.
        QTest::newRow("letter case only")
            << "gallery" << QStringList{"a=a.jpg", "INDEX=b.jpg"} << QStringList{} << QStringList{}
            << QStringList{"The index page (\"{root}/gallery/index.htm\") and the image page of \"INDEX\" "
                           "(\"{root}/gallery/INDEX.htm\") would be written to the same place."};
        // Row a's thumbnail and row thumb_a's own image are both called thumb_a.jpg. In separate
        // sub-folders they would not meet; with both set to . they share the gallery folder.
        QTest::newRow("both sub-folders \".\"")
            << "gallery" << QStringList{"a=a.jpg", "thumb_a=b.jpg"}
            << QStringList{"ImageSubFolder=.", "ThumbImageSubFolder=."} << QStringList{}
            << QStringList{"The gallery image of \"thumb_a\" (\"{root}/gallery/./thumb_a.jpg\") and the "
                           "thumbnail of \"a\" (\"{root}/gallery/./thumb_a.jpg\") would be written to the "
                           "same place."};
        QTest::newRow("sub-folders that differ in case")
            << "gallery" << QStringList{"a=a.jpg", "thumb_a=b.jpg"}
            << QStringList{"ImageSubFolder=Pics", "ThumbImageSubFolder=pics"} << QStringList{}
            << QStringList{"The gallery image of \"thumb_a\" (\"{root}/gallery/Pics/thumb_a.jpg\") and the "
                           "thumbnail of \"a\" (\"{root}/gallery/pics/thumb_a.jpg\") would be written to the "
                           "same place."};
        // The copied backdrop is called _backdrop_thumbpage, with the extension of its source, and
        // goes into the images folder, where a row of that name would put its photo.
        QTest::newRow("gallery image over a copied backdrop")
            << "gallery" << QStringList{"_backdrop_thumbpage=a.jpg"}
            << QStringList{"ThumbnailPage.Backdrop={src}/paper.jpg"} << QStringList{"file src/paper.jpg"}
            << QStringList{"The gallery image of \"_backdrop_thumbpage\" "
                           "(\"{root}/gallery/Images/_backdrop_thumbpage.jpg\") and the copy of the backdrop "
                           "\"{src}/paper.jpg\" (\"{root}/gallery/Images/_backdrop_thumbpage.jpg\") would be "
                           "written to the same place."};
        // With an empty page extension the image page of the row Images is called just Images, the
        // name of a folder the run has to make. Folders are therefore part of the comparison, not
        // only files.
        QTest::newRow("a page where the run needs a folder")
            << "gallery" << QStringList{"a=a.jpg", "Images=b.jpg"} << QStringList{"ImagePage.FileExtension="}
            << QStringList{}
            << QStringList{"The images folder (\"{root}/gallery/Images/\") and the image page of \"Images\" "
                           "(\"{root}/gallery/Images\") would be written to the same place."};
    }
    void outputsThatCollideAreRefused() { refusedRow(); }

    // A linked folder below the gallery folder would take every file written into it
    // somewhere else: the run refuses it.
    void linkedSubFoldersAreRefused_data() {
        refusalColumns();
        // The victim lies outside the gallery but below the case folder, so the digest in
        // expectRefused covers it: a file written through the link fails the case just as a
        // changed victim does.
        const QString victim = "text outside/victim precious";
        QTest::newRow("images folder") << "gallery" << QStringList{"a=a.jpg"} << QStringList{}
                                       << QStringList{victim, "link gallery/Images -> {root}/outside"}
                                       << QStringList{"The folder \"{root}/gallery/Images/\" is a link."};
        // The link sits one level above the folder the setting ends in. The message names Photos/,
        // so the upper levels of the path have to be looked at too, not only Photos/Small.
        QTest::newRow("upper level of the thumbnails folder")
            << "gallery" << QStringList{"a=a.jpg"} << QStringList{"ThumbImageSubFolder=Photos/Small"}
            << QStringList{victim, "link gallery/Photos -> {root}/outside"}
            << QStringList{"The folder \"{root}/gallery/Photos/\" is a link."};
    }
    void linkedSubFoldersAreRefused() { refusedRow(); }

    // A link planted in the target folder is replaced by the file the run writes; what
    // it pointed to stays as it was. The same for every kind of file.
    void writesReplaceLinks_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("planted");
        QTest::newRow("index page") << true << QStringList{} << "index.htm";
        // The link gives way even without --overwrite: the run still ends with exit code 0 and
        // index.htm becomes a real file.
        QTest::newRow("index page without Overwrite") << false << QStringList{} << "index.htm";
        QTest::newRow("thumbnail page") << true << QStringList{} << "thumbpage_1.htm";
        QTest::newRow("image page") << true << QStringList{} << "a.htm";
        QTest::newRow("plain copy") << true << QStringList{} << "Images/a.jpg";
        QTest::newRow("decoded image")
            << true << QStringList{"ImageModify.Resize.KeepSize=0"} << "Images/a.jpg";
        QTest::newRow("thumbnail") << true << QStringList{} << "Thumbs/thumb_a.jpg";
        QTest::newRow("copied backdrop") << true << QStringList{"ThumbnailPage.Backdrop={src}/paper.jpg"}
                                         << "Images/_backdrop_thumbpage.jpg";
    }
    void writesReplaceLinks() {
        QFETCH(bool, overwrite);
        QFETCH(QStringList, settings);
        QFETCH(QString, planted);
        TestEnv::GalleryCase gallery(caseRoot());
        QVERIFY(gallery.prepare({"file src/paper.jpg", "text outside/victim precious bytes",
                                 "link gallery/" + planted + " -> {root}/outside/victim"}));
        gallery.addImage("a", "a.jpg");
        gallery.addImage("b", "b.jpg");
        QVERIFY(gallery.apply(settings));
        const QString project = gallery.writeProject();
        // Two separate digests are taken because the case folder as a whole has to change: the
        // gallery is written into it. Only the folder behind the link and the sources must stay
        // the same.
        const QByteArray outside = TestEnv::treeDigest(gallery.root + "/outside");
        const QByteArray sources = TestEnv::treeDigest(gallery.sources);
        const QStringList arguments =
            overwrite ? QStringList{"generate", project, gallery.root + "/gallery", "--overwrite"}
                      : QStringList{"generate", project, gallery.root + "/gallery"};
        const TestEnv::RunOutcome outcome = TestEnv::runTool(arguments, gallery.home);
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(0), why.constData());
        QCOMPARE(TestEnv::treeDigest(gallery.root + "/outside"), outside);
        QCOMPARE(TestEnv::treeDigest(gallery.sources), sources);
        const QFileInfo written(gallery.root + "/gallery/" + planted);
        // QFileInfo follows links in isFile and size, so a link left in place would pass both of
        // those checks by way of the victim. This check is the one that tells a replaced link from
        // a kept one.
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QVERIFY(written.size() > 0);
        // Every file below the gallery is a file the run wrote, none a link.
        for (const QString& entry : entriesBelow(gallery.root + "/gallery"))
            QVERIFY2(!QFileInfo(gallery.root + "/gallery/" + entry).isSymLink(), qPrintable(entry));
    }
};

QTEST_MAIN(TestPathSafety)
#include "tst_pathsafety.moc"
