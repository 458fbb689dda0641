/*
 * Runs the media pipeline on generated JPEG sources and checks its results, scratch files, memory
 * budget, order of work and page faults. Qt Test calls initTestCase before the tests, which then
 * share its source files. A test builds jobs and settings with the small helpers, then either
 * calls ProcessMedia directly for one job or gives a list to MediaPipeline and asks for results by
 * index. Asking for a result waits for that job, so what exists on disk at that moment shows how
 * far the other workers got.
 */
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

#include "builder/mediapipeline.h"
#include "fileopens.h"
#include "fixturejpeg.h"
#include "imaging/jpegfile.h"
#include "testenv.h"

namespace {

constexpr qint64 MiB = qint64(1) << 20;

// RUSAGE_SELF sums the faults of all threads in the process, so those of a pipeline's workers
// count too. The figure grows from process start; callers need the difference of two readings.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace

// One temporary directory serves the whole run and is removed with the object. Scratch files stay
// there between tests, and several tests check whether a file exists, so each test needs job names
// of its own.
class TestMediaPipeline : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Asks for both targets, a gallery image within 320x240 and a thumbnail within 80x60, from
    // source.jpg unless another path is given. The name becomes the stem of both scratch files:
    // "need" gives need-image.jpg and need-thumb.jpg.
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

    // Only the gallery image's settings change here; the thumbnail keeps its defaults.
    static MediaSettings resizing() {
        MediaSettings settings;
        settings.image.Resize.KeepSize = 0;
        settings.image.Resize.PhysicalResize = 1;
        return settings;
    }

    // Works from the JPEG header without decoding. An unreadable source gives -1, which no real
    // need can equal.
    qint64 needOf(const MediaJob& job, const MediaSettings& settings) {
        JpegCodec::Header header;
        if (!JpegCodec::readHeader(job.source, header))
            return -1;
        return MediaJobBytes(job, settings, header);
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        // The same options object is changed step by step, so the order matters: slow.jpg,
        // claims.jpg and slower.jpg are all progressive because the variant stays set until the
        // reset before tiny.jpg.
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
        // The file holds 64x48 pixels, but its header claims 17000x17000, so a huge need can be
        // tested without a huge file.
        QVERIFY(FixtureJpeg::writeBytes(
            path("claims.jpg"), FixtureJpeg::withClaimedSize(FixtureJpeg::encode(options), 17000, 17000)));
        options.width = 4000;
        options.height = 4000;
        QVERIFY(FixtureJpeg::write(path("slower.jpg"), options));
        options = {};
        QVERIFY(FixtureJpeg::write(path("tiny.jpg"), options));
        QVERIFY(QDir().mkpath(path("opens")));
    }

    // A slow job first and small ones after it: what the second worker made while the run
    // waited for the first result.
    QList<MediaJob> slowThenTiny(const QString& name, int tiny) {
        QList<MediaJob> jobs{job(name + "0", path("slower.jpg"))};
        for (int i = 1; i <= tiny; ++i)
            jobs.append(job(name + QString::number(i), path("tiny.jpg")));
        return jobs;
    }

    // The decoded source, the thumbnail's and the gallery image's buffers are all counted.
    void aJobNeedsItsSourceAndItsLargestOutput() {
        const MediaSettings settings = resizing();
        MediaJob both = job("need");
        const qint64 need = needOf(both, settings);
        // 1600 * 3 * 1200 is 5,760,000 bytes for the source and 320 * 3 * 240 is 230,400 for the
        // gallery image. The need must exceed their sum, 5,990,400, yet stay within 16 MiB of the
        // source alone.
        QVERIFY(need > 1600 * 3 * 1200 + 320 * 3 * 240);
        QVERIFY(need < 1600 * 3 * 1200 + 16 * MiB);
        both.display = {6400, 4800};
        // The larger output takes 92,160,000 bytes. The need has to grow by more than that,
        // although the small output was already counted in the first figure.
        QVERIFY(needOf(both, settings) > need + 6400 * 3 * 4800);
    }

    // Each job needs more than half of the budget: however many workers, one runs at a time.
    void workersShareOneBudget() {
        const MediaSettings settings = resizing();
        QList<MediaJob> jobs;
        for (int i = 0; i < 6; ++i)
            jobs.append(job(QString("shared%1").arg(i)));
        const qint64 need = needOf(jobs.first(), settings);
        // With one and a half times the need, a second job would bring the total to twice the need
        // and must wait. The peak therefore has to equal one job's need exactly.
        MediaPipeline pipeline(4, settings, jobs, need * 3 / 2);
        for (int i = 0; i < 6; ++i) {
            const MediaResult& result = pipeline.result(i);
            QVERIFY2(result.galleryWritten && result.thumbnailWritten, qPrintable(result.galleryReason));
        }
        QCOMPARE(pipeline.budget().peak(), need);
        // Read as soon as the last result is handed over, so a job must return its memory before
        // its result is given out.
        QCOMPARE(pipeline.budget().inUse(), qint64(0));

        MediaPipeline roomy(4, settings, jobs, need * 4);
        for (int i = 0; i < 6; ++i)
            QVERIFY(roomy.result(i).galleryWritten);
        // Only the upper limit is checked, since how many of the four workers overlap depends on
        // scheduling.
        QVERIFY(roomy.budget().peak() <= need * 4);
    }

    void aJobThatAloneCannotFitFails() {
        MediaJob huge = job("huge", path("claims.jpg"));
        // At three bytes a pixel the claimed source is 867,000,000 bytes, about 827 MiB, which
        // alone would fit in 1000 MiB. The refusal depends on the other memory counted for the
        // job.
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
        // An uncancelled run of the same job gives the time to beat, so no fixed limit for the
        // machine is needed.
        const MediaResult full = ProcessMedia(slow, resizing());
        const qint64 fullMs = clock.elapsed();

        QVERIFY(full.galleryWritten);

        // Captured by reference, so it has to be declared before the pipeline and outlive it. It
        // is still false at construction and turns true before the result is asked for.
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

    // Finished jobs hold no pixels, so the workers run ahead of the result the run waits for
    // as far as the scratch files allow, not a fixed number of jobs.
    void workersRunAheadOfASlowImage() {
        const QList<MediaJob> jobs = slowThenTiny("ahead", 8);
        MediaPipeline pipeline(2, resizing(), jobs);
        QVERIFY(pipeline.result(0).galleryWritten);
        QStringList made;
        // Looks at the disk instead of calling result(i), which would wait for the job and hide
        // whether it was already done.
        for (int i = 1; i < jobs.size(); ++i) {
            if (QFile::exists(jobs.at(i).galleryScratch) && QFile::exists(jobs.at(i).thumbScratch))
                made.append(QString::number(i));
        }
        QCOMPARE(made.size(), 8);
    }

    // Scratch files for the bytes of three jobs: the slow one and the next two.
    void theScratchBoundStopsTheWorkers() {
        const QList<MediaJob> jobs = slowThenTiny("bound", 8);
        MediaPipeline::Options options;
        options.scratchBytes = 3 * MediaPipeline::ScratchEstimate(jobs.first());
        MediaPipeline pipeline(
            2, resizing(), int(jobs.size()), [&jobs](int index) { return jobs.at(index); }, options);
        QVERIFY(pipeline.result(0).galleryWritten);
        // Jobs 1 and 2 fit beside the slow one; 3 to 8 must not exist yet. This check has to
        // precede the next loop, which takes the remaining results and expects those jobs to be
        // made after all.
        for (int i = 1; i < jobs.size(); ++i)
            QCOMPARE(QFile::exists(jobs.at(i).galleryScratch), i <= 2);
        for (int i = 1; i < jobs.size(); ++i)
            QVERIFY(pipeline.result(i).galleryWritten);
    }

    // A large image at the end of the list starts among the first, so the workers do not
    // wait for it at the end.
    void aLargeImageLateInTheListStartsEarly() {
        // A folder of its own keeps scratch files out of the watched opens, and a separate copy
        // for each job gives each source a distinct name.
        const QString folder = path("opens/");
        QList<MediaJob> jobs;
        for (int i = 0; i < 30; ++i) {
            const QString source = folder + QString("tiny%1.jpg").arg(i);
            QVERIFY(QFile::copy(path("tiny.jpg"), source));
            jobs.append(job(QString("late%1").arg(i), source));
        }
        QVERIFY(QFile::copy(path("slow.jpg"), folder + "large.jpg"));
        jobs.append(job("late-large", folder + "large.jpg"));
        // Watching starts after the copies are made, so copying is not recorded, and before the
        // pipeline exists, so its first opens are.
        TestEnv::FileOpens opens(folder);
        QVERIFY(opens.isWatching());
        MediaPipeline pipeline(2, resizing(), jobs);
        for (int i = 0; i < jobs.size(); ++i)
            QVERIFY(pipeline.result(i).galleryWritten);
        const QStringList order = opens.take();
        // indexOf gives -1 for a name that was never opened, hence the lower limit. The large
        // image is last of 31 jobs but must be among the first four opens.
        QVERIFY2(order.indexOf("large.jpg") >= 0 && order.indexOf("large.jpg") < 4,
                 qPrintable(order.join(' ')));
    }

    // One worker making image after image of one size maps and clears its pixel memory once;
    // counted in page faults, with huge pages off so each 4 KiB page shows.
    void aWorkerKeepsItsPixelMemory() {
        QCOMPARE(prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0), 0);
        // The first reading comes before the pipeline is built, so the worker's start and its
        // first use of memory are included. The count is part of the job names, keeping the two
        // runs' files apart.
        const auto faultsOf = [this](int count) {
            QList<MediaJob> jobs;
            for (int i = 0; i < count; ++i)
                jobs.append(job(QString("kept%1-%2").arg(count).arg(i)));
            const long before = minorFaults();
            MediaPipeline pipeline(1, resizing(), jobs);
            for (int i = 0; i < count; ++i) {
                if (!pipeline.result(i).galleryWritten)
                    return -1L;
            }
            return minorFaults() - before;
        };
        const long one = faultsOf(1);
        const long six = faultsOf(6);
        // Restored before the checks, because a failing QVERIFY2 returns from the test at once.
        prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
        // The source's buffer alone is 1406 pages.
        QVERIFY2(one >= 1406, qPrintable(QString::number(one)));
        // Fresh source buffers for the five further images would add at least 5 * 1406 = 7030
        // faults. Allowing less than 1406 extra leaves room for small allocations but not for one
        // more source buffer.
        QVERIFY2(six < one + 1406,
                 qPrintable(QString("%1 faults for one image, %2 for six").arg(one).arg(six)));
    }

    // An empty reason marks an amount that must be accepted. The rows sit on and just past the
    // limits; brightness has only a lower one, so 500 passes.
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
        // A reference, so the amount lands in the settings of the chosen target alone and the
        // other target stays valid.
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
        // The row's name makes the scratch files unique: "thumbnail fade 256" becomes
        // amount-thumbnail-fade-256. Otherwise a file from an earlier row could upset the
        // existence checks.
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

    // The gallery path lies in a folder that is never created, so the image can't be saved there.
    // The thumbnail has its own path and must still be written: one target's failure does not stop
    // the other.
    void aFailedEncodeGivesTheEncodersWords() {
        MediaJob unwritable = job("unwritable");
        unwritable.galleryScratch = path("no-such-folder/image.jpg");
        const MediaResult result = ProcessMedia(unwritable, resizing());
        QCOMPARE(result.gallery, MediaFailure::Encode);
        QVERIFY2(result.galleryReason.startsWith("Failed to save to JPG "), qPrintable(result.galleryReason));
        QVERIFY(result.thumbnailWritten);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestMediaPipeline)
#include "tst_mediapipeline.moc"
