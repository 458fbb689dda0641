#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

#include "builder/generator.h"
#include "builder/publishsession.h"
#include "builder/uploadlog.h"
#include "fixturejpeg.h"
#include "helper_fakes.h"
#include "imaging/jpegfile.h"
#include "testenv.h"
#include "timetextsmain.h"

namespace {

QSize jpegSize(const QString& path) {
    int width = 0, height = 0;
    if (!GetJPGDimensions(path, width, height))
        return {};
    return {width, height};
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 mtimeOf(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return qint64(status.st_mtim.tv_sec);
}

void setOldTimes(const QString& path) {
    struct utimbuf times {
        1000000000, 1100000000
    };
    ::utime(QFile::encodeName(path).constData(), &times);
}

// 2030-06-15 08:04:02 local time (the test runs in UTC).
QDateTime fixedTime() {
    return QDateTime(QDate(2030, 6, 15), QTime(8, 4, 2));
}

// Every file below root, as relative path -> bytes.
QMap<QString, QByteArray> tree(const QString& root) {
    QMap<QString, QByteArray> files;
    QDir dir(root);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        files.insert(name, bytesOf(dir.filePath(name)));
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto inner = tree(dir.filePath(sub));
        for (auto it = inner.begin(); it != inner.end(); ++it)
            files.insert(sub + '/' + it.key(), it.value());
    }
    return files;
}

// A server that keeps what it is sent; a chosen upload fails (after a cancel, if asked).
class FakePublish : public PublishSession {
public:
    StageOutcome Connect(GalleryRun&, RunContext&) override {
        connected = true;
        return StageOutcome::Continue;
    }
    StageOutcome RunFolderUpload(GalleryRun&, RunContext&) override { return StageOutcome::Success; }
    bool CreateRemotePath(const QString& folder) override {
        folders.append(folder);
        return true;
    }
    bool CopyFile(const QString& localFile, const QString& remoteFile, bool) override {
        if (remoteFile.endsWith(failOn)) {
            if (cancelFirst)
                *cancelFirst = true;
            return false;
        }
        uploads.append(remoteFile);
        stored.insert(remoteFile, bytesOf(localFile));
        return true;
    }
    bool FileExists(const QString&) override { return false; }
    QString GetFileSizeText(const QString&) override { return "0KB"; }
    void AbortTransfer() override {}
    bool IsConnected() const override { return connected; }
    void Close() override { connected = false; }

    bool connected = false;
    QStringList folders, uploads;
    QMap<QString, QByteArray> stored;
    QString failOn = "never";
    bool* cancelFirst = nullptr;
};

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_sources;

    // Four sources: a wide one, a grayscale one, one of odd width and a small one.
    GalleryRun fixtureRun(const QString& target) {
        GalleryRun run;
        run.Images = {TestImage("wide", m_sources + "wide.jpg"), TestImage("gray", m_sources + "gray.jpg"),
                      TestImage("odd", m_sources + "odd.JPG"), TestImage("small", m_sources + "small.jpg")};
        run.TargetFolder = target;
        run.IndexFileName = "index.htm";
        run.Mode = GalleryMode::Create;
        run.Overwrite = true;
        run.ProjectFolder = m_sources;
        return run;
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
        m_sources = m_dir.filePath("sources/");
        QVERIFY(QDir().mkpath(m_sources));
        FixtureJpeg::Options wide;
        wide.width = 1920;
        wide.height = 1000;
        QVERIFY(FixtureJpeg::write(m_sources + "wide.jpg", wide));
        FixtureJpeg::Options gray;
        gray.width = 300;
        gray.height = 200;
        gray.grayscale = true;
        QVERIFY(FixtureJpeg::write(m_sources + "gray.jpg", gray));
        FixtureJpeg::Options odd;
        odd.width = 333;
        odd.height = 250;
        QVERIFY(FixtureJpeg::write(m_sources + "odd.JPG", odd));
        FixtureJpeg::Options small;
        QVERIFY(FixtureJpeg::write(m_sources + "small.jpg", small));
        QVERIFY(FixtureJpeg::write(m_sources + "tall.jpg", {.width = 900, .height = 1600}));
        QVERIFY(FixtureJpeg::write(
            m_sources + "huge.jpg",
            {.width = 3000, .height = 2250, .variant = FixtureJpeg::Variant::Progressive}));
        for (const char* name : {"wide.jpg", "gray.jpg", "odd.JPG", "small.jpg"})
            setOldTimes(m_sources + name);
        FixtureJpeg::Options arrow;
        arrow.width = 16;
        arrow.height = 16;
        QVERIFY(FixtureJpeg::write(m_sources + "next.jpg", arrow));
    }

    void writesTheGalleryAtItsSizes() {
        const QString target = m_dir.filePath("sizes/");
        GalleryRun run = fixtureRun(target);
        run.Project.ImageModify.Resize.KeepAspectRatio = 1;
        run.Project.ImageModify.Resize.SetWidth = 0;
        run.Project.ImageModify.Resize.Height = "300";
        run.Project.ThumbModify.Resize.KeepAspectRatio = 1;
        run.Project.ThumbModify.Resize.SetWidth = 1;
        run.Project.ThumbModify.Resize.Width = "120";
        run.Project.ImagePage.Links.Next.Graphic = "next.jpg"; // a bare name: the project folder
        GeneratorHarness harness;
        QVERIFY(harness.run(run));
        QVERIFY(harness.messages.shown.isEmpty());

        QCOMPARE(jpegSize(target + "Images/wide.jpg"), QSize(576, 300));
        QCOMPARE(jpegSize(target + "Images/gray.jpg"), QSize(450, 300));
        QCOMPARE(jpegSize(target + "Images/odd.JPG"), QSize(400, 300));
        QCOMPARE(jpegSize(target + "Thumbs/thumb_wide.jpg"), QSize(120, 63));
        QCOMPARE(jpegSize(target + "Thumbs/thumb_odd.JPG"), QSize(120, 90));
        QVERIFY(QFileInfo::exists(target + "index.htm"));
        QVERIFY(QFileInfo::exists(target + "Images/_imagelink_next.jpg"));
        // Re-encoded images carry their source's times.
        QCOMPARE(mtimeOf(target + "Images/wide.jpg"), mtimeOf(m_sources + "wide.jpg"));
        // No scratch file is left behind.
        for (const QString& name : tree(target).keys())
            QVERIFY2(!name.contains(".quillomar-"), qPrintable(name));

        // The progress: one step per image for each stage, the bar full at the end.
        QCOMPARE(harness.progress->maxima.last(), 4 * 5);
        QCOMPARE(harness.progress->GetProgress(), 20);
        QCOMPARE(harness.progress->caption(), QString("Creating Gallery"));
        QCOMPARE(harness.progress->text1(), QString("Please wait while the Gallery is being created..."));
        QVERIFY(harness.progress->texts2.contains("Copying File \"gray\"..."));
        QVERIFY(harness.progress->texts2.contains("Creating Thumbnail for File \"odd\"..."));
        QVERIFY(harness.progress->closed());
        QVERIFY(harness.mainWindow.enabled);
        QVERIFY(!harness.mainWindow.busy);
    }

    void keepSizeCopiesByteForByte() {
        const QString target = m_dir.filePath("copies/");
        GalleryRun run = fixtureRun(target);
        run.Project.ImageModify.Resize.KeepSize = 1;
        run.Project.ImageModify.Quality = 40; // the quality alone never re-encodes
        GeneratorHarness harness;
        QVERIFY(harness.run(run));
        for (const char* name : {"wide.jpg", "gray.jpg", "odd.JPG", "small.jpg"}) {
            QCOMPARE(bytesOf(target + "Images/" + name), bytesOf(m_sources + name));
            QCOMPARE(mtimeOf(target + "Images/" + name), mtimeOf(m_sources + name));
        }
    }

    void overwriteOffKeepsAnExistingFile() {
        const QString target = m_dir.filePath("keep/");
        QVERIFY(QDir().mkpath(target + "Images"));
        QVERIFY(FixtureJpeg::writeBytes(target + "Images/gray.jpg", "left by an earlier run"));
        GalleryRun run = fixtureRun(target);
        run.Overwrite = false;
        GeneratorHarness harness;
        QVERIFY(harness.run(run));
        QCOMPARE(bytesOf(target + "Images/gray.jpg"), QByteArray("left by an earlier run"));
        QVERIFY(QFileInfo::exists(target + "Images/wide.jpg"));
        QCOMPARE(harness.progress->GetProgress(), harness.progress->GetMax());
    }

    // The workers reorder the jobs and reuse their memory from one size to the next; the
    // files stay those of one worker.
    void oneWorkerAndManyWriteTheSameBytes_data() {
        QTest::addColumn<bool>("mixed");
        QTest::newRow("four sources") << false;
        QTest::newRow("mixed sizes, the largest last, large gallery images") << true;
    }
    void oneWorkerAndManyWriteTheSameBytes() {
        QFETCH(bool, mixed);
        QMap<QString, QByteArray> trees[2];
        for (int pass = 0; pass < 2; ++pass) {
            const QString target = m_dir.filePath(QString("jobs%1-%2/").arg(int(mixed)).arg(pass));
            GalleryRun run = fixtureRun(target);
            ModifySettings& image = run.Project.ImageModify;
            image.Filters.Brightness = 1;
            image.Filters.Fade = 1;
            image.Watermark.Enabled = 1;
            run.Project.ThumbModify.Filters.Grayscale = 1;
            run.Project.ThumbModify.Watermark.Enabled = 1;
            if (mixed) {
                // Resampled copies above the size that buffers are kept at, odd widths among them.
                image.Resize.Height = "1500";
                for (const char* file :
                     {"tall.jpg", "wide.jpg", "odd.JPG", "gray.jpg", "small.jpg", "wide.jpg", "huge.jpg"})
                    run.Images.append(TestImage(QString("more%1").arg(run.Images.size()), m_sources + file));
            }
            GeneratorHarness harness;
            harness.jobs = pass == 0 ? 1 : 4;
            QVERIFY(harness.run(run));
            trees[pass] = tree(target);
        }
        QCOMPARE(trees[0].keys(), trees[1].keys());
        for (const QString& name : trees[0].keys()) {
            if (name.endsWith(".jpg") || name.endsWith(".JPG"))
                QVERIFY2(trees[0].value(name) == trees[1].value(name), qPrintable(name));
        }
    }

    // The creation date comes from the run's clock, in the pages' local time.
    void fixedClockWritesTheCreationDate() {
        const QString target = m_dir.filePath("dated/");
        GalleryRun run = fixtureRun(target);
        run.Images.resize(1);
        run.Project.ThumbnailPage.BodyHeader =
            "<P><QUILLOMAR_GALLERY_CREATIONDATE_LONG>, <QUILLOMAR_GALLERY_CREATIONTIME_LONG></P>";
        run.Project.ImagePage.Use = 1;
        run.Project.ImagePage.BodyHeader =
            "<P><QUILLOMAR_GALLERY_CREATIONDATE_SHORT> <QUILLOMAR_GALLERY_CREATIONTIME_SHORT></P>";
        GeneratorHarness harness;
        harness.now = [] { return fixedTime(); };
        QVERIFY(harness.run(run));
        QVERIFY(bytesOf(target + "thumbpage_1.htm").contains("<P>Saturday, 15 June 2030, 08:04:02 UTC</P>"));
        QVERIFY(bytesOf(target + "wide.htm").contains("<P>15 Jun 2030 08:04:02</P>"));
    }

    // The noise filter draws from the run's seed: the same seed gives the same bytes.
    void noiseFollowsTheSeed_data() {
        QTest::addColumn<quint64>("secondSeed");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same seed twice") << quint64(20261219) << true;
        QTest::newRow("another seed") << quint64(20261220) << false;
    }
    void noiseFollowsTheSeed() {
        QFETCH(quint64, secondSeed);
        QFETCH(bool, same);
        QByteArray images[2], thumbs[2];
        for (int pass = 0; pass < 2; ++pass) {
            const QString target = m_dir.filePath(QString("noise-%1-%2/").arg(secondSeed).arg(pass));
            GalleryRun run = fixtureRun(target);
            run.Images = {TestImage("gray", m_sources + "gray.jpg")};
            run.CreateHTMLFiles = false;
            for (FilterSettings* filters :
                 {&run.Project.ImageModify.Filters, &run.Project.ThumbModify.Filters}) {
                filters->Noise = 1;
                filters->NoiseValue = 50;
            }
            GeneratorHarness harness;
            const quint64 seed = pass == 0 ? 20261219 : secondSeed;
            harness.noiseSeed = [seed] { return seed; };
            QVERIFY(harness.run(run));
            images[pass] = bytesOf(target + "Images/gray.jpg");
            thumbs[pass] = bytesOf(target + "Thumbs/thumb_gray.jpg");
            QVERIFY(!images[pass].isEmpty());
            QVERIFY(!thumbs[pass].isEmpty());
        }
        QCOMPARE(images[0] == images[1], same);
        QCOMPARE(thumbs[0] == thumbs[1], same);
    }

    // A publish run's upload log takes its header and footer times from the run's clock.
    void uploadLogTimesComeFromTheClock() {
        QFile::remove(UploadLogPath());
        GalleryRun run = fixtureRun(m_dir.filePath("logged/"));
        run.Images.resize(1);
        run.Mode = GalleryMode::Publish;
        run.RemoteIndexFileName = "index.htm";
        FakePublish server;
        GeneratorHarness harness;
        harness.tempFolderLocation = m_dir.filePath("publish-temp");
        harness.publish = &server;
        harness.now = [] { return fixedTime(); };
        QVERIFY(harness.run(run));
        const QByteArray log = bytesOf(UploadLogPath());
        QVERIFY(log.startsWith("\r\nQuillomar 3.0 Upload Log (2030/06/15 08:04:02)\r\n"));
        QVERIFY(log.endsWith("\r\n\r\nEnd of Upload Log (2030/06/15 08:04:02)\r\n\r\n"));
    }

    void previewMakesFoldersOnly() {
        const QString target = m_dir.filePath("preview/");
        GalleryRun run = fixtureRun(target);
        run.Mode = GalleryMode::Preview;
        GeneratorHarness harness;
        QVERIFY(harness.run(run));
        QVERIFY(QFileInfo(target + "images").isDir());
        QVERIFY(QFileInfo(target + "thumbs").isDir());
        QVERIFY(QDir(target + "images").isEmpty());
        QVERIFY(QDir(target + "thumbs").isEmpty());
        QCOMPARE(harness.progress->maxima.last(), 4 * 4);
        QCOMPARE(harness.progress->caption(), QString("Preparing Gallery for Preview"));
    }

    void cancelConfirmedStopsBeforeTheNextFile() {
        const QString target = m_dir.filePath("cancel/");
        GalleryRun run = fixtureRun(target);
        GeneratorHarness harness;
        harness.cancelAtText = "Copying File \"odd\"...";
        harness.messages.answer("Are you sure you wish to cancel?", MessageAnswer::Yes);
        QVERIFY(!harness.run(run));
        QVERIFY(harness.messages.contains("The User has cancelled Creation of the Gallery"));
        QVERIFY(harness.progress->LogText().contains("Cancelling Request..."));
        QVERIFY(QFileInfo::exists(target + "Images/wide.jpg"));
        QVERIFY(QFileInfo::exists(target + "Images/gray.jpg"));
        QVERIFY(!QFileInfo::exists(target + "Images/odd.JPG"));
        QVERIFY(!QFileInfo::exists(target + "Images/small.jpg"));
        QVERIFY(QDir(target + "Thumbs").isEmpty());
        QVERIFY(!QFileInfo::exists(target + "index.htm"));
        QVERIFY(harness.mainWindow.enabled);
        QVERIFY(harness.progress->closed());
        QVERIFY(!harness.progress->closeCaption());
    }

    void cancelDeclinedCompletes() {
        const QString target = m_dir.filePath("declined/");
        GalleryRun run = fixtureRun(target);
        GeneratorHarness harness;
        harness.cancelAtText = "Copying File \"odd\"...";
        harness.messages.answer("Are you sure you wish to cancel?", MessageAnswer::No);
        QVERIFY(harness.run(run));
        QCOMPARE(harness.messages.texts(), QStringList{"Are you sure you wish to cancel?"});
        QVERIFY(!harness.progress->IsCancelled());
        QVERIFY(QFileInfo::exists(target + "index.htm"));
    }

    void brokenSourceFails_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing source") << QByteArray() << "Unable to copy the File \"";
        QTest::newRow("broken source") << QByteArray("not a JPEG at all") << "Unable to copy the File \"";
    }
    void brokenSourceFails() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString source = m_dir.filePath(QString("bad-%1.jpg").arg(QTest::currentDataTag()));
        if (!bytes.isEmpty())
            QVERIFY(FixtureJpeg::writeBytes(source, bytes));
        const QString target =
            m_dir.filePath(QString("bad-%1/").arg(QTest::currentDataTag()).replace(' ', '-'));
        GalleryRun run = fixtureRun(target);
        run.Images.insert(1, TestImage("bad", source));
        QFile::remove(UploadLogPath());
        GeneratorHarness harness;
        QVERIFY(!harness.run(run));
        QCOMPARE(harness.messages.shown.size(), 1);
        QVERIFY(harness.messages.shown.at(0).text.startsWith(message + source));
        QCOMPARE(harness.messages.shown.at(0).title, QString("File Error"));
        // The failure ending: Close caption, the log written, Show Log, the wait.
        QVERIFY(harness.progress->closeCaption());
        QVERIFY(harness.progress->logButtonShown());
        QVERIFY(QFileInfo::exists(UploadLogPath()));
        QCOMPARE(harness.mainWindow.beeps, QList<BeepSound>{BeepSound::Exclamation});
        QVERIFY(harness.mainWindow.enabled);
        QVERIFY(QFileInfo::exists(target + "Images/wide.jpg"));
        QVERIFY(!QFileInfo::exists(target + "Images/gray.jpg"));
    }

    void unwritableTargetFails() {
        const QString blocker = m_dir.filePath("blocker");
        QVERIFY(FixtureJpeg::writeBytes(blocker, "a file where a folder should be"));
        GalleryRun run = fixtureRun(blocker + "/gallery/");
        GeneratorHarness harness;
        QVERIFY(!harness.run(run));
        QCOMPARE(harness.messages.texts(), QStringList{"Unable to create Images Subfolder."});
        QCOMPARE(harness.messages.shown.at(0).title, QString("Directory Error"));
    }

    void namesThatLeaveTheTargetAreRefused_data() {
        QTest::addColumn<QString>("imageName");
        QTest::addColumn<QString>("subFolder");
        QTest::newRow("image name with ../") << "../escaped"
                                             << "Images";
        QTest::newRow("image name ..") << ".."
                                       << "Images";
        QTest::newRow("image name with a line break") << "a\nb"
                                                      << "Images";
        QTest::newRow("sub-folder with ..") << "ok"
                                            << "../outside";
        QTest::newRow("absolute sub-folder") << "ok"
                                             << "/tmp/outside";
    }
    void namesThatLeaveTheTargetAreRefused() {
        QFETCH(QString, imageName);
        QFETCH(QString, subFolder);
        const QString parent =
            m_dir.filePath(QString("refused-%1/").arg(QTest::currentDataTag()).replace(' ', '-'));
        const QString target = parent + "gallery/";
        GalleryRun run = fixtureRun(target);
        run.Images[0].Name = imageName;
        run.Project.ImageSubFolder = subFolder;
        GeneratorHarness harness;
        QVERIFY(!harness.run(run));
        QCOMPARE(harness.messages.shown.size(), 1);
        QVERIFY(harness.messages.shown.at(0).text.contains("cannot be used"));
        // Nothing at all was written.
        QVERIFY(!QFileInfo::exists(parent));
    }

    void galleryImageOverItsSourceIsRefused() {
        const QString target = m_dir.filePath("own/");
        QVERIFY(QDir().mkpath(target + "Images"));
        QVERIFY(QFile::copy(m_sources + "small.jpg", target + "Images/small.jpg"));
        const QByteArray before = bytesOf(target + "Images/small.jpg");
        GalleryRun run = fixtureRun(target);
        run.Images = {TestImage("small", target + "Images/small.jpg")};
        GeneratorHarness harness;
        QVERIFY(!harness.run(run));
        QVERIFY(harness.messages.contains("would be written over its own source file"));
        QCOMPARE(bytesOf(target + "Images/small.jpg"), before);
        QVERIFY(!QFileInfo::exists(target + "Thumbs"));
    }

    void linkGraphicMustBeAnImage() {
        const QString target = m_dir.filePath("notimage/");
        const QString secret = m_dir.filePath("secret.gif");
        QVERIFY(FixtureJpeg::writeBytes(secret, "password=hunter2"));
        GalleryRun run = fixtureRun(target);
        run.Project.ImagePage.Links.Previous.DisabledGraphic = secret;
        run.Project.ThumbnailPage.Links.Previous.DisabledGraphic = QString();
        GeneratorHarness harness;
        QVERIFY(!harness.run(run));
        QCOMPARE(
            harness.messages.texts(),
            QStringList{"Unable to copy the file \"" + secret +
                        "\".\r\rThe file is not a picture this program can read (JPEG, PNG, GIF, BMP, ICO, "
                        "WebP, TIFF or SVG)."});
        QVERIFY(!QFileInfo::exists(target + "Images/_imagelink_previous_first.gif"));
    }

    void publishUploadsInOrderAndKeepsNoLocalCopy() {
        const QString staging = m_dir.filePath("staging/");
        GalleryRun run = fixtureRun(staging);
        run.Mode = GalleryMode::Publish;
        run.RemoteFolder = "www/";
        run.RemoteIndexFileName = "index.htm";
        run.Project.ImageModify.Resize.KeepSize = 1;
        run.Project.ImagePage.Links.Next.Graphic = "next.jpg";
        FakePublish server;
        GeneratorHarness harness;
        harness.tempFolderLocation = m_dir.filePath("publish-temp");
        harness.publish = &server;
        const bool ok = harness.run(run);
        QVERIFY2(ok, qPrintable(harness.messages.texts().join(" | ")));
        QCOMPARE(server.folders, (QStringList{"www/Images/", "www/Thumbs/"}));
        QCOMPARE(server.uploads.mid(0, 5),
                 (QStringList{"www/Images/wide.jpg", "www/Images/gray.jpg", "www/Images/odd.JPG",
                              "www/Images/small.jpg", "www/Thumbs/thumb_wide.jpg"}));
        QVERIFY(server.uploads.contains("www/Images/_imagelink_next.jpg"));
        QCOMPARE(server.stored.value("www/Images/gray.jpg"), bytesOf(m_sources + "gray.jpg"));
        // Nothing of the images stays in the staging folder.
        QVERIFY(QDir(staging + "Images").isEmpty());
        QVERIFY(QDir(staging + "Thumbs").isEmpty());
        QVERIFY(!server.connected);
        QVERIFY(harness.progress->LogToFile());
    }

    void failedUploadAfterACancelIsTheCancel_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("upload fails") << false;
        QTest::newRow("upload aborted by a cancel") << true;
    }
    void failedUploadAfterACancelIsTheCancel() {
        QFETCH(bool, cancelled);
        GalleryRun run = fixtureRun(m_dir.filePath(QString("staging-%1/").arg(cancelled)));
        run.Mode = GalleryMode::Publish;
        run.RemoteIndexFileName = "index.htm";
        FakePublish server;
        server.failOn = "Thumbs/thumb_gray.jpg";
        GeneratorHarness harness;
        harness.tempFolderLocation = m_dir.filePath("publish-temp");
        if (cancelled)
            server.cancelFirst = &harness.cancel.CancelRequested;
        harness.publish = &server;
        QVERIFY(!harness.run(run));
        if (cancelled) {
            QCOMPARE(harness.messages.texts(), QStringList{"The User has cancelled Creation of the Gallery"});
        } else {
            QCOMPARE(harness.messages.texts(),
                     QStringList{"Unable to create Thumbnail for \"" + m_sources + "gray.jpg\"."});
            QCOMPARE(harness.messages.shown.at(0).title, QString("FTP File Error"));
        }
    }

    void backdropsTakeTheirFixedNames() {
        const QString target = m_dir.filePath("backdrops/");
        FixtureJpeg::Options options;
        QVERIFY(FixtureJpeg::write(m_sources + "paper.GIF", options)); // content decides, not the name
        GalleryRun run = fixtureRun(target);
        run.Project.ThumbnailPage.Backdrop = m_sources + "paper.GIF";
        run.Project.ImagePage.Backdrop = "paper.GIF";
        GeneratorHarness harness;
        QVERIFY(harness.run(run));
        QVERIFY(QFileInfo::exists(target + "Images/_backdrop_thumbpage.GIF"));
        QVERIFY(QFileInfo::exists(target + "Images/_backdrop_imagepage.GIF"));
        QVERIFY(!QFileInfo::exists(target + "Images/_backdrop_thumbtable.GIF"));
        QVERIFY(harness.progress->texts2.contains("Copying Backdrop Image File \"" + m_sources +
                                                  "paper.GIF\"..."));
        QVERIFY(harness.progress->texts2.contains("Copying Page Link Image Files..."));
    }

    // An allocation that fails inside a stage ends the run through its failure ending.
    void runningOutOfMemoryIsAMessage() {
        class ExhaustedPublish : public FakePublish {
        public:
            StageOutcome Connect(GalleryRun&, RunContext&) override { throw std::bad_alloc(); }
        };
        ExhaustedPublish publish;
        GalleryRun run = fixtureRun(m_dir.filePath("exhausted/"));
        run.Mode = GalleryMode::Publish;
        GeneratorHarness harness;
        harness.publish = &publish;
        QVERIFY(!harness.run(run));
        QCOMPARE(harness.messages.texts(),
                 QStringList{
                     "An Error has occurred during Creation of this Gallery:\r\rOut of memory.\r\rError #7"});
        QCOMPARE(harness.messages.shown.at(0).title, QString("Failure"));
        QVERIFY(harness.progress->closeCaption());
        QVERIFY(harness.mainWindow.enabled);
    }
};

QM_TIME_TEXTS_MAIN(TestGenerator, QGuiApplication, "UTC")
#include "tst_generator.moc"
