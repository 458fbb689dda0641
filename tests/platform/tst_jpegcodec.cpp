/*
 * Checks a JPEG codec from both sides: reading headers and decoding into memory that the caller
 * supplies, and encoding bottom-up rows into a file. Many tests write a generated file into one
 * shared temporary folder and decode it through targetFor, which records the size, the pixels and
 * the number of requests for memory in a Decoded. A count of 0 requests shows that a file was
 * refused before pixel memory was asked for. File names are reused between table rows and by some
 * tests, so a test has to write its file before it reads it.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <sys/stat.h>

#include "filesizelimit.h"
#include "fixturejpeg.h"
#include "platform/jpegcodec.h"
#include "testenv.h"

namespace {

// Decoded pixels, bottom row first, rows of exactly width * 3 bytes.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;
    // Counts how often the codec asked for pixel memory. It adds up over several decodes into the
    // same object, as nothing resets it.
    int targetCalls = 0;
};

// The returned function keeps a reference to out, so out must outlive the decode. It is called
// with the picture's size, makes the buffer, reports the distance between rows through stride and
// returns the start of the first row.
JpegCodec::RowTarget targetFor(Decoded& out) {
    return [&out](int width, int height, qint64& stride) -> std::uint8_t* {
        ++out.targetCalls;
        out.width = width;
        out.height = height;
        // The factors are widened before they are multiplied, so a large picture does not overflow
        // int. A second call may move the buffer, which ends the life of the pointer returned
        // before.
        out.bgr.assign(size_t(width) * size_t(height) * 3, 0);
        stride = qint64(width) * 3;
        return out.bgr.data();
    };
}

// Reduces a decode to success or failure. The reason is copied out on success as well, so an error
// string used for two calls holds the result of the latter.
bool decodeInto(const QString& path, Decoded& out, QString* error = nullptr,
                qint64 maxPixels = JpegCodec::DefaultMaxPixels) {
    JpegCodec::DecodeLimits limits;
    limits.maxPixels = maxPixels;
    const JpegCodec::DecodeResult result = JpegCodec::decode(path, targetFor(out), limits);
    if (error)
        *error = result.reason;
    return result.ok();
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestJpegCodec : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    void badInput_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        FixtureJpeg::Options options;
        options.width = 300;
        options.height = 200;
        const QByteArray good = FixtureJpeg::encode(options);
        QVERIFY(!good.isEmpty());

        // The rows that cut a file short keep its valid beginning, so the decoder gets past the
        // signature and fails later, in the header or in the scan data.
        QTest::newRow("truncated in the scan") << good.left(good.size() / 2) << "Premature end of JPEG file";
        QTest::newRow("truncated in the header") << good.left(40) << "Premature end of JPEG file";
        QTest::newRow("not a JPEG") << QByteArray("GIF89a this is no jpeg") << "Not a JPEG file";
        QTest::newRow("0-byte file") << QByteArray() << "Empty input file";
        options.variant = FixtureJpeg::Variant::Cmyk;
        QTest::newRow("CMYK") << FixtureJpeg::encode(options)
                              << "CMYK and YCCK JPEG files are not supported.";
        // 65500 x 65500 is 4290250000 pixels, far over the limit of 300 million and also more than
        // a signed 32-bit product can hold.
        QTest::newRow("header claims 65500x65500")
            << FixtureJpeg::withClaimedSize(good, 65500, 65500)
            << "The image is too large: 65500 x 65500 pixels (the limit is 300 megapixels).";
        // An end-of-image marker in the middle of the scan data, as a cut file mended badly.
        QTest::newRow("half a baseline file, then end of image")
            << good.left(good.size() / 2) + QByteArray("\xFF\xD9", 2)
            << "Corrupt JPEG data: premature end of data segment";
        // From here options stays progressive, and the copy made for the last row starts from that
        // and replaces the variant.
        options.variant = FixtureJpeg::Variant::Progressive;
        const QByteArray progressive = FixtureJpeg::encode(options);
        QTest::newRow("half a progressive file, then end of image")
            << progressive.left(progressive.size() / 2) + QByteArray("\xFF\xD9", 2)
            << "Corrupt JPEG data: premature end of data segment";
        // Three sequential scans, one per component; the last one never comes.
        FixtureJpeg::Options perComponent = options;
        perComponent.variant = FixtureJpeg::Variant::ScanPerComponent;
        QTest::newRow("a component without its scan")
            << FixtureJpeg::endedBeforeScan(FixtureJpeg::encode(perComponent), 3)
            << "The scan data ends before the picture is complete.";
    }
    void badInput() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file = path("bad.jpg");
        QVERIFY(FixtureJpeg::writeBytes(file, bytes));
        Decoded decoded;
        QString error;
        QVERIFY(!decodeInto(file, decoded, &error));
        // Only the beginning is compared, so a reason may carry more text after the expected
        // words.
        QVERIFY2(error.startsWith(reason), qPrintable(error));
        // A baseline scan that ends early is found while the rows are decoded.
        if (!reason.startsWith("Premature") && !QByteArray(QTest::currentDataTag()).contains("baseline"))
            QCOMPARE(decoded.targetCalls, 0);
    }

    // The limit is inclusive: 20 x 10 is 200 pixels, refused at 199 and decoded at 200. The
    // refusal must leave the request count at 0, so the second decode, into the same object,
    // brings it to 1.
    void pixelLimitIsCheckedBeforeMemory() {
        FixtureJpeg::Options options;
        options.width = 20;
        options.height = 10;
        const QString file = path("limit.jpg");
        QVERIFY(FixtureJpeg::write(file, options));
        Decoded decoded;
        QString error;
        QVERIFY(!decodeInto(file, decoded, &error, 199));
        QCOMPARE(decoded.targetCalls, 0);
        QVERIFY(decodeInto(file, decoded, &error, 200));
        QCOMPARE(decoded.targetCalls, 1);
    }

    // Reading a header applies no pixel limit, so a caller can still learn the size of a picture
    // that decode would refuse.
    void headerOfAClaimedHugeImageStillReads() {
        const QString file = path("huge-header.jpg");
        QVERIFY(FixtureJpeg::writeBytes(file,
                                        FixtureJpeg::withClaimedSize(FixtureJpeg::encode({}), 65500, 65500)));
        JpegCodec::Header header;
        QVERIFY(JpegCodec::readHeader(file, header));
        QCOMPARE(header.width, 65500);
        QCOMPARE(header.height, 65500);
    }

    void missingTargetMemoryIsAnError() {
        const QString file = path("nomem.jpg");
        QVERIFY(FixtureJpeg::write(file, {}));
        QString error;
        // A null pointer from the target means that it has no memory to give. The decode must then
        // end with an error and not write any rows.
        const JpegCodec::RowTarget refuse = [](int, int, qint64&) -> std::uint8_t* { return nullptr; };
        QVERIFY(!JpegCodec::decode(file, refuse, &error));
        QVERIFY(error.startsWith("Not enough memory"));
    }

    void variantsDecodeLikeBaseline_data() {
        QTest::addColumn<int>("variant");
        QTest::newRow("progressive") << int(FixtureJpeg::Variant::Progressive);
        QTest::newRow("arithmetic-coded") << int(FixtureJpeg::Variant::Arithmetic);
    }
    void variantsDecodeLikeBaseline() {
        QFETCH(int, variant);
        FixtureJpeg::Options options;
        // Neither side is a multiple of 8 or 16 (97 is 6 * 16 + 1, 61 is 3 * 16 + 13), so the
        // blocks at the right and bottom edges are only partly filled.
        options.width = 97;
        options.height = 61;
        options.pattern = FixtureJpeg::Pattern::BrightCorner;
        options.quality = 95;
        QVERIFY(FixtureJpeg::write(path("base.jpg"), options));
        options.variant = FixtureJpeg::Variant(variant);
        QVERIFY(FixtureJpeg::write(path("variant.jpg"), options));
        Decoded base;
        Decoded other;
        QVERIFY(decodeInto(path("base.jpg"), base));
        QString error;
        QVERIFY2(decodeInto(path("variant.jpg"), other, &error), qPrintable(error));
        QCOMPARE(other.width, 97);
        QCOMPARE(other.height, 61);
        // Same quantisation: the pixels agree closely.
        int worst = 0;
        // The sizes are checked first because the loop reads both buffers up to the length of the
        // first. The bytes are widened to int so that a difference can be negative before abs
        // takes its size.
        for (size_t i = 0; i < base.bgr.size(); ++i)
            worst = std::max(worst, std::abs(int(base.bgr[i]) - int(other.bgr[i])));
        QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));
    }

    // A FIFO would block an ordinary open until a writer comes; nobody ever does.
    void fifoIsRefusedWithoutWaiting() {
        const QString fifo = path("source.fifo");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // One clock covers both the header read and the decode, so neither may wait for a writer.
        QElapsedTimer clock;
        clock.start();
        JpegCodec::Header header;
        QString error;
        QVERIFY(!JpegCodec::readHeader(fifo, header, &error));
        QCOMPARE(error, QString("The file is not a regular file."));
        Decoded decoded;
        const JpegCodec::DecodeResult result = JpegCodec::decode(fifo, targetFor(decoded));
        QCOMPARE(result.status, JpegCodec::DecodeStatus::Unreadable);
        QCOMPARE(result.reason, QString("The file is not a regular file."));
        QCOMPARE(decoded.targetCalls, 0);
        QVERIFY(clock.elapsed() < 2000);
    }

    void scanCountIsLimited_data() {
        QTest::addColumn<bool>("grayscale");
        QTest::addColumn<int>("refinements");
        QTest::addColumn<int>("scans");
        QTest::addColumn<bool>("decodes");
        // The limit is 100 scans: 64 lies below it, 127 and 2080 above.
        QTest::newRow("64 scans") << true << 0 << 64 << true;
        QTest::newRow("127 scans") << true << 1 << 127 << false;
        QTest::newRow("2080 scans") << false << 10 << 2080 << false;
    }
    void scanCountIsLimited() {
        QFETCH(bool, grayscale);
        QFETCH(int, refinements);
        QFETCH(int, scans);
        QFETCH(bool, decodes);
        FixtureJpeg::Options options;
        options.width = 1000;
        options.height = 1000;
        options.grayscale = grayscale;
        // Makes sure that the generated file has the number of scans its row promises, so that a
        // wrong fixture is not mistaken for a wrong decoder.
        QCOMPARE(FixtureJpeg::manyScansCount(options, refinements), scans);
        const QString file = path("scans.jpg");
        QVERIFY(FixtureJpeg::writeBytes(file, FixtureJpeg::encodeManyScans(options, refinements)));
        Decoded decoded;
        const JpegCodec::DecodeResult result = JpegCodec::decode(file, targetFor(decoded));
        QCOMPARE(result.ok(), decodes);
        if (!decodes) {
            QCOMPARE(result.status, JpegCodec::DecodeStatus::TooManyScans);
            QCOMPARE(result.reason, QString("The file has more than 100 scans."));
            // Refused while the scans are taken in, before any pixel row is made.
            QCOMPARE(decoded.targetCalls, 0);
        }
    }

    void cancelIsAskedBetweenScans() {
        FixtureJpeg::Options options;
        options.width = 400;
        options.height = 300;
        options.grayscale = true;
        const QString file = path("cancel.jpg");
        QVERIFY(FixtureJpeg::writeBytes(file, FixtureJpeg::encodeManyScans(options, 0)));
        int asked = 0;
        JpegCodec::DecodeLimits limits;
        // Says yes on the fifth question. The count must then stay at exactly 5, so the codec may
        // not ask again once it has been told to stop.
        limits.cancelled = [&asked] { return ++asked == 5; };
        Decoded decoded;
        const JpegCodec::DecodeResult result = JpegCodec::decode(file, targetFor(decoded), limits);
        QCOMPARE(result.status, JpegCodec::DecodeStatus::Cancelled);
        QCOMPARE(asked, 5);
        QCOMPARE(decoded.targetCalls, 0);
        // Not cancelled: asked again and again, and the picture comes out.
        asked = 0;
        // Counting up from 0 never gives a negative number, so this says no each time and still
        // counts the questions.
        limits.cancelled = [&asked] { return ++asked < 0; };
        QVERIFY(JpegCodec::decode(file, targetFor(decoded), limits).ok());
        // Grayscale without refinements makes 64 scans, as in the table above, so the codec has to
        // ask at least as many times as there are scans.
        QVERIFY(asked >= 64);
    }

    // 17000 x 17000, progressive 4:2:0: luma 2126 x 2126 blocks (rounded up to its sampling),
    // each chroma 1063 x 1063, 128 bytes a block: 867827712 bytes of coefficients.
    void decoderMemoryIsKnownFromTheHeader() {
        FixtureJpeg::Options options;
        options.variant = FixtureJpeg::Variant::Progressive;
        const QByteArray small = FixtureJpeg::encode(options);
        const QString file = path("claims.jpg");
        // Only the claimed size is changed and the scan data stays that of a small picture, so a
        // large figure can come from nowhere but the header.
        QVERIFY(FixtureJpeg::writeBytes(file, FixtureJpeg::withClaimedSize(small, 17000, 17000)));
        JpegCodec::Header header;
        QVERIFY(JpegCodec::readHeader(file, header));
        QVERIFY(header.multiScan);
        QVERIFY2(header.decoderBytes >= 867827712 && header.decoderBytes < 867827712 + (64 << 20),
                 qPrintable(QString::number(header.decoderBytes)));

        options.variant = FixtureJpeg::Variant::Baseline;
        QVERIFY(FixtureJpeg::writeBytes(
            file, FixtureJpeg::withClaimedSize(FixtureJpeg::encode(options), 17000, 17000)));
        QVERIFY(JpegCodec::readHeader(file, header));
        QVERIFY(!header.multiScan);
        // A baseline file with one scan is decoded row by row, without keeping the coefficients of
        // the whole picture, so its figure stays under 16 MiB at the same claimed size.
        QVERIFY2(header.decoderBytes < (16 << 20), qPrintable(QString::number(header.decoderBytes)));
    }

    void decoderMemoryIsRefusedBeforeItIsTaken() {
        FixtureJpeg::Options options;
        options.variant = FixtureJpeg::Variant::Progressive;
        const QString file = path("claims.jpg");
        // 17000 x 17000 is 289 million pixels, just under the default limit of 300 million. The
        // pixel check therefore lets the file through and the memory check is the one that
        // answers.
        QVERIFY(FixtureJpeg::writeBytes(
            file, FixtureJpeg::withClaimedSize(FixtureJpeg::encode(options), 17000, 17000)));
        JpegCodec::DecodeLimits limits;
        // 500 << 20 is 524288000 bytes, less than the header's figure for this file.
        limits.maxDecoderBytes = 500 << 20;
        Decoded decoded;
        JpegCodec::DecodeResult result = JpegCodec::decode(file, targetFor(decoded), limits);
        QCOMPARE(result.status, JpegCodec::DecodeStatus::OutOfMemory);
        QCOMPARE(result.reason, QString("Not enough memory for an image of 17000 x 17000 pixels."));
        QCOMPARE(decoded.targetCalls, 0);

        // The caller's own budget says no: it was shown the header first.
        qint64 shown = 0;
        // Puts the decoder memory limit back to its default, so that admit alone decides in the
        // second decode.
        limits = {};
        limits.admit = [&shown](const JpegCodec::Header& header) {
            shown = header.decoderBytes;
            return false;
        };
        result = JpegCodec::decode(file, targetFor(decoded), limits);
        // The status tells the two refusals apart: OutOfMemory for the limit on decoder bytes,
        // Refused when admit returns false.
        QCOMPARE(result.status, JpegCodec::DecodeStatus::Refused);
        QVERIFY(shown >= 867827712);
        QCOMPARE(decoded.targetCalls, 0);
    }

    // Every decode runs with libjpeg's memory capped at the header's figure, so the figure
    // must hold for every layout.
    void decodesWithinItsOwnFigure_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("grayscale");
        QTest::addColumn<int>("variant");
        const int progressive = int(FixtureJpeg::Variant::Progressive);
        // The sizes lie just off block boundaries, where rounding up weighs most: 1 x 1 still
        // needs a whole block, 17 x 9 is one past 16 and 8, and 33 x 65 is one past 32 and 64.
        QTest::newRow("progressive 1x1") << 1 << 1 << false << progressive;
        QTest::newRow("progressive 17x9") << 17 << 9 << false << progressive;
        QTest::newRow("progressive 1000x3") << 1000 << 3 << false << progressive;
        QTest::newRow("progressive gray 33x65") << 33 << 65 << true << progressive;
        QTest::newRow("progressive 1201x901") << 1201 << 901 << false << progressive;
        QTest::newRow("scan per component 333x250")
            << 333 << 250 << false << int(FixtureJpeg::Variant::ScanPerComponent);
        QTest::newRow("arithmetic 640x480") << 640 << 480 << false << int(FixtureJpeg::Variant::Arithmetic);
    }
    void decodesWithinItsOwnFigure() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, grayscale);
        QFETCH(int, variant);
        FixtureJpeg::Options options;
        options.width = width;
        options.height = height;
        options.grayscale = grayscale;
        options.variant = FixtureJpeg::Variant(variant);
        const QString file = path("figure.jpg");
        QVERIFY(FixtureJpeg::write(file, options));
        Decoded decoded;
        const JpegCodec::DecodeResult result = JpegCodec::decode(file, targetFor(decoded));
        // A figure that is too small would show up here as a failed decode, with the reason in the
        // test's output.
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QCOMPARE(decoded.width, width);
    }

    void encodeWritesBottomUpRows() {
        // 2 x 2: bottom row white, top row black
        std::vector<std::uint8_t> pixels{255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0};
        const QString file = path("rows.jpg");
        // The stride is 6 bytes, two pixels of three bytes with no padding.
        QVERIFY(JpegCodec::encode(file, pixels.data(), 2, 2, 6, 100));
        Decoded decoded;
        QVERIFY(decodeInto(file, decoded));
        // Rows come back bottom first and are 6 bytes long, so index 0 starts the bottom row and
        // index 6 the top row. The wide thresholds leave room for JPEG's losses; swapped rows
        // would still fail both checks.
        QVERIFY(decoded.bgr[0] > 200); // bottom-left
        QVERIFY(decoded.bgr[6] < 60);  // top-left
    }

    void encodedFileIsBaseline420() {
        std::vector<std::uint8_t> pixels(48 * 32 * 3, 128);
        const QString file = path("sub.jpg");
        QVERIFY(JpegCodec::encode(file, pixels.data(), 48, 32, 48 * 3, 75));
        const QByteArray bytes = readAll(file);
        // Finds the baseline start-of-frame marker. After its two bytes come the length (2), the
        // precision (1), the height (2) and the width (2), which puts the component count at
        // offset 9. Three bytes per component follow, with the sampling in the middle one: offsets
        // 11, 14 and 17.
        const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
        QVERIFY(sof > 0);
        QCOMPARE(quint8(bytes[sof + 9]), quint8(3));     // three components
        QCOMPARE(quint8(bytes[sof + 11]), quint8(0x22)); // Y 2x2
        QCOMPARE(quint8(bytes[sof + 14]), quint8(0x11)); // Cb 1x1
        QCOMPARE(quint8(bytes[sof + 17]), quint8(0x11)); // Cr 1x1
    }

    void failedWriteKeepsTheOldFile() {
        const QString file = path("old.jpg");
        const QByteArray old = FixtureJpeg::encode({});
        QVERIFY(FixtureJpeg::writeBytes(file, old));
        // A noisy picture compresses badly, so its file outgrows the limit.
        std::vector<std::uint8_t> pixels(256 * 256 * 3);
        quint32 state = 1;
        for (auto& byte : pixels) {
            // The unsigned product wraps around by definition, and the fixed start value gives the
            // same noise in every run. The top byte is taken because the low bits of such a
            // generator repeat after short periods.
            state = state * 1664525u + 1013904223u;
            byte = std::uint8_t(state >> 24);
        }
        JpegCodec::EncodeFailure failure;
        {
            // The limit lives in a block of its own, so it covers the encode and not the reads
            // that follow. The picture is 196608 bytes raw, so at quality 100 it cannot come near
            // 4096.
            FileSizeLimit limit(4096);
            QVERIFY(!JpegCodec::encode(file, pixels.data(), 256, 256, 256 * 3, 100, &failure));
        }
        QCOMPARE(failure.description, QString("File too large")); // the system's words for EFBIG
        QVERIFY(failure.code != 0);
        // The old file must survive byte for byte, so a failed encode may not have opened it for
        // writing or cut it short.
        QCOMPARE(readAll(file), old);
        // no temporary file left behind
        QCOMPARE(QDir(m_dir.path()).entryList({"old.jpg*"}, QDir::Files), QStringList{"old.jpg"});
    }

    // Quality is brought into the range 1 to 100: 0 acts as 1 and 500 as 100. Whole files can be
    // compared because equal pixels at equal quality give equal bytes.
    void qualityIsClamped() {
        std::vector<std::uint8_t> pixels(16 * 16 * 3, 77);
        QVERIFY(JpegCodec::encode(path("q0.jpg"), pixels.data(), 16, 16, 48, 0));
        QVERIFY(JpegCodec::encode(path("q1.jpg"), pixels.data(), 16, 16, 48, 1));
        QVERIFY(JpegCodec::encode(path("q500.jpg"), pixels.data(), 16, 16, 48, 500));
        QVERIFY(JpegCodec::encode(path("q100.jpg"), pixels.data(), 16, 16, 48, 100));
        QCOMPARE(readAll(path("q0.jpg")), readAll(path("q1.jpg")));
        QCOMPARE(readAll(path("q500.jpg")), readAll(path("q100.jpg")));
    }
};

QTEST_GUILESS_MAIN(TestJpegCodec)
#include "tst_jpegcodec.moc"
