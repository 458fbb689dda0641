#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "builder/mediapipeline.h"
#include "fixturejpeg.h"
#include "imaging/jpegfile.h"
#include "testenv.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestGalleryImages : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    MediaJob job(const QString& name) {
        MediaJob job;
        job.source = m_dir.filePath("source.jpg");
        job.gallery = true;
        job.display = {320, 240};
        job.galleryScratch = m_dir.filePath(name + "-image.jpg");
        job.thumbnail = true;
        job.thumb = {80, 60};
        job.thumbScratch = m_dir.filePath(name + "-thumb.jpg");
        return job;
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        FixtureJpeg::Options options;
        options.width = 640;
        options.height = 480;
        QVERIFY(FixtureJpeg::write(m_dir.filePath("source.jpg"), options));
    }

    void needsDecode_data() {
        QTest::addColumn<int>("keepSize");
        QTest::addColumn<int>("physicalResize");
        QTest::addColumn<int>("grayscale");
        QTest::addColumn<int>("watermark");
        QTest::addColumn<bool>("decode");
        QTest::newRow("resized") << 0 << 1 << 0 << 0 << true;
        QTest::newRow("kept size") << 1 << 1 << 0 << 0 << false;
        QTest::newRow("display size only") << 0 << 0 << 0 << 0 << false;
        QTest::newRow("kept size, grayscale") << 1 << 1 << 1 << 0 << true;
        QTest::newRow("kept size, watermark") << 1 << 1 << 0 << 1 << true;
    }
    void needsDecode() {
        QFETCH(int, keepSize);
        QFETCH(int, physicalResize);
        QFETCH(int, grayscale);
        QFETCH(int, watermark);
        QFETCH(bool, decode);
        ModifySettings image;
        image.Resize.KeepSize = keepSize;
        image.Resize.PhysicalResize = physicalResize;
        image.Filters.Grayscale = grayscale;
        image.Watermark.Enabled = watermark;
        QCOMPARE(GalleryImageNeedsDecode(image), decode);
    }

    // One decode feeds both; the gallery image's filters never reach the thumbnail.
    void thumbnailIgnoresTheGalleryFilters() {
        MediaSettings plain;
        MediaSettings filtered;
        filtered.image.Filters.Grayscale = 1;
        filtered.image.Filters.Brightness = 1;
        filtered.image.Watermark.Enabled = 1;
        const MediaResult a = ProcessMedia(job("plain"), plain);
        const MediaResult b = ProcessMedia(job("filtered"), filtered);
        QVERIFY(a.galleryWritten && a.thumbnailWritten && b.galleryWritten && b.thumbnailWritten);
        QCOMPARE(bytesOf(m_dir.filePath("plain-thumb.jpg")), bytesOf(m_dir.filePath("filtered-thumb.jpg")));
        QVERIFY(bytesOf(m_dir.filePath("plain-image.jpg")) != bytesOf(m_dir.filePath("filtered-image.jpg")));
        int width = 0, height = 0;
        QVERIFY(GetJPGDimensions(m_dir.filePath("plain-image.jpg"), width, height));
        QCOMPARE(QSize(width, height), QSize(320, 240));
        QVERIFY(GetJPGDimensions(m_dir.filePath("plain-thumb.jpg"), width, height));
        QCOMPARE(QSize(width, height), QSize(80, 60));
    }

    void failuresAreReportedPerTarget() {
        MediaJob zero = job("zero");
        zero.thumb = {0, 0};
        const MediaResult result = ProcessMedia(zero, MediaSettings());
        QCOMPARE(result.thumbnail, MediaFailure::Resample);
        QVERIFY(result.galleryWritten);

        MediaJob missing = job("missing");
        missing.source = m_dir.filePath("nowhere.jpg");
        const MediaResult gone = ProcessMedia(missing, MediaSettings());
        QCOMPARE(gone.gallery, MediaFailure::Decode);
        QCOMPARE(gone.thumbnail, MediaFailure::Decode);
        QVERIFY(!QFile::exists(missing.thumbScratch));
    }

    void pipelineGivesResultsInOrder() {
        QList<MediaJob> jobs;
        for (int i = 0; i < 6; ++i)
            jobs.append(job(QString("p%1").arg(i)));
        MediaPipeline pipeline(3, MediaSettings(), jobs);
        for (int i = 0; i < 6; ++i)
            QVERIFY(pipeline.result(i).thumbnailWritten);
        QCOMPARE(bytesOf(m_dir.filePath("p0-thumb.jpg")), bytesOf(m_dir.filePath("p5-thumb.jpg")));
    }

    void pipelineRemovesUntakenScratchFiles() {
        QList<MediaJob> jobs;
        for (int i = 0; i < 4; ++i)
            jobs.append(job(QString("u%1").arg(i)));
        {
            MediaPipeline pipeline(2, MediaSettings(), jobs);
            QVERIFY(pipeline.result(0).galleryWritten);
        }
        for (const MediaJob& j : jobs) {
            QVERIFY(!QFile::exists(j.galleryScratch));
            QVERIFY(!QFile::exists(j.thumbScratch));
        }
    }
};

QTEST_MAIN(TestGalleryImages)
#include "tst_galleryimages.moc"
