/*
 * Writes JPEG files into a temporary folder and checks what GetJPGDimensions, LoadJPG and SaveJPG
 * make of them. FixtureJpeg supplies the inputs, good and damaged, and cDIBSection carries the
 * pixels between loading and saving. Beyond sizes and colours, the tests fix three rules: row 0 in
 * memory is the bottom of the picture, padding bytes at the end of a row are not picture data, and
 * a failure leaves a defined state. That state is an empty section after a failed load, an
 * untouched file after a failed save, and untouched sizes after a failed header read.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "fixturejpeg.h"
#include "imaging/dibsection.h"
#include "imaging/jpegfile.h"
#include "testenv.h"

namespace {

// Mean brightness of a quarter-sized block in one corner; y counts memory rows (0 = bottom).
int cornerLevel(const cDIBSection& dib, bool right, bool bottom) {
    // The picture has to be at least 4 pixels wide and high. Below that the block is empty and the
    // division at the end has a divisor of 0.
    const int bw = dib.width() / 4;
    const int bh = dib.height() / 4;
    const int x0 = right ? dib.width() - bw : 0;
    // Memory rows start at the picture's bottom, so the top block is the one with the highest row
    // numbers.
    const int y0 = bottom ? 0 : dib.height() - bh;
    // Only the middle byte of each pixel, green, is summed; that is enough to tell bright from
    // dark.
    qint64 sum = 0;
    for (int y = y0; y < y0 + bh; ++y)
        for (int x = x0; x < x0 + bw; ++x)
            sum += dib.scanLine(y)[3 * x + 1];
    return int(sum / (qint64(bw) * bh));
}

} // namespace

class TestJpegFile : public QObject {
    Q_OBJECT

private:
    // Shared by all tests and removed together with this object. Several data rows reuse one file
    // name, so each test writes its file before it reads it.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    void dimensionsFromHeader_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("grayscale");
        QTest::newRow("1x1") << 1 << 1 << false;
        // Neither side is a multiple of the 8-pixel JPEG block, so the decoder has to cut off the
        // filled-up part of the last blocks.
        QTest::newRow("odd 37x5") << 37 << 5 << false;
        QTest::newRow("landscape 640x480") << 640 << 480 << false;
        QTest::newRow("grayscale 17x33") << 17 << 33 << true;
    }
    void dimensionsFromHeader() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, grayscale);
        FixtureJpeg::Options options;
        options.width = width;
        options.height = height;
        options.grayscale = grayscale;
        const QString file = path("dims.jpg");
        QVERIFY(FixtureJpeg::write(file, options));
        // Starting from -1 shows a call that reports success without setting the sizes.
        int w = -1;
        int h = -1;
        QVERIFY(GetJPGDimensions(file, w, h));
        QCOMPARE(w, width);
        QCOMPARE(h, height);
        // The full decode must agree with the size read from the header alone.
        cDIBSection dib;
        QVERIFY(LoadJPG(dib, file));
        QCOMPARE(dib.width(), width);
        QCOMPARE(dib.height(), height);
    }

    void failedHeaderLeavesSizesUntouched() {
        const QString file = path("text.jpg");
        QVERIFY(FixtureJpeg::writeBytes(file, "not a jpeg at all"));
        // Values that differ from each other and from 0 show whether either one was reset or
        // overwritten.
        int w = 7;
        int h = 9;
        QString error;
        QVERIFY(!GetJPGDimensions(file, w, h, &error));
        QCOMPARE(w, 7);
        QCOMPARE(h, 9);
        QVERIFY(!error.isEmpty());
    }

    void grayscaleExpandsToThreeEqualChannels() {
        FixtureJpeg::Options options;
        options.width = 9;
        options.height = 7;
        options.grayscale = true;
        const QString file = path("gray.jpg");
        QVERIFY(FixtureJpeg::write(file, options));
        cDIBSection dib;
        QVERIFY(LoadJPG(dib, file));
        for (int y = 0; y < dib.height(); ++y)
            for (int x = 0; x < dib.width(); ++x) {
                const std::uint8_t* p = dib.scanLine(y) + 3 * x;
                QCOMPARE(p[0], p[1]);
                QCOMPARE(p[1], p[2]);
            }
    }

    void decodedBottomRowIsPictureBottom_data() {
        QTest::addColumn<int>("corner");
        // The column holds a plain int, so the enum is converted here and turned back in the test.
        QTest::newRow("top left") << int(FixtureJpeg::Corner::TopLeft);
        QTest::newRow("top right") << int(FixtureJpeg::Corner::TopRight);
        QTest::newRow("bottom left") << int(FixtureJpeg::Corner::BottomLeft);
        QTest::newRow("bottom right") << int(FixtureJpeg::Corner::BottomRight);
    }
    void decodedBottomRowIsPictureBottom() {
        QFETCH(int, corner);
        const auto where = FixtureJpeg::Corner(corner);
        FixtureJpeg::Options options;
        options.width = 160;
        options.height = 120;
        options.pattern = FixtureJpeg::Pattern::BrightCorner;
        options.corner = where;
        const QString file = path("corner.jpg");
        QVERIFY(FixtureJpeg::write(file, options));

        cDIBSection dib;
        QVERIFY(LoadJPG(dib, file));
        // load -> resample -> save -> load keeps the bright corner where it was
        auto smaller = dib.Resample(60, 80);
        // The result can be empty, so it is checked before SaveJPG gets the section behind it.
        QVERIFY(smaller);
        const QString again = path("corner-again.jpg");
        QVERIFY(SaveJPG(*smaller, again, 90));
        cDIBSection reloaded;
        QVERIFY(LoadJPG(reloaded, again));
        // Resample takes the height before the width: (60, 80) on a 160 x 120 picture gives 80
        // wide and 60 high.
        QCOMPARE(reloaded.width(), 80);
        QCOMPARE(reloaded.height(), 60);

        const bool right =
            where == FixtureJpeg::Corner::TopRight || where == FixtureJpeg::Corner::BottomRight;
        const bool bottom =
            where == FixtureJpeg::Corner::BottomLeft || where == FixtureJpeg::Corner::BottomRight;
        // Both pictures are needed. If loading and saving both turned the rows over, the two
        // errors would cancel in the reloaded one; the first, loaded only once, would still show
        // it.
        for (const cDIBSection* image : {&dib, &reloaded}) {
            // The limits of 200 and 80 lie far apart, so losses from compression and resampling
            // cannot decide the result. Checking all four corners also catches a picture that is
            // bright everywhere.
            QVERIFY(cornerLevel(*image, right, bottom) > 200);
            QVERIFY(cornerLevel(*image, !right, bottom) < 80);
            QVERIFY(cornerLevel(*image, right, !bottom) < 80);
            QVERIFY(cornerLevel(*image, !right, !bottom) < 80);
        }
    }

    void saveKeepsPixelsCloseAndPaddingAlone() {
        cDIBSection dib;
        QVERIFY(dib.Create(5, 3)); // 15 bytes of pixels in 16-byte rows
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                std::uint8_t* p = dib.scanLine(y) + 3 * x;
                p[0] = 30;
                p[1] = 120;
                p[2] = 220;
            }
            // Byte 15 is the one padding byte of the row. The marker makes any write to it visible
            // after the save.
            dib.scanLine(y)[15] = 0xAB;
        }
        const QString file = path("five.jpg");
        QVERIFY(SaveJPG(dib, file, 100));
        cDIBSection back;
        QVERIFY(LoadJPG(back, file));
        QCOMPARE(back.width(), 5);
        QCOMPARE(back.height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const std::uint8_t* p = back.scanLine(y) + 3 * x;
                // JPEG stays lossy even at quality 100, so a small difference per channel is
                // allowed. Reading rows without skipping the padding would shift the channels and
                // go far beyond it.
                QVERIFY(qAbs(p[0] - 30) <= 3 && qAbs(p[1] - 120) <= 3 && qAbs(p[2] - 220) <= 3);
            }
        // Saving must not alter its source, not even in bytes that are no pixels.
        QCOMPARE(dib.scanLine(1)[15], std::uint8_t(0xAB));
    }

    void everyRowPaddingRoundTrips_data() {
        QTest::addColumn<int>("width");
        // Rows are 3 x width bytes, rounded up to a multiple of 4: 3 becomes 4, 6 becomes 8, 9
        // becomes 12, and 12 stays. These four widths cover every possible amount of padding.
        QTest::newRow("width 1, 1 padding byte") << 1;
        QTest::newRow("width 2, 2 padding bytes") << 2;
        QTest::newRow("width 3, 3 padding bytes") << 3;
        QTest::newRow("width 4, no padding") << 4;
    }
    void everyRowPaddingRoundTrips() {
        QFETCH(int, width);
        cDIBSection dib;
        // Nine rows are one more than a JPEG block is high, so the picture spans two rows of
        // blocks.
        QVERIFY(dib.Create(width, 9));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = dib.scanLine(y) + 3 * x;
                p[0] = 200; // a flat colour survives quality 100 almost exactly
                p[1] = 60;
                p[2] = 90;
            }
        const QString file = path("pad.jpg");
        QVERIFY(SaveJPG(dib, file, 100));
        cDIBSection back;
        QVERIFY(LoadJPG(back, file));
        QCOMPARE(back.width(), width);
        QCOMPARE(back.height(), 9);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = back.scanLine(y) + 3 * x;
                QVERIFY(qAbs(p[0] - 200) <= 2 && qAbs(p[1] - 60) <= 2 && qAbs(p[2] - 90) <= 2);
            }
            // The loader has to leave the padding at zero, so that equal pictures are equal over
            // their whole buffers.
            for (qsizetype i = 3 * width; i < back.BytesPerScanLine(); ++i)
                QCOMPARE(back.scanLine(y)[i], std::uint8_t(0));
        }
    }

    void qualityChangesTheFile() {
        FixtureJpeg::Options options;
        options.width = 128;
        options.height = 96;
        const QString source = path("q.jpg");
        QVERIFY(FixtureJpeg::write(source, options));
        cDIBSection dib;
        QVERIFY(LoadJPG(dib, source));
        QVERIFY(SaveJPG(dib, path("q1.jpg"), 1));
        QVERIFY(SaveJPG(dib, path("q100.jpg"), 100));
        // Both files come from the same pixels, so only the quality can account for the difference
        // in size.
        QVERIFY(QFile(path("q1.jpg")).size() < QFile(path("q100.jpg")).size());
    }

    void saveReplacesAnExistingFile() {
        const QString file = path("replace.jpg");
        // The old content is no JPEG, so the header read below can succeed only if the save really
        // replaced it.
        QVERIFY(FixtureJpeg::writeBytes(file, QByteArray(5000, 'x')));
        cDIBSection dib;
        QVERIFY(dib.Create(16, 16));
        QVERIFY(SaveJPG(dib, file, 80));
        int w = 0;
        int h = 0;
        QVERIFY(GetJPGDimensions(file, w, h));
        QCOMPARE(w, 16);
    }

    void failedSaveKeepsTheOldFile() {
        // The target's folder vanished: nothing can be written, the error carries the number.
        const QString file = path("missing-folder/out.jpg");
        cDIBSection dib;
        QVERIFY(dib.Create(8, 8));
        JpegSaveError error;
        QVERIFY(!SaveJPG(dib, file, 80, &error));
        QCOMPARE(error.Number, 26001);
        // Only the start of the description and the end of the source are fixed; the text between
        // may vary.
        QVERIFY(error.Description.startsWith("Failed to save to JPG "));
        QVERIFY(error.Source.endsWith(".mIntelJPEGLibrary"));

        // An empty buffer cannot be encoded; the file that was there stays intact.
        const QString existing = path("keep.jpg");
        // A real picture as the old content, compared byte by byte afterwards, shows a save that
        // truncates or opens the target for writing before it knows that encoding works.
        const QByteArray old = FixtureJpeg::encode(FixtureJpeg::Options{});
        QVERIFY(FixtureJpeg::writeBytes(existing, old));
        cDIBSection empty;
        QVERIFY(!SaveJPG(empty, existing, 80, &error));
        QFile kept(existing);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
    }

    void inputTable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("loads");
        FixtureJpeg::Options options;
        options.width = 120;
        options.height = 80;
        const QByteArray good = FixtureJpeg::encode(options);
        // The first two thirds of a good file: the data ends early, and this has to count as a
        // failure instead of giving a picture with a missing part.
        QTest::newRow("truncated JPEG") << good.left(good.size() * 2 / 3) << false;
        QTest::newRow("non-JPEG named .jpg") << QByteArray("\x89PNG\r\n\x1a\n not really") << false;
        QTest::newRow("0-byte file") << QByteArray() << false;
        // Only the claimed size is changed, the data is still that of a 120 x 80 picture. The
        // claimed pixels would take 196500 x 65500 bytes, almost 12.9 GB.
        QTest::newRow("header claims 65500x65500")
            << FixtureJpeg::withClaimedSize(good, 65500, 65500) << false;
        // The options are reused from here on, so the size stays 120 x 80. The test expects
        // exactly that size from each row that loads.
        options.variant = FixtureJpeg::Variant::Cmyk;
        QTest::newRow("CMYK") << FixtureJpeg::encode(options) << false;
        options.variant = FixtureJpeg::Variant::Progressive;
        QTest::newRow("progressive decodes") << FixtureJpeg::encode(options) << true;
        options.variant = FixtureJpeg::Variant::Arithmetic;
        QTest::newRow("arithmetic-coded decodes") << FixtureJpeg::encode(options) << true;
    }
    void inputTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loads);
        const QString file = path("input.jpg");
        QVERIFY(FixtureJpeg::writeBytes(file, bytes));
        cDIBSection dib;
        // The section already holds a picture, so finding it empty after a failure proves that
        // LoadJPG cleared it. An unused section would be empty anyway.
        QVERIFY(dib.Create(3, 3));
        QString error;
        QCOMPARE(LoadJPG(dib, file, &error), loads);
        if (loads) {
            QCOMPARE(dib.width(), 120);
            QCOMPARE(dib.height(), 80);
        } else {
            QVERIFY(dib.isEmpty()); // no half-decoded picture
            QVERIFY(!error.isEmpty());
        }
    }

    void emptyFileNameFails() {
        cDIBSection dib;
        QVERIFY(dib.Create(4, 4));
        int w = 0;
        int h = 0;
        QVERIFY(!GetJPGDimensions(QString(), w, h));
        QVERIFY(!LoadJPG(dib, QString()));
        QVERIFY(dib.isEmpty());
        // The failed load has emptied the section. Without a new buffer the save would fail for
        // that reason, and the empty name would not be tested.
        QVERIFY(dib.Create(4, 4));
        QVERIFY(!SaveJPG(dib, QString(), 80));
    }
};

QTEST_GUILESS_MAIN(TestJpegFile)
#include "tst_jpegfile.moc"
