#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "builder/mediapipeline.h"
#include "fixturejpeg.h"
#include "imaging/jpegfile.h"
#include "testenv.h"

namespace {

constexpr qint64 MiB = qint64(1) << 20;

} // namespace

class TestMediaPipeline : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    MediaJob job(const QString& name, const QString& source = {}) {
        MediaJob job;
        job.source = source.isEmpty() ? path("source.jpg") : source;
        job.gallery = true;
        job.display = {320, 240};
        job.galleryScratch = path(name + "-image.jpg");
        job.thumbnail = true;
        job.thumb = {80, 60};
        job.thumbScratch = path(name + "-thumb.jpg");
        return job;
    }

    static MediaSettings resizing() {
        MediaSettings settings;
        settings.image.Resize.KeepSize = 0;
        settings.image.Resize.PhysicalResize = 1;
        return settings;
    }

    qint64 needOf(const MediaJob& job, const MediaSettings& settings) {
        JpegCodec::Header header;
        if (!JpegCodec::readHeader(job.source, header))
            return -1;
        return MediaJobBytes(job, settings, header);
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        FixtureJpeg::Options options;
        options.width = 1600;
        options.height = 1200;
        QVERIFY(FixtureJpeg::write(path("source.jpg"), options));
        options.width = 3000;
        options.height = 3000;
        options.variant = FixtureJpeg::Variant::Progressive;
        QVERIFY(FixtureJpeg::write(path("slow.jpg"), options));
        options.width = 64;
        options.height = 48;
        QVERIFY(FixtureJpeg::writeBytes(
            path("claims.jpg"), FixtureJpeg::withClaimedSize(FixtureJpeg::encode(options), 17000, 17000)));
    }

    // The decoded source, the thumbnail's and the gallery image's buffers are all counted.
    void aJobNeedsItsSourceAndItsLargestOutput() {
        const MediaSettings settings = resizing();
        MediaJob both = job("need");
        const qint64 need = needOf(both, settings);
        QVERIFY(need > 1600 * 3 * 1200 + 320 * 3 * 240);
        QVERIFY(need < 1600 * 3 * 1200 + 16 * MiB);
        both.display = {6400, 4800};
        QVERIFY(needOf(both, settings) > need + 6400 * 3 * 4800);
    }

    // Each job needs more than half of the budget: however many workers, one runs at a time.
    void workersShareOneBudget() {
        const MediaSettings settings = resizing();
        QList<MediaJob> jobs;
        for (int i = 0; i < 6; ++i)
            jobs.append(job(QString("shared%1").arg(i)));
        const qint64 need = needOf(jobs.first(), settings);
        MediaPipeline pipeline(4, settings, jobs, need * 3 / 2);
        for (int i = 0; i < 6; ++i) {
            const MediaResult& result = pipeline.result(i);
            QVERIFY2(result.galleryWritten && result.thumbnailWritten, qPrintable(result.galleryReason));
        }
        QCOMPARE(pipeline.budget().peak(), need);
        QCOMPARE(pipeline.budget().inUse(), qint64(0));

        MediaPipeline roomy(4, settings, jobs, need * 4);
        for (int i = 0; i < 6; ++i)
            QVERIFY(roomy.result(i).galleryWritten);
        QVERIFY(roomy.budget().peak() <= need * 4);
    }

    void aJobThatAloneCannotFitFails() {
        MediaJob huge = job("huge", path("claims.jpg"));
        MediaPipeline pipeline(2, resizing(), {huge}, 1000 * MiB);
        const MediaResult& result = pipeline.result(0);
        QCOMPARE(result.gallery, MediaFailure::NoMemory);
        QCOMPARE(result.thumbnail, MediaFailure::NoMemory);
        QVERIFY2(result.galleryReason.startsWith("Out of memory: the image \"" + huge.source + "\" needs "),
                 qPrintable(result.galleryReason));
        QVERIFY2(result.galleryReason.endsWith(" MB, more than the 1000 MB this run may use."),
                 qPrintable(result.galleryReason));
        // Refused before its memory was taken.
        QCOMPARE(pipeline.budget().peak(), qint64(0));
        QVERIFY(!QFile::exists(huge.galleryScratch));
    }

    // A confirmed cancel stops the decode that the run waits for.
    void aCancelStopsTheWork() {
        MediaJob slow = job("slow", path("slow.jpg"));
        QElapsedTimer clock;
        clock.start();
        const MediaResult full = ProcessMedia(slow, resizing());
        const qint64 fullMs = clock.elapsed();
        QVERIFY(full.galleryWritten);

        bool cancelled = false;
        MediaPipeline pipeline(1, resizing(), {slow}, MemoryBudget::DefaultTotal(),
                               [&cancelled] { return cancelled; });
        cancelled = true;
        clock.restart();
        const MediaResult& result = pipeline.result(0);
        QCOMPARE(result.gallery, MediaFailure::Cancelled);
        QCOMPARE(result.thumbnail, MediaFailure::Cancelled);
        QVERIFY2(clock.elapsed() < fullMs,
                 qPrintable(QString("%1 of %2 ms").arg(clock.elapsed()).arg(fullMs)));
    }

    void amountsOutsideTheirRangeFail_data() {
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fade 300")
            << false << "fade" << 300
            << "Overflow: the Fade amount 300 of the gallery images is outside 0 to 255.";
        QTest::newRow("fade -1") << false << "fade" << -1
                                 << "Overflow: the Fade amount -1 of the gallery images is outside 0 to 255.";
        QTest::newRow("fade 255") << false << "fade" << 255 << "";
        QTest::newRow("fade 0") << false << "fade" << 0 << "";
        QTest::newRow("brightness -101")
            << false << "brightness" << -101
            << "Overflow: the Brightness amount -101 of the gallery images is below -100.";
        QTest::newRow("brightness -100") << false << "brightness" << -100 << "";
        QTest::newRow("brightness 500") << false << "brightness" << 500 << "";
        QTest::newRow("alpha 256")
            << false << "alpha" << 256
            << "Overflow: the watermark Alpha amount 256 of the gallery images is outside 0 "
               "to 255.";
        QTest::newRow("thumbnail fade 256")
            << true << "fade" << 256
            << "Overflow: the Fade amount 256 of the thumbnails is outside 0 to 255.";
        QTest::newRow("thumbnail alpha -1")
            << true << "alpha" << -1
            << "Overflow: the watermark Alpha amount -1 of the thumbnails is outside 0 "
               "to 255.";
    }
    void amountsOutsideTheirRangeFail() {
        QFETCH(bool, thumbnail);
        QFETCH(QString, setting);
        QFETCH(int, value);
        QFETCH(QString, reason);
        MediaSettings settings = resizing();
        ModifySettings& modify = thumbnail ? settings.thumb : settings.image;
        if (setting == "fade") {
            modify.Filters.Fade = 1;
            modify.Filters.FadeValue = value;
        } else if (setting == "brightness") {
            modify.Filters.Brightness = 1;
            modify.Filters.BrightnessValue = value;
        } else {
            modify.Watermark.Enabled = 1;
            modify.Watermark.Text = "(c)";
            modify.Watermark.Alpha = value;
        }
        const MediaJob amounts = job(QString("amount-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        const MediaResult result = ProcessMedia(amounts, settings);
        const MediaFailure failure = thumbnail ? result.thumbnail : result.gallery;
        const QString words = thumbnail ? result.thumbnailReason : result.galleryReason;
        QCOMPARE(words, reason);
        QCOMPARE(failure, reason.isEmpty() ? MediaFailure::None : MediaFailure::Overflow);
        // Nothing is written for the target that failed; the other is made as usual.
        QCOMPARE(QFile::exists(thumbnail ? amounts.thumbScratch : amounts.galleryScratch), reason.isEmpty());
        QVERIFY(QFile::exists(thumbnail ? amounts.galleryScratch : amounts.thumbScratch));
    }

    void aFailedEncodeGivesTheEncodersWords() {
        MediaJob unwritable = job("unwritable");
        unwritable.galleryScratch = path("no-such-folder/image.jpg");
        const MediaResult result = ProcessMedia(unwritable, resizing());
        QCOMPARE(result.gallery, MediaFailure::Encode);
        QVERIFY2(result.galleryReason.startsWith("Failed to save to JPG "), qPrintable(result.galleryReason));
        QVERIFY(result.thumbnailWritten);
    }
};

QTEST_MAIN(TestMediaPipeline)
#include "tst_mediapipeline.moc"
