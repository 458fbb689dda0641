/*
 * Checks which backdrop and link pictures a gallery accepts, mostly by running the whole program
 * on a project and looking at what it wrote. Each data row gets a gallery folder of its own inside
 * the shared temporary folder, so the rows leave no files for each other. Accepted pictures must
 * arrive byte for byte under a fixed name; refused ones must give exit code 1, a message with the
 * reason, and no copy. The last test calls the copying stage directly with fakes, because
 * publishing would otherwise need a server.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "builder/graphics.h"
#include "fixturejpeg.h"
#include "gallerycase.h"
#include "helper_fakes.h"
#include "testenv.h"
#include "toolrun.h"

namespace {

// A 1 x 1 GIF (Qt writes no GIF of its own).
const QByteArray OnePixelGif =
    QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000"
                        "010001000002024401003b");

// Written out by hand as text, in the same 16 x 12 size as the raster pictures that written()
// makes.
const QByteArray SmallSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"12\">"
                            "<rect width=\"16\" height=\"12\" fill=\"#c04020\"/></svg>\n";

// A picture in format as the format's own writer makes it; empty when it cannot.
QByteArray written(const char* format) {
    // The pixels hardly matter: the tests compare encoded bytes, not colours. RGB32 has no
    // transparency, so formats without an alpha channel can hold it too.
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(qRgb(200, 60, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A failed write may leave some bytes in the buffer, so they are dropped and the caller can
    // test for an empty result alone.
    return writer.write(image) ? bytes : QByteArray();
}

// A missing copy reads as empty, which differs from the expected bytes because those are checked
// to be non-empty first.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The backdrops and link graphics a project names reach the gallery only when the whole
// file is a picture in a format pages show.
class TestGraphics : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    // The file suffix matters as well as the bytes: the expected name of the copy is built from
    // it.
    void picturesUsersHaveAreCopied_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("JPEG") << "paper.jpg" << FixtureJpeg::encode(FixtureJpeg::Options{});
        QTest::newRow("PNG") << "paper.png" << written("png");
        QTest::newRow("GIF") << "arrow.gif" << OnePixelGif;
        QTest::newRow("BMP") << "paper.bmp" << written("bmp");
        QTest::newRow("WebP") << "paper.webp" << written("webp");
        QTest::newRow("TIFF") << "paper.tif" << written("tiff");
        QTest::newRow("SVG") << "paper.svg" << SmallSvg;
    }
    void picturesUsersHaveAreCopied() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        // Some formats come from Qt image plugins. Without this check a missing plugin would show
        // up later as a puzzling refusal of an empty file.
        QVERIFY2(!bytes.isEmpty(), "the format's writer is not installed");
        TestEnv::GalleryCase gallery(m_dir.filePath(QString("copied-") + QTest::currentDataTag()));
        gallery.addImage("a", "a.jpg");
        QVERIFY(QDir().mkpath(gallery.root + "/art"));
        QVERIFY(FixtureJpeg::writeBytes(gallery.root + "/art/" + file, bytes));
        // The copy can only match if {root} resolves to gallery.root, where the picture was just
        // written.
        QVERIFY(gallery.apply({"ThumbnailPage.Backdrop={root}/art/" + file}));
        const TestEnv::RunOutcome outcome = gallery.generate("gallery");
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(0), why.constData());
        // The copy has a fixed base name and keeps the suffix of its source: paper.tif becomes
        // _backdrop_thumbpage.tif.
        const QString copy = gallery.root + "/gallery/Images/_backdrop_thumbpage." + QFileInfo(file).suffix();
        // Equal bytes also rule out a copy that was decoded and saved again.
        QCOMPARE(bytesOf(copy), bytes);
    }

    // A file that only starts like a picture, or is a picture no page shows, is refused
    // with a message that says so; nothing of it reaches the gallery.
    void filesThatAreNoPictureAreRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QString noPicture = "The file is not a picture this program can read";
        // The suffix says GIF while the bytes start as XBM, so neither the name nor a recognised
        // beginning may decide.
        QTest::newRow("text after an XBM header")
            << "secret.gif"
            << QByteArray("#define a_width 8\n#define a_height 2\nstatic char a_bits[] = { 0x01, 0x02 };\n"
                          "password=hunter2\n")
            << noPicture;
        QTest::newRow("text with an XBM header and hex words")
            << "notes.gif"
            << QByteArray("#define a_width 8\n#define a_height 2\nkey 0x01 and 0x02 token=s3cret\n")
            << noPicture;
        QTest::newRow("plain text") << "secret.gif" << QByteArray("password=hunter2\n") << noPicture;
        // 33 bytes are the 8-byte PNG signature and the 25-byte IHDR chunk: size and colour type
        // can be read, but no pixel data follows.
        QTest::newRow("PNG header without a picture")
            << "cut.png" << written("png").left(33) + QByteArray("password=hunter2") << noPicture;
        // This one is a complete 2 x 2 picture, so being decodable is not enough; the format has
        // to be one that pages show.
        QTest::newRow("a picture no page shows (PBM)")
            << "dots.gif" << QByteArray("P1\n2 2\n0 1\n1 0\n") << noPicture;
        QTest::newRow("empty file") << "empty.gif" << QByteArray() << noPicture;
        // The bytes column stays empty because mkfifo makes this file. It is the one row with a
        // different reason.
        QTest::newRow("FIFO") << "fifo.gif" << QByteArray() << "The file is not a regular file.";
    }
    void filesThatAreNoPictureAreRefused() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestEnv::GalleryCase gallery(m_dir.filePath(QString("refused-") + QTest::currentDataTag()));
        gallery.addImage("a", "a.jpg");
        const QString art = gallery.root + "/art/";
        QVERIFY(QDir().mkpath(art));
        // The tag is a plain char pointer; comparing it with a QByteArray compares the text, not
        // the addresses. A blocking open of a FIFO for reading waits for a writer, and there is
        // none here.
        if (QTest::currentDataTag() == QByteArray("FIFO"))
            QCOMPARE(::mkfifo(QFile::encodeName(art + file).constData(), 0600), 0);
        else
            QVERIFY(FixtureJpeg::writeBytes(art + file, bytes));
        QVERIFY(gallery.apply({"ImagePage.Links.Next.Graphic=" + art + file}));
        // Taken before the run, so the comparison below shows that a refusal leaves the user's own
        // files as they were.
        const QByteArray before = TestEnv::treeDigest(art);
        const TestEnv::RunOutcome outcome = gallery.generate("gallery");
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(1), why.constData());
        const QString said = QString::fromUtf8(outcome.err);
        QVERIFY2(said.contains("File Error: Unable to copy the file \"" + art + file + "\".\n\n" + reason),
                 qPrintable(said));
        QCOMPARE(TestEnv::treeDigest(art), before);
        // The pattern leaves the suffix open, so a copy under another suffix is caught too.
        // QDir::System is needed to list a FIFO, which a plain listing leaves out.
        const QStringList copies = QDir(gallery.root + "/gallery/Images")
                                       .entryList({"_imagelink_next*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(copies, QStringList{});
    }

    // Publishing checks the same way and sends nothing that is no picture.
    void publishSendsNoNonPicture() {
        const QString secret = m_dir.filePath("publish-secret.gif");
        QVERIFY(
            FixtureJpeg::writeBytes(secret, "#define a_width 8\n#define a_height 1\nx 0x41\nkey=s3cret\n"));
        GalleryRun run;
        run.Mode = GalleryMode::Publish;
        run.Project.ThumbnailPage.Backdrop = secret;
        run.ImagesFolderPath = m_dir.filePath("staging/Images/");
        run.RemoteImagesFolder = "www/Images/";
        FakeRunContext context;
        // The stage has to fail before the first upload; a failure reported after sending would
        // still leave the file on the server.
        QCOMPARE(CopyBackdrops(run, context), StageOutcome::Failure);
        QVERIFY(context.uploads.isEmpty());
        // Exactly one message: the refusal is not reported again on the way out.
        QCOMPARE(context.messageBox.shown.size(), 1);
        QCOMPARE(context.messageBox.shown.at(0).title, QString("FTP File Error"));
        QVERIFY(
            context.messageBox.shown.at(0).text.startsWith("Unable to copy the File \"" + secret + "\"."));
    }
};

// The test class is declared in this source file, so its moc code has to be included here as well;
// without it the program does not link.
QTEST_MAIN(TestGraphics)
#include "tst_graphics.moc"
