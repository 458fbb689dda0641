/*
 * Tests how gallery images and thumbnails are made, at three levels: direct calls to ProcessMedia
 * and MediaPipeline, a generator run inside the test process with fake parts, and qmtool started
 * as a child process under resource limits. All cases share one temporary directory, which
 * initTestCase must fill first with a good source picture, a folder for bad sources and a sentinel
 * folder. The child-process cases digest the source folder before the run, and afterwards compare
 * both folders with their digests, so a failing run must also leave its surroundings alone.
 */
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "builder/generator.h"
#include "builder/mediapipeline.h"
#include "builder/publishsession.h"
#include "fileopens.h"
#include "filesizelimit.h"
#include "fixturejpeg.h"
#include "gallerycase.h"
#include "helper_fakes.h"
#include "imaging/jpegfile.h"
#include "limitedrun.h"
#include "project/projectwriter.h"
#include "testenv.h"
#include "toolrun.h"

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so two equal results
// mean something only once the files are known to exist.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A process id no process has now.
qint64 deadPid() {
    // The search goes down from just under 4194304, the highest process id limit of 64-bit Linux,
    // because high numbers are the least likely to be in use.
    for (qint64 pid = 4194000; pid > 1000; --pid) {
        // Signal 0 delivers nothing and only checks the target. Failure alone is not enough: EPERM
        // means the process exists but belongs to somebody else, so only ESRCH counts as dead.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
    }
    // Reached only if no id from 4194000 down to 1001 was reported as missing.
    return 0;
}

// Names below folder that begin like the run's scratch files.
QStringList scratchFilesBelow(const QString& folder) {
    QStringList found;
    // The scratch names start with a dot, so without Hidden the iterator would skip them all.
    // System adds entries such as FIFOs, which Files alone leaves out on Unix.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path is stored relative to the folder, so a test can compare the list directly with
        // the file name in its data row. Iteration order is not sorted; the callers expect one
        // entry at most.
        if (it.fileName().startsWith(".quillomar-"))
            found.append(QDir(folder).relativeFilePath(path));
    }
    return found;
}

// mkfifo fails when the name exists, so whatever is there goes first. That is also what lets a
// test swap a regular source for a FIFO under the same name.
bool makeFifo(const QString& path) {
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// The texts use carriage returns as the message box gets them. In-process tests compare them
// exactly, while verifyFailedWith turns them into line feeds before it searches the tool's output.
QString copyFailed(const QString& source, const QString& reason) {
    return "Unable to copy the File \"" + source + "\".\r\r" + reason;
}

QString runFailure(const QString& description, int number) {
    return "An Error has occurred during Creation of this Gallery:\r\r" + description + "\r\rError #" +
           QString::number(number);
}

// A server that takes every file without reading it.
class AcceptingPublish : public PublishSession {
public:
    StageOutcome Connect(GalleryRun&, RunContext&) override { return StageOutcome::Continue; }
    StageOutcome RunFolderUpload(GalleryRun&, RunContext&) override { return StageOutcome::Success; }
    bool CreateRemotePath(const QString&) override { return true; }
    bool CopyFile(const QString& localFile, const QString&, bool) override {
        // Keeps the local path in call order, so a test can tell which files got as far as the
        // upload.
        uploaded.append(localFile);
        return true;
    }
    // Denies holding any file; HoldingPublish overrides this to answer from its list.
    bool FileExists(const QString&) override { return false; }
    QString GetFileSizeText(const QString&) override { return "0KB"; }
    void AbortTransfer() override {}
    bool IsConnected() const override { return false; }
    void Close() override {}

    QStringList uploaded;
};

// A server that already holds some files: it answers for them and records every question.
class HoldingPublish : public AcceptingPublish {
public:
    bool CopyFile(const QString& localFile, const QString& remoteFile, bool overwrite) override {
        // The remote name is noted here and the local one by the base class, so sent and uploaded
        // grow in step.
        sent.append(remoteFile);
        return AcceptingPublish::CopyFile(localFile, remoteFile, overwrite);
    }
    bool FileExists(const QString& remoteFile) override {
        // Noted before the answer is known and without dropping repeats, so the size of the list
        // shows whether a file was asked about twice.
        asked.append(remoteFile);
        return held.contains(remoteFile);
    }
    QString GetFileSizeText(const QString&) override { return "7KB"; }

    // The test fills held before the run; the run itself fills asked and sent.
    QStringList held, asked, sent;
};

// What qmtool did, and the digest of the sources before it ran.
struct HostileRun {
    TestEnv::RunOutcome outcome;
    // Taken before the project file is written, so it is set even when the tool is not started.
    QByteArray sourcesBefore;
};

// What a hostile case may cost: the run under an address-space limit ends by itself with its
// message well inside these.
constexpr int HostileTimeoutMs = 60000;
// 1536 MiB, which is 1610612736 bytes.
constexpr qint64 HostileAddressSpace = qint64(1536) << 20;
// Half the timeout, so a run that ends by itself but slowly fails on this bound and not by being
// stopped.
constexpr qint64 HostileMaxElapsedMs = 30000;
// 524288 KB, that is 512 MB, a third of the address space: reserving memory is tolerated, filling
// it is not.
constexpr qint64 HostileMaxRssKb = 512 * 1024;
// AddressSanitizer reserves its shadow memory up front: no address-space limit, no memory bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#else
// Being a constant and not a macro, it can stand in ordinary expressions: runTool drops the
// address-space limit, verifyFailedWith drops the memory bound, and hostileSizesEndWithAMessage
// skips itself.
constexpr bool UnderAddressSanitizer = false;
#endif

} // namespace

// Qt Test runs the private slots that return void and take no parameters, and calls a matching
// _data slot first to get the rows. The helpers among the slots all take parameters, so they are
// not run as tests; a helper without any, returning void, would be.
class TestGalleryImages : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_sources;  // the hostile sources, made per case
    QString m_sentinel; // files no run may touch
    // Set once in initTestCase and compared after each tool run, so no test may write below the
    // sentinel folder.
    QByteArray m_sentinelDigest;

    // Asks for both outputs from the shared 640x480 source. The sizes are a half and an eighth of
    // it, so the 4:3 shape is kept and the results can be checked to the pixel. The scratch names
    // come from the job's name, so two jobs alive at once need different names.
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
        // Both paths keep their trailing slash, because file names are appended to them by plain
        // concatenation.
        m_sources = m_dir.filePath("sources/");
        m_sentinel = m_dir.filePath("sentinel/");
        QVERIFY(QDir().mkpath(m_sources));
        QVERIFY(QDir().mkpath(m_sentinel + "album"));
        QVERIFY(FixtureJpeg::write(m_sentinel + "album/photo.jpg", options));
        QVERIFY(FixtureJpeg::writeBytes(m_sentinel + "notes.txt", "nothing here may change"));
        // Must follow the last write into the sentinel folder, or the first comparison would
        // report a change made here.
        m_sentinelDigest = TestEnv::treeDigest(m_sentinel);
        QVERIFY(!m_sentinelDigest.isEmpty());
    }

    // Resizing needs the pixels only when KeepSize is 0 and PhysicalResize is 1: the second row
    // has PhysicalResize set and still needs no decode. A filter or a watermark needs them even at
    // kept size.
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
        // Only the image settings differ between the two runs. The thumbnail settings stay at
        // their defaults in both, so a difference between the thumbnails could come only from the
        // gallery side.
        filtered.image.Filters.Grayscale = 1;
        filtered.image.Filters.Brightness = 1;
        filtered.image.Watermark.Enabled = 1;
        const MediaResult a = ProcessMedia(job("plain"), plain);
        const MediaResult b = ProcessMedia(job("filtered"), filtered);
        // Guards the comparisons below: two missing files would both read as empty and pass as
        // equal.
        QVERIFY(a.galleryWritten && a.thumbnailWritten && b.galleryWritten && b.thumbnailWritten);
        QCOMPARE(bytesOf(m_dir.filePath("plain-thumb.jpg")), bytesOf(m_dir.filePath("filtered-thumb.jpg")));
        // The counterpart of the line above: it shows that the filters did take effect, without
        // which equal thumbnails would prove nothing.
        QVERIFY(bytesOf(m_dir.filePath("plain-image.jpg")) != bytesOf(m_dir.filePath("filtered-image.jpg")));
        int width = 0, height = 0;
        QVERIFY(GetJPGDimensions(m_dir.filePath("plain-image.jpg"), width, height));
        QCOMPARE(QSize(width, height), QSize(320, 240));
        QVERIFY(GetJPGDimensions(m_dir.filePath("plain-thumb.jpg"), width, height));
        QCOMPARE(QSize(width, height), QSize(80, 60));
    }

    void failuresAreReportedPerTarget() {
        MediaJob zero = job("zero");
        // A 0x0 thumbnail is an impossible target from a good source, so the decode succeeds and
        // only the thumbnail's own step fails; the gallery image must still be written.
        zero.thumb = {0, 0};
        const MediaResult result = ProcessMedia(zero, MediaSettings());
        QCOMPARE(result.thumbnail, MediaFailure::Resample);
        QVERIFY(result.galleryWritten);

        MediaJob missing = job("missing");
        // With no source the shared decode fails, so both targets carry the same failure and no
        // thumbnail file may appear.
        missing.source = m_dir.filePath("nowhere.jpg");
        const MediaResult gone = ProcessMedia(missing, MediaSettings());
        QCOMPARE(gone.gallery, MediaFailure::Decode);
        QCOMPARE(gone.thumbnail, MediaFailure::Decode);
        QVERIFY(!QFile::exists(missing.thumbScratch));
    }

    void pipelineGivesResultsInOrder() {
        // All six jobs use the same source and settings, so the first and the last thumbnail must
        // match byte for byte, whichever worker made them.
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
            // The inner block destroys the pipeline before the files are checked. Only result 0 is
            // asked for, yet the loop below expects the scratch files of all four jobs to be gone,
            // including those of job 0.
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
        // This test's own process stands in for the other run: it lives for as long as the tool
        // runs and has a different id from the tool.
        const QString alive = QString::number(QCoreApplication::applicationPid());
        QTest::newRow("thumbnail of a killed run") << "Thumbs/.quillomar-thumb-" + dead + "-3.jpg" << true;
        QTest::newRow("gallery image of a killed run")
            << "Images/.quillomar-image-" + dead + "-0.jpg" << true;
        QTest::newRow("half-written scratch file")
            << "Thumbs/.quillomar-thumb-" + dead + "-7.jpg.Xy12Ab" << true;
        QTest::newRow("page of a killed run") << ".quillomar-scratch-" + dead + "-0f1e2d3c4b5a6978" << true;
        QTest::newRow("scratch file of a run still going")
            << "Thumbs/.quillomar-thumb-" + alive + "-1.jpg" << false;
        // Carries the common prefix but no process id, so a cleanup that went by the prefix alone
        // would delete it and fail this row.
        QTest::newRow("the user's own hidden file") << "Images/.quillomar-notes.txt" << false;
    }
    void leftoversOfEarlierRunsAreRemoved() {
        QFETCH(QString, file);
        QFETCH(bool, removed);
        TestEnv::GalleryCase gallery(m_dir.filePath(QString("leftovers-") + QTest::currentDataTag()));
        gallery.addImage("a", "a.jpg");
        // The leftover is planted inside the target folder before the run, and a second file is
        // placed outside it to show that the cleanup does not reach further.
        QVERIFY(gallery.prepare({"text gallery/" + file + " left over", "text outside/keep untouched"}));
        const QByteArray outside = TestEnv::treeDigest(gallery.root + "/outside");
        const TestEnv::RunOutcome outcome = gallery.generate("gallery");
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(0), why.constData());
        QCOMPARE(QFileInfo::exists(gallery.root + "/gallery/" + file), !removed);
        // Covers the run's own scratch files as well: apart from a planted file that should stay,
        // nothing with the prefix may be left.
        QCOMPARE(scratchFilesBelow(gallery.root + "/gallery"), removed ? QStringList{} : QStringList{file});
        QCOMPARE(TestEnv::treeDigest(gallery.root + "/outside"), outside);
    }

    // A file-size limit makes the write fail: the run ends through its failure ending,
    // with its message and no scratch file left, instead of dying by SIGXFSZ.
    void sizeLimitEndsTheRunThroughItsFailure_data() {
        // The {src} in a message is filled in by gallery.expand at the check, as the folder is not
        // known here. The decoded row asks only for the word Error and so leaves the wording open.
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
        // The source must be well above the 32 KiB limit set below, or the plain copy would fit
        // and the run would succeed.
        QVERIFY(QFileInfo(gallery.sources + "big.jpg").size() > 64 * 1024);
        gallery.addImage("big", "big.jpg");
        QVERIFY(gallery.apply({"ImageModify.Resize.KeepSize=" + QString::number(keepSize)}));
        // Keeping the source's own 1200x900 at quality 100 makes the encoded picture large too, so
        // the decoded row also runs into the limit.
        gallery.project.ImageModify.Resize.Width = "1200";
        gallery.project.ImageModify.Resize.Height = "900";
        gallery.project.ImageModify.Quality = 100;
        const QByteArray sources = TestEnv::treeDigest(gallery.sources);
        TestEnv::RunLimits limits;
        limits.fileSizeBytes = 32 * 1024;
        const TestEnv::RunOutcome outcome = gallery.generate("gallery", limits);
        QByteArray why;
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        // Exit code 1 means the program ended by itself; death by SIGXFSZ would not pass as an
        // exit.
        QVERIFY2(outcome.exitedWith(1), why.constData());
        QVERIFY2(outcome.out.contains("Gallery not completed"), outcome.out.constData());
        QVERIFY2(QString::fromUtf8(outcome.err).contains(gallery.expand(message)), outcome.err.constData());
        QCOMPARE(scratchFilesBelow(gallery.root + "/gallery"), QStringList{});
        QCOMPARE(TestEnv::treeDigest(gallery.sources), sources);
    }

    // A run over the given sources with the fakes, one image per source.
    GalleryRun runOver(const QString& name, const QStringList& sources) {
        // The images are called img0, img1 and so on, in the order of the sources. Tests rely on
        // these names in remote paths such as Images/img0.jpg and in progress texts, and on the
        // order when they expect a particular picture to fail. The target folder comes from the
        // name, so runs do not share output.
        GalleryRun run;
        for (int i = 0; i < sources.size(); ++i)
            run.Images.append(TestImage(QString("img%1").arg(i), sources.at(i)));
        run.TargetFolder = m_dir.filePath("run-" + name + "/");
        run.IndexFileName = "index.htm";
        run.Mode = GalleryMode::Create;
        run.Overwrite = true;
        run.ProjectFolder = m_sources;
        return run;
    }

    // Gives back the full path, or an empty string if the write failed. The files stay until the
    // whole test ends and some names in this folder become FIFOs, so cases use names of their own:
    // opening a FIFO for writing would wait for a reader.
    QString source(const QString& name, const QByteArray& bytes) {
        const QString file = m_sources + name;
        return FixtureJpeg::writeBytes(file, bytes) ? file : QString();
    }

    // qmtool runs the project under the hostile limits.
    HostileRun runTool(const QString& name, const GalleryProject& project, const QStringList& sources,
                       int jobs, qint64 addressSpace = HostileAddressSpace) {
        HostileRun run;
        // The caller must have made its sources by now, since any file added later would count as
        // a change by the run.
        run.sourcesBefore = TestEnv::treeDigest(m_sources);
        QList<ImageEntry> rows;
        for (int i = 0; i < sources.size(); ++i)
            rows.append(TestImage(QString("img%1").arg(i), sources.at(i)));
        // If the project file cannot be written, the outcome stays as constructed and the tool is
        // not started.
        const QString projectFile = m_dir.filePath(name + ".qmp");
        if (!WriteProjectFile(projectFile, project, rows))
            return run;
        TestEnv::RunLimits limits;
        limits.timeoutMs = HostileTimeoutMs;
        limits.addressSpaceBytes = UnderAddressSanitizer ? 0 : addressSpace;
        limits.workingDirectory = m_dir.path();
        // The output folder lies beside the sources and the sentinel folder in the same directory,
        // so a run that strays from its target can be seen in their digests.
        run.outcome = TestEnv::runLimited(TestEnv::qmtoolPath(),
                                          {"generate", projectFile, m_dir.filePath("out-" + name),
                                           "--overwrite", "--quiet", "--jobs", QString::number(jobs)},
                                          limits);
        return run;
    }

    // The case's message came out, within the time and memory bounds, and nothing outside the
    // target changed.
    void verifyFailedWith(const HostileRun& run, const QStringList& fragments) {
        // A failed check returns from this helper only and not from the test, so the tests call it
        // as their last statement.
        const TestEnv::RunOutcome& outcome = run.outcome;
        QVERIFY2(outcome.exitedWith(1), outcome.describe());
        qInfo("%lld ms, peak %lld KB", outcome.elapsedMs, outcome.peakRssKb);
        // The output and the expected fragments get the same line ends, so the comparison does not
        // depend on how the tool prints the breaks inside a message.
        const QString err = QString::fromUtf8(outcome.err).replace(u'\r', u'\n');
        for (const QString& fragment : fragments)
            QVERIFY2(err.contains(QString(fragment).replace(u'\r', u'\n')),
                     qPrintable(fragment + "\n--- not in ---\n" + err));
        QVERIFY2(outcome.elapsedMs < HostileMaxElapsedMs, outcome.describe());
        QVERIFY2(UnderAddressSanitizer || outcome.peakRssKb < HostileMaxRssKb, outcome.describe());
        // These come last and apply to failing runs in particular: an error ending must not have
        // touched the sentinel files or the sources.
        QCOMPARE(TestEnv::treeDigest(m_sentinel), m_sentinelDigest);
        QCOMPARE(TestEnv::treeDigest(m_sources), run.sourcesBefore);
    }

    // KeepSize 0 with PhysicalResize 1 is the combination that forces a decode, so a hostile
    // picture cannot get by as a plain copy unless the caller sets KeepSize again.
    static GalleryProject resizedTo(const QString& width, const QString& height, int keepAspect) {
        GalleryProject project;
        project.ImageModify.Resize.KeepSize = 0;
        project.ImageModify.Resize.PhysicalResize = 1;
        project.ImageModify.Resize.KeepAspectRatio = keepAspect;
        project.ImageModify.Resize.SetWidth = 0;
        project.ImageModify.Resize.Width = width;
        project.ImageModify.Resize.Height = height;
        return project;
    }

    // Each picture's failure shows its own reason below the stage's words.
    void imageFailuresShowTheirReason_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("keepSize");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("reason");
        FixtureJpeg::Options options;
        options.width = 300;
        options.height = 200;
        // Encoded before the variant changes below, so the later rows that cut or relabel it start
        // from an ordinary picture.
        const QByteArray good = FixtureJpeg::encode(options);
        options.variant = FixtureJpeg::Variant::Cmyk;
        const QByteArray cmyk = FixtureJpeg::encode(options);
        // The stage tells which step met the bad data first. A resized picture fails while its
        // gallery image is made; a kept-size CMYK file is copied without decoding, so the
        // thumbnail is the first to need its pixels.
        const QString copy = "Unable to copy the File";
        const QString load = "Unable to load JPG Image";
        QTest::newRow("CMYK, resized") << cmyk << 0 << copy << "CMYK and YCCK JPEG files are not supported.";
        QTest::newRow("CMYK, copied: the thumbnail fails")
            << cmyk << 1 << load << "CMYK and YCCK JPEG files are not supported.";
        // 65500 x 65500 is about 4290 megapixels, far above the limit of 300, although the file
        // itself stays small: only its stated size is changed.
        QTest::newRow("too large")
            << FixtureJpeg::withClaimedSize(good, 65500, 65500) << 0 << copy
            << "The image is too large: 65500 x 65500 pixels (the limit is 300 megapixels).";
        // The two bytes in the message are the letters n and o, which begin the text.
        QTest::newRow("not a JPEG") << QByteArray("not a JPEG at all") << 0 << copy
                                    << "Not a JPEG file: starts with 0x6e 0x6f";
        // FF D9 is the end-of-image marker, so the data stops in an orderly way halfway through.
        // libjpeg treats this as a mere warning and fills in the rest; the test requires a
        // failure.
        QTest::newRow("half, then end of image")
            << good.left(good.size() / 2) + QByteArray("\xFF\xD9", 2) << 0 << copy
            << "Corrupt JPEG data: premature end of data segment";
        QTest::newRow("a FIFO, resized")
            << QByteArray("fifo") << 0 << copy << "The file is not a regular file.";
        QTest::newRow("a FIFO, copied")
            << QByteArray("fifo") << 1 << copy << "The file is not a regular file.";
    }
    void imageFailuresShowTheirReason() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, keepSize);
        QFETCH(QString, stage);
        QFETCH(QString, reason);
        // Makes a plain file name from the row's tag: "CMYK, copied: the thumbnail fails" becomes
        // "CMYK-copied-the-thumbnail-fails".
        const QString name = QString(QTest::currentDataTag()).replace(' ', '-').remove(':').remove(',');
        QString bad = m_sources + name + ".jpg";
        // The word fifo is a mark and not file content: that row gets a real FIFO under the name.
        if (bytes == "fifo")
            QVERIFY(makeFifo(bad));
        else
            QVERIFY(FixtureJpeg::writeBytes(bad, bytes));
        // The good picture comes first, so the message has to name the second one, and comparing
        // the whole list shows that nothing else was reported.
        GalleryRun run = runOver(name, {m_dir.filePath("source.jpg"), bad});
        run.Project.ImageModify.Resize.KeepSize = keepSize;
        GeneratorHarness harness;
        QVERIFY(!harness.run(run));
        QCOMPARE(harness.messages.texts(), QStringList{stage + " \"" + bad + "\".\r\r" + reason});
        QCOMPARE(harness.messages.shown.at(0).title, QString("File Error"));
        QVERIFY(harness.progress->closeCaption()); // the failure ending
    }

    // Publishing uploads an unchanged source straight from its file; a FIFO is refused first,
    // as the upload would wait on it with the connection open.
    void aFifoSourceIsNotUploaded() {
        const QString fifo = m_sources + "published.jpg";
        QVERIFY(makeFifo(fifo));
        GalleryRun run = runOver("publish-fifo", {m_dir.filePath("source.jpg"), fifo});
        run.Mode = GalleryMode::Publish;
        run.RemoteIndexFileName = "index.htm";
        // At kept size with no filter or watermark the gallery image is the source itself, which
        // is the case where the upload would open the source.
        run.Project.ImageModify.Resize.KeepSize = 1;
        AcceptingPublish publish;
        GeneratorHarness harness;
        harness.publish = &publish;
        harness.tempFolderLocation = m_dir.filePath("temp");
        QVERIFY(!harness.run(run));
        QCOMPARE(harness.messages.texts(), QStringList{copyFailed(fifo, "The file is not a regular file.")});
        QCOMPARE(harness.messages.shown.at(0).title, QString("File Error"));
        // The first source was uploaded and the FIFO was not offered to the server at all.
        QCOMPARE(publish.uploaded, QStringList{m_dir.filePath("source.jpg")});
    }

    // Publishing without Overwrite asks the server before anything is decoded: a source whose
    // gallery image and thumbnail the server holds is never opened, one whose thumbnail alone
    // is missing is decoded for the thumbnail only, and each file is asked about once.
    void publishDecodesOnlyWhatTheServerLacks() {
        // A folder of its own, so that the watch on file opens sees these six sources and not
        // those of other cases.
        const QString folder = m_sources + "asked/";
        QVERIFY(QDir().mkpath(folder));
        QStringList sources;
        for (int i = 0; i < 6; ++i) {
            sources.append(folder + QString("src%1.jpg").arg(i));
            QVERIFY(QFile::copy(m_dir.filePath("source.jpg"), sources.last()));
        }
        GalleryRun run = runOver("asked", sources);
        run.Mode = GalleryMode::Publish;
        run.Overwrite = false;
        run.RemoteIndexFileName = "index.htm";
        HoldingPublish publish;
        // The server holds gallery images 1 to 5 and thumbnails 1 to 4. So source 0 lacks both
        // files, source 5 lacks only its thumbnail, and sources 1 to 4 need no work.
        for (int i = 1; i < 6; ++i)
            publish.held << QString("Images/img%1.jpg").arg(i);
        for (int i = 1; i < 5; ++i)
            publish.held << QString("Thumbs/thumb_img%1.jpg").arg(i);
        // Created after the copies are made, so that writing them is not counted as opening a
        // source.
        TestEnv::FileOpens opens(folder);
        QVERIFY(opens.isWatching());
        GeneratorHarness harness;
        harness.jobs = 2;
        harness.publish = &publish;
        harness.tempFolderLocation = m_dir.filePath("temp");
        // The information pass reads every header; only the opens after it are work.
        harness.onText2 = [&opens](const QString& text) {
            if (text == "Creating Directories...")
                opens.take();
        };
        QVERIFY2(harness.run(run), qPrintable(harness.messages.texts().join(" | ")));
        QStringList opened = opens.take();
        // One source may be opened more than once, and two jobs may open theirs in either order,
        // so the names are reduced to a sorted set before comparing.
        opened.removeDuplicates();
        opened.sort();
        QCOMPARE(opened, (QStringList{"src0.jpg", "src5.jpg"}));
        // Leaves out pages and other uploads. The order still counts here: pictures are sent in
        // image order, each gallery image before its thumbnail.
        const QStringList pictures = publish.sent.filter(QRegularExpression("^(Images|Thumbs)/"));
        QCOMPARE(pictures,
                 (QStringList{"Images/img0.jpg", "Thumbs/thumb_img0.jpg", "Thumbs/thumb_img5.jpg"}));
        QStringList asked = publish.asked.filter(QRegularExpression("^(Images|Thumbs)/"));
        // Six images with two files each make 12 questions. The size must still be 12 without
        // duplicates, so no file was asked about twice and none was left out.
        QCOMPARE(asked.size(), 12);
        asked.removeDuplicates();
        QCOMPARE(asked.size(), 12);
    }

    // An encoder failure is the JPEG writer's error: the run's "Failure" with its number.
    void aFailedEncodeIsTheWritersError() {
        GalleryRun run = runOver("encode", {m_dir.filePath("source.jpg")});
        GeneratorHarness harness;
        bool ok = true;
        {
            // The limit lasts only for the run: the block ends it before the checks, while ok is
            // declared outside so the result outlives it. 2048 bytes are too few for the encoded
            // picture.
            FileSizeLimit limit(2048);
            ok = harness.run(run);
        }
        QVERIFY(!ok);
        // 37: libjpeg's output-file write error; then the system's words for the size limit.
        QCOMPARE(harness.messages.texts(),
                 QStringList{runFailure("Failed to save to JPG 37 (File too large)", 26001)});
        QCOMPARE(harness.messages.shown.at(0).title, QString("Failure"));
    }

    void amountsOutsideTheirRangeFailTheRun_data() {
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<int>("fade");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<QString>("description");
        QTest::newRow("gallery fade 300")
            << false << 300 << 0
            << "Overflow: the Fade amount 300 of the gallery images is outside 0 to 255.";
        // The fade of 255 is the top of its allowed range, so this row also shows that the
        // boundary is accepted and brightness alone is at fault.
        QTest::newRow("thumbnail brightness -150")
            << true << 255 << -150 << "Overflow: the Brightness amount -150 of the thumbnails is below -100.";
    }
    void amountsOutsideTheirRangeFailTheRun() {
        QFETCH(bool, thumbnails);
        QFETCH(int, fade);
        QFETCH(int, brightness);
        QFETCH(QString, description);
        GalleryRun run = runOver(QString("amounts-%1").arg(int(thumbnails)), {m_dir.filePath("source.jpg")});
        // A reference into the run, so the changes below reach its settings. The chosen section
        // must fit the description, which names either the gallery images or the thumbnails.
        FilterSettings& filters =
            thumbnails ? run.Project.ThumbModify.Filters : run.Project.ImageModify.Filters;
        filters.Fade = 1;
        filters.FadeValue = fade;
        // Zero leaves the filter off, so the fade row tests the fade alone.
        filters.Brightness = brightness != 0;
        filters.BrightnessValue = brightness;
        GeneratorHarness harness;
        QVERIFY(!harness.run(run));
        QCOMPARE(harness.messages.texts(), QStringList{runFailure(description, 6)});
        QCOMPARE(harness.messages.shown.at(0).title, QString("Failure"));
        // The run must stop before the index page is written.
        QVERIFY(!QFile::exists(run.TargetFolder + "index.htm"));
    }

    // A source swapped for a FIFO after it was measured, or after it was decoded, never
    // holds the run.
    void aSourceReplacedByAFifoNeverHangs_data() {
        // The swap is tied to a progress text. The early one comes before the source is opened for
        // its picture, so the run must refuse it; the late one comes when the picture is already
        // decoded, so the run no longer needs the source and completes.
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("completes");
        QTest::newRow("after the information pass") << "Collecting Image Information (complete)..." << false;
        QTest::newRow("after its decode") << "Copying File \"img1\"..." << true;
    }
    void aSourceReplacedByAFifoNeverHangs() {
        QFETCH(QString, when);
        QFETCH(bool, completes);
        FixtureJpeg::Options options;
        const QString name = completes ? "swap-late" : "swap-early";
        const QString first = source(name + "-0.jpg", FixtureJpeg::encode(options));
        const QString swapped = source(name + "-1.jpg", FixtureJpeg::encode(options));
        GalleryRun run = runOver(name, {first, swapped});
        GeneratorHarness harness;
        // Called by the run itself as it shows its progress, so the source has changed before the
        // run goes on.
        harness.onText2 = [&](const QString& text) {
            if (text != when)
                return;
            if (completes)
                QThread::msleep(300); // the worker has decoded it by now
            QVERIFY(makeFifo(swapped));
        };
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(harness.run(run), completes);
        // Opening a FIFO to read waits until somebody writes to it, and nobody does here. The
        // bound also catches a run that stalls and then recovers.
        QVERIFY(clock.elapsed() < 10000);
        if (!completes)
            QCOMPARE(harness.messages.texts(),
                     QStringList{copyFailed(swapped, "The file is not a regular file.")});
    }

    // Item: memory is bounded, and running out is a message.
    void hostileSizesEndWithAMessage_data() {
        // 17000 x 17000 is 289 megapixels, just under the limit of 300, so the size check lets
        // these pictures through and memory has to stop them. One row of 2147483647 pixels at 3
        // bytes takes 6442450941 bytes. The strip, scaled to height 300, would become 65500 x 300
        // = 19650000 pixels wide.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("addressSpace");
        QTest::newRow("eight 17000x17000 progressive rows on four workers")
            << "claims" << HostileAddressSpace;
        // Under 8 GB the 6.4 GB row buffer could be had, and its table once threw.
        QTest::newRow("width 2147483647") << "width" << (qint64(8) << 30);
        QTest::newRow("a 65500x1 strip kept in aspect at height 300") << "strip" << HostileAddressSpace;
    }
    void hostileSizesEndWithAMessage() {
        // Must come before anything is built: without the limit these sizes would really be
        // allocated.
        if (UnderAddressSanitizer)
            QSKIP("these cases need an address-space limit, which AddressSanitizer cannot run under");
        QFETCH(QString, kind);
        QFETCH(qint64, addressSpace);
        FixtureJpeg::Options options;
        QStringList sources;
        GalleryProject project = resizedTo("400", "300", 1);
        if (kind == "claims") {
            options.variant = FixtureJpeg::Variant::Progressive;
            // The files stay small, as only the stated size is raised; the cost arises when a
            // decoder believes it.
            const QByteArray claims =
                FixtureJpeg::withClaimedSize(FixtureJpeg::encode(options), 17000, 17000);
            for (int i = 0; i < 8; ++i)
                sources.append(source(QString("claims%1.jpg").arg(i), claims));
        } else if (kind == "width") {
            sources.append(source("width.jpg", FixtureJpeg::encode(options)));
            // Aspect is not kept here, so the enormous width is used as given and not reduced to
            // suit the height of 1.
            project = resizedTo("2147483647", "1", 0);
        } else {
            options.width = 65500;
            options.height = 1;
            sources.append(source("strip.jpg", FixtureJpeg::encode(options)));
        }
        const HostileRun outcome = runTool("memory-" + kind, project, sources, 4, addressSpace);
        // The amounts of memory are left out of the fragments, as they depend on the run. The
        // message must name the first source even with four workers, so it may not depend on which
        // of them fails first.
        verifyFailedWith(outcome, {"Failure: An Error has occurred during Creation of this Gallery:",
                                   "Out of memory: the image \"" + sources.first() + "\" needs ",
                                   " MB this run may use.", "Error #7"});
    }

    // Item: broken JPEGs are failures, slow ones are bounded.
    void brokenAndSlowJpegsAreBounded_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("half a file, then an end-of-image marker")
            << "half"
            << "Corrupt JPEG data: premature end of data segment";
        QTest::newRow("eight files of 2080 progressive scans on four workers")
            << "scans"
            << "The file has more than 100 scans.";
        QTest::newRow("a component that no scan carries")
            << "component"
            << "The scan data ends before the picture is complete.";
    }
    void brokenAndSlowJpegsAreBounded() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        FixtureJpeg::Options options;
        // Four megapixels, far below the size limit, so these files must be stopped by what is
        // wrong in their data and not by their dimensions.
        options.width = 2000;
        options.height = 2000;
        QStringList sources;
        if (kind == "half") {
            const QByteArray good = FixtureJpeg::encode(options);
            // The end marker makes the half file look finished, so reaching the end of the file
            // cannot be what gives it away.
            sources.append(source("half.jpg", good.left(good.size() / 2) + QByteArray("\xFF\xD9", 2)));
        } else if (kind == "scans") {
            const QByteArray scans = FixtureJpeg::encodeManyScans(options, 10);
            for (int i = 0; i < 8; ++i)
                sources.append(source(QString("scans%1.jpg").arg(i), scans));
        } else {
            // With one scan per component, ending the file before the third scan leaves two
            // complete components and nothing of the last one.
            options.variant = FixtureJpeg::Variant::ScanPerComponent;
            sources.append(
                source("component.jpg", FixtureJpeg::endedBeforeScan(FixtureJpeg::encode(options), 3)));
        }
        const HostileRun outcome = runTool("broken-" + kind, resizedTo("400", "300", 1), sources, 4);
        verifyFailedWith(outcome, {"File Error: " + copyFailed(sources.first(), reason)});
    }

    // Item: no input hangs, for image sources. (A source that turns into a FIFO once the project
    // is open is aSourceReplacedByAFifoNeverHangs and imageFailuresShowTheirReason.)
    void nonRegularSourcesNeverHang_data() {
        QTest::addColumn<int>("keepSize");
        QTest::newRow("a FIFO to be resized") << 0;
        QTest::newRow("a FIFO copied as it is") << 1;
    }
    void nonRegularSourcesNeverHang() {
        QFETCH(int, keepSize);
        const QString fifo = m_sources + QString("pipe%1.jpg").arg(keepSize);
        QVERIFY(makeFifo(fifo));
        GalleryProject project = resizedTo("400", "300", 1);
        // Replaces the value set by resizedTo. Both rows expect the same message, because the
        // refusal comes before the choice between copying and resizing.
        project.ImageModify.Resize.KeepSize = keepSize;
        // Opening the project measures every source: the FIFO is refused there, before a run.
        const HostileRun outcome = runTool(QString("fifo-%1").arg(keepSize), project, {fifo}, 4);
        verifyFailedWith(outcome, {"An Error occurred trying to read the image file \"" + fifo +
                                   "\":\r\rThe file is not a regular file.\r\rLoading Process cancelled."});
    }

    // Items: out-of-range amounts read from a project fail the run; JPEG reasons reach the user.
    void projectAmountsAndJpegReasons_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // This row holds its full message, while the others give only the reason: theirs also
        // names the source file, whose path is known only in the test.
        QTest::newRow("a Fade of 300")
            << "fade"
            << "Failure: " + runFailure("Overflow: the Fade amount 300 of the gallery "
                                        "images is outside 0 to 255.",
                                        6);
        QTest::newRow("a CMYK source") << "cmyk"
                                       << "CMYK and YCCK JPEG files are not supported.";
        QTest::newRow("a too-large source")
            << "large"
            << "The image is too large: 65500 x 65500 pixels (the limit is 300 megapixels).";
        QTest::newRow("a broken source") << "broken"
                                         << "Not a JPEG file: starts with 0x6e 0x6f";
    }
    void projectAmountsAndJpegReasons() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        FixtureJpeg::Options options;
        GalleryProject project = resizedTo("400", "300", 1);
        QByteArray bytes = FixtureJpeg::encode(options);
        if (kind == "fade") {
            // The picture stays good here, so the amount read back from the project file is the
            // only thing that can fail.
            project.ImageModify.Filters.Fade = 1;
            project.ImageModify.Filters.FadeValue = 300;
        } else if (kind == "cmyk") {
            options.variant = FixtureJpeg::Variant::Cmyk;
            bytes = FixtureJpeg::encode(options);
        } else if (kind == "large") {
            bytes = FixtureJpeg::withClaimedSize(bytes, 65500, 65500);
        } else {
            bytes = "not a JPEG at all";
        }
        const QString file = source(kind + ".jpg", bytes);
        // Wraps the bare reason in the copy failure that names the file.
        if (kind != "fade")
            message = "File Error: " + copyFailed(file, message);
        verifyFailedWith(runTool("reason-" + kind, project, {file}, 4), {message});
    }
};

// The class is declared in a .cpp file, so the code moc generates for it is included below;
// without that the members Q_OBJECT declares would have no definitions.
QTEST_MAIN(TestGalleryImages)
#include "tst_galleryimages.moc"
