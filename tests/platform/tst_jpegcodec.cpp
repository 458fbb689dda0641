#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <vector>

#include <sys/resource.h>

#include "fixturejpeg.h"
#include "platform/jpegcodec.h"
#include "testenv.h"

namespace {

// Decoded pixels, bottom row first, rows of exactly width * 3 bytes.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;
    int targetCalls = 0;
};

bool decodeInto(const QString& path, Decoded& out, QString* error = nullptr,
                qint64 maxPixels = JpegCodec::DefaultMaxPixels) {
    const JpegCodec::RowTarget target = [&out](int width, int height, qint64& stride) -> std::uint8_t* {
        ++out.targetCalls;
        out.width = width;
        out.height = height;
        out.bgr.assign(size_t(width) * size_t(height) * 3, 0);
        stride = qint64(width) * 3;
        return out.bgr.data();
    };
    return JpegCodec::decode(path, target, error, maxPixels);
}

// Lowers the file size limit for one scope, so writes beyond it fail (EFBIG, no signal).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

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

        QTest::newRow("truncated in the scan") << good.left(good.size() / 2) << "Premature end of JPEG file";
        QTest::newRow("truncated in the header") << good.left(40) << "Premature end of JPEG file";
        QTest::newRow("not a JPEG") << QByteArray("GIF89a this is no jpeg") << "Not a JPEG file";
        QTest::newRow("0-byte file") << QByteArray() << "Empty input file";
        options.variant = FixtureJpeg::Variant::Cmyk;
        QTest::newRow("CMYK") << FixtureJpeg::encode(options)
                              << "CMYK and YCCK JPEG files are not supported.";
        QTest::newRow("header claims 65500x65500")
            << FixtureJpeg::withClaimedSize(good, 65500, 65500)
            << "The image is too large: 65500 x 65500 pixels (the limit is 300 megapixels).";
    }
    void badInput() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file = path("bad.jpg");
        QVERIFY(FixtureJpeg::writeBytes(file, bytes));
        Decoded decoded;
        QString error;
        QVERIFY(!decodeInto(file, decoded, &error));
        QVERIFY2(error.startsWith(reason), qPrintable(error));
        if (!reason.startsWith("Premature")) // a truncated scan fails after the memory was taken
            QCOMPARE(decoded.targetCalls, 0);
    }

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
        for (size_t i = 0; i < base.bgr.size(); ++i)
            worst = std::max(worst, std::abs(int(base.bgr[i]) - int(other.bgr[i])));
        QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));
    }

    void encodeWritesBottomUpRows() {
        // 2 x 2: bottom row white, top row black
        std::vector<std::uint8_t> pixels{255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0};
        const QString file = path("rows.jpg");
        QVERIFY(JpegCodec::encode(file, pixels.data(), 2, 2, 6, 100));
        Decoded decoded;
        QVERIFY(decodeInto(file, decoded));
        QVERIFY(decoded.bgr[0] > 200); // bottom-left
        QVERIFY(decoded.bgr[6] < 60);  // top-left
    }

    void encodedFileIsBaseline420() {
        std::vector<std::uint8_t> pixels(48 * 32 * 3, 128);
        const QString file = path("sub.jpg");
        QVERIFY(JpegCodec::encode(file, pixels.data(), 48, 32, 48 * 3, 75));
        const QByteArray bytes = readAll(file);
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
            state = state * 1664525u + 1013904223u;
            byte = std::uint8_t(state >> 24);
        }
        JpegCodec::EncodeFailure failure;
        {
            FileSizeLimit limit(4096);
            QVERIFY(!JpegCodec::encode(file, pixels.data(), 256, 256, 256 * 3, 100, &failure));
        }
        QVERIFY(!failure.description.isEmpty());
        QVERIFY(failure.code != 0);
        QCOMPARE(readAll(file), old);
        // no temporary file left behind
        QCOMPARE(QDir(m_dir.path()).entryList({"old.jpg*"}, QDir::Files), QStringList{"old.jpg"});
    }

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
