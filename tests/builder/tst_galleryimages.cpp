#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "builder/mediapipeline.h"
#include "fixturejpeg.h"
#include "gallerycase.h"
#include "imaging/jpegfile.h"
#include "testenv.h"
#include "toolrun.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A process id no process has now.
qint64 deadPid() {
    for (qint64 pid = 4194000; pid > 1000; --pid) {
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
    }
    return 0;
}

// Names below folder that begin like the run's scratch files.
QStringList scratchFilesBelow(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().startsWith(".quillomar-"))
            found.append(QDir(folder).relativeFilePath(path));
    }
    return found;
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

    // Scratch files an interrupted run left behind (it was killed, or the machine went
    // down) are removed by the next run into the same folders; those of a run that is
    // still going, and the user's own files, stay.
    void leftoversOfEarlierRunsAreRemoved_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("removed");
        const QString dead = QString::number(deadPid());
        const QString alive = QString::number(QCoreApplication::applicationPid());
        QTest::newRow("thumbnail of a killed run") << "Thumbs/.quillomar-thumb-" + dead + "-3.jpg" << true;
        QTest::newRow("gallery image of a killed run")
            << "Images/.quillomar-image-" + dead + "-0.jpg" << true;
        QTest::newRow("half-written scratch file")
            << "Thumbs/.quillomar-thumb-" + dead + "-7.jpg.Xy12Ab" << true;
        QTest::newRow("page of a killed run") << ".quillomar-scratch-" + dead + "-0f1e2d3c4b5a6978" << true;
        QTest::newRow("scratch file of a run still going")
            << "Thumbs/.quillomar-thumb-" + alive + "-1.jpg" << false;
        QTest::newRow("the user's own hidden file") << "Images/.quillomar-notes.txt" << false;
    }
    void leftoversOfEarlierRunsAreRemoved() {
        QFETCH(QString, file);
        QFETCH(bool, removed);
        TestEnv::GalleryCase gallery(m_dir.filePath(QString("leftovers-") + QTest::currentDataTag()));
        gallery.addImage("a", "a.jpg");
        QVERIFY(gallery.prepare({"text gallery/" + file + " left over", "text outside/keep untouched"}));
        const QByteArray outside = TestEnv::treeDigest(gallery.root + "/outside");
        const TestEnv::RunOutcome outcome = gallery.generate("gallery");
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(0), why.constData());
        QCOMPARE(QFileInfo::exists(gallery.root + "/gallery/" + file), !removed);
        QCOMPARE(scratchFilesBelow(gallery.root + "/gallery"), removed ? QStringList{} : QStringList{file});
        QCOMPARE(TestEnv::treeDigest(gallery.root + "/outside"), outside);
    }

    // A file-size limit makes the write fail: the run ends through its failure ending,
    // with its message and no scratch file left, instead of dying by SIGXFSZ.
    void sizeLimitEndsTheRunThroughItsFailure_data() {
        QTest::addColumn<int>("keepSize");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain copy") << 1 << "File Error: Unable to copy the File \"{src}/big.jpg\".";
        QTest::newRow("decoded image") << 0 << "Error";
    }
    void sizeLimitEndsTheRunThroughItsFailure() {
        QFETCH(int, keepSize);
        QFETCH(QString, message);
        TestEnv::GalleryCase gallery(m_dir.filePath(QString("fsize-") + QTest::currentDataTag()));
        FixtureJpeg::Options big;
        big.width = 1200;
        big.height = 900;
        big.quality = 100;
        QVERIFY(FixtureJpeg::write(gallery.sources + "big.jpg", big));
        QVERIFY(QFileInfo(gallery.sources + "big.jpg").size() > 64 * 1024);
        gallery.addImage("big", "big.jpg");
        QVERIFY(gallery.apply({"ImageModify.Resize.KeepSize=" + QString::number(keepSize)}));
        gallery.project.ImageModify.Resize.Width = "1200";
        gallery.project.ImageModify.Resize.Height = "900";
        gallery.project.ImageModify.Quality = 100;
        const QByteArray sources = TestEnv::treeDigest(gallery.sources);
        TestEnv::RunLimits limits;
        limits.fileSizeBytes = 32 * 1024;
        const TestEnv::RunOutcome outcome = gallery.generate("gallery", limits);
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(1), why.constData());
        QVERIFY2(outcome.out.contains("Gallery not completed"), outcome.out.constData());
        QVERIFY2(QString::fromUtf8(outcome.err).contains(gallery.expand(message)), outcome.err.constData());
        QCOMPARE(scratchFilesBelow(gallery.root + "/gallery"), QStringList{});
        QCOMPARE(TestEnv::treeDigest(gallery.sources), sources);
    }
};

QTEST_MAIN(TestGalleryImages)
#include "tst_galleryimages.moc"
