/*
 * Checks the file helpers for size and date texts, path splitting, folder creation, copying and
 * the application folder, mostly on real files below one temporary directory. initTestCase()
 * isolates the environment and moves the process to a time zone 14 hours ahead of UTC, so a date
 * text made from local time shows up as wrong. The tests share that directory and therefore work
 * under different names, with writeFile() making their fixtures. Most rules are tables in a _data
 * slot. One test goes further and creates a whole gallery twice, as a user without privileges
 * where one is available.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "gallerycase.h"
#include "testenv.h"
#include "timetextsmain.h"
#include "toolrun.h"
#include "project/fileutils.h"

class tst_FileUtils : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeText_data();
    void sizeText();
    void fileSizeOfFiles_data();
    void fileSizeOfFiles();
    void fileSizeOfMissingFile();
    void extension_data();
    void extension();
    void pathParts_data();
    void pathParts();
    void trimAtNul_data();
    void trimAtNul();
    void dateTextsAreUtc();
    void dateTextsOfMissingFile();
    void fileTimeToTextFormats_data();
    void fileTimeToTextFormats();
    void createPath_data();
    void createPath();
    void createPathOverAFileFails();
    void copyFileChecked();
    void copyFileOntoItselfKeepsContent();
    void copyGetsTheModeOfANewFile_data();
    void copyGetsTheModeOfANewFile();
    void copyReplacesALinkAtItsTarget_data();
    void copyReplacesALinkAtItsTarget();
    void readOnlyPhotosCopyAgainAsAnotherUser();
    void existenceTests();
    void appPathFollowsQuillomarHome();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);
    QTemporaryDir m_dir;
};

// Returns the full path below m_dir and overwrites an earlier file of that name. QVERIFY cannot be
// used in a function that returns a value, so a fixture that cannot be written ends the whole run
// through qFatal().
QString tst_FileUtils::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

void tst_FileUtils::initTestCase() {
    TestEnv::isolate();
    QVERIFY(m_dir.isValid());
    // Far from UTC, so a time shown in local time would give other texts.
    qputenv("TZ", "Pacific/Kiritimati");
    // Makes the C library read TZ again; without it, local time conversions could go on using the
    // zone the process started with.
    tzset();
}

// The short text is cut down, not rounded, to the largest unit that fits. The sort key is the
// plain byte count padded with zeros to 20 digits, so sorting the keys as text gives the order of
// the sizes.
void tst_FileUtils::sizeText_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sortKey");
    QTest::newRow("0") << qint64(0) << "0 Bytes"
                       << "00000000000000000000";
    QTest::newRow("1023 stays bytes") << qint64(1023) << "1023 Bytes"
                                      << "00000000000000001023";
    QTest::newRow("1024 is 1KB") << qint64(1024) << "1KB"
                                 << "00000000000000001024";
    QTest::newRow("1536 is not rounded up") << qint64(1536) << "1KB"
                                            << "00000000000000001536";
    // One byte short of 1024 * 1024, so the text stays at 1023KB and neither reaches 1MB nor shows
    // 1024KB.
    QTest::newRow("1048575 is 1023KB") << qint64(1048575) << "1023KB"
                                       << "00000000000001048575";
    QTest::newRow("1048576 is 1MB") << qint64(1048576) << "1MB"
                                    << "00000000000001048576";
    // This is 2^32 + 1, which does not fit into 32 bits; a size cut to 32 bits would show as 1
    // byte.
    QTest::newRow("4 GiB + 1") << (qint64(4) << 30) + 1 << "4GB"
                               << "00000000004294967297";
    QTest::newRow("3 TiB") << (qint64(3) << 40) << "3TB"
                           << "00000003298534883328";
    // The units end at TB. Larger sizes are still divided by 1024 for each step but get a question
    // mark for the unit, so 2 * 2^50 bytes give 2?.
    QTest::newRow("2 PiB has no unit") << (qint64(2) << 50) << "2?"
                                       << "00002251799813685248";
    // The largest qint64 is one less than 8 * 2^60, so cutting down gives 7. Its 19 digits need
    // one leading zero in the key.
    QTest::newRow("largest size keeps all digits") << std::numeric_limits<qint64>::max() << "7?"
                                                   << "09223372036854775807";
}

void tst_FileUtils::sizeText() {
    QFETCH(qint64, size);
    QFETCH(QString, text);
    QFETCH(QString, sortKey);
    QCOMPARE(FormatSizeText(size, false), text);
    QCOMPARE(FormatSizeText(size, true), sortKey);
}

void tst_FileUtils::fileSizeOfFiles_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty file") << qint64(0) << "0 Bytes";
    QTest::newRow("1536 bytes") << qint64(1536) << "1KB";
    QTest::newRow("sparse file beyond 4 GiB") << (qint64(5) << 30) << "5GB";
}

void tst_FileUtils::fileSizeOfFiles() {
    QFETCH(qint64, size);
    QFETCH(QString, text);
    // The size is part of the name, so each row works on a file of its own.
    const QString path = writeFile(QString("size_%1.bin").arg(size), {});
    QFile file(path);
    // Growing an empty file sets its length without writing data, so the 5 GiB row needs hardly
    // any space where sparse files are supported. Elsewhere the row is skipped, not failed.
    if (!file.resize(size))
        QSKIP("the file system cannot hold a file of this size");
    // The expected text is wrapped in an optional because QCOMPARE wants the same type on both
    // sides; an empty optional stands for a path without a file size.
    QCOMPARE(FormatFileSize(path, false), std::optional<QString>(text));
    QCOMPARE(FormatFileSize(path, true),
             std::optional<QString>(QString::number(size).rightJustified(20, '0')));
    // Removed at once, so the largest file does not stay around until m_dir is deleted.
    file.remove();
}

void tst_FileUtils::fileSizeOfMissingFile() {
    QCOMPARE(FormatFileSize(m_dir.filePath("missing.jpg"), false), std::nullopt);
    // A folder exists but has no size text either, so it gives the same answer as a missing file.
    QCOMPARE(FormatFileSize(m_dir.path(), true), std::nullopt);
}

// The extension runs from the last dot of the file name to its end and includes the dot. A dot in
// a folder name does not count, as dir.x/file shows, but the leading dot of a hidden file does, so
// .profile is all extension.
void tst_FileUtils::extension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("archive.tar.gz gives the last") << "archive.tar.gz"
                                                   << ".gz";
    QTest::newRow("trailing dot") << "a."
                                  << ".";
    QTest::newRow("dot only in a folder name") << "dir.x/file"
                                               << "";
    QTest::newRow("no dot") << "README"
                            << "";
    QTest::newRow("case kept") << "/home/u/pics.d/IMG_1.JPG"
                               << ".JPG";
    QTest::newRow("hidden file name") << "/tmp/.profile"
                                      << ".profile";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_FileUtils::extension() {
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QCOMPARE(GetFileExtension(name), extension);
}

// The cut comes right after the last slash, which stays with the folder: pics/2001/a.jpg becomes
// pics/2001/ and a.jpg. Without a slash the folder is empty, and with a slash at the end the file
// name is.
void tst_FileUtils::pathParts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::newRow("absolute file") << "/gallery/index.htm"
                                   << "/gallery/"
                                   << "index.htm";
    QTest::newRow("file in the root keeps the root") << "/a.jpg"
                                                     << "/"
                                                     << "a.jpg";
    QTest::newRow("root alone") << "/"
                                << "/"
                                << "";
    QTest::newRow("folder with trailing slash") << "/home/u/gallery/"
                                                << "/home/u/gallery/"
                                                << "";
    QTest::newRow("relative path") << "pics/2001/a.jpg"
                                   << "pics/2001/"
                                   << "a.jpg";
    QTest::newRow("bare file name") << "a.jpg"
                                    << ""
                                    << "a.jpg";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void tst_FileUtils::pathParts() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QCOMPARE(GetFolderPart(path), folder);
    QCOMPARE(GetFileNamePart(path), file);
    // The two parts joined must give back the path unchanged, so no slash may be lost, added or
    // normalised.
    QCOMPARE(GetFolderPart(path) + GetFileNamePart(path), path);
}

void tst_FileUtils::trimAtNul_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    // The length is given because fromUtf16() would otherwise stop at the NUL. It counts two
    // blanks, eight characters of name, a blank, the NUL and four characters of junk, 16 in all.
    QTest::newRow("cut at NUL, blanks removed") << QString::fromUtf16(u"  name.jpg \0junk", 16) << "name.jpg";
    QTest::newRow("no NUL") << " plain "
                            << "plain";
    QTest::newRow("NUL first") << QString(QChar(0)) + "x"
                               << "";
    QTest::newRow("inner blanks kept") << "a b"
                                       << "a b";
}

void tst_FileUtils::trimAtNul() {
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimAtNul(text), trimmed);
}

void tst_FileUtils::dateTextsAreUtc() {
    const QString path = writeFile("dated.jpg", "x");
    // 23:30 UTC is already the next day in the test's time zone (UTC+14).
    const QDateTime written(QDate(2001, 2, 3), QTime(23, 30, 6), Qt::UTC);
    // Guards the fixture: if the zone had not taken effect, both dates would be equal and the
    // checks below could not tell UTC from local time.
    QVERIFY(written.toLocalTime().date() != written.date());
    {
        QFile file(path);
        // setFileTime() needs an open file. The surrounding scope closes it again before the time
        // is read back.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // With true the text runs from the year down to the second, so it sorts by time, and asking
    // for ShortDate does not shorten it.
    QCOMPARE(GetFileDateText(path, true, ShortDate), QString("20010203 23:30:06"));
    QCOMPARE(GetFileWriteTime(path), std::optional<QDateTime>(written));
    // Two QDateTime values are equal when they mean the same moment, whatever their zone, so the
    // UTC specification needs a check of its own.
    QCOMPARE(GetFileWriteTime(path)->timeSpec(), Qt::UTC);
    QCOMPARE(GetFileDateText(path, false, LongDate), QString("Saturday, 3 February 2001"));
    QCOMPARE(GetFileDateText(path, false, ShortTime), QString("23:30:06"));
    // A format outside the known ones gives an empty text even though the file and its date exist.
    QCOMPARE(GetFileDateText(path, false, 4), QString());
}

void tst_FileUtils::dateTextsOfMissingFile() {
    const QString missing = m_dir.filePath("no such file.jpg");
    QCOMPARE(GetFileDateText(missing, true, 0), QString());
    QCOMPARE(GetFileDateText(missing, false, 1), QString());
    QCOMPARE(GetFileWriteTime(missing), std::nullopt);
}

// The formats are the numbers 0 to 3; the last two rows step just outside that range on both sides
// and expect an empty text.
void tst_FileUtils::fileTimeToTextFormats_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short date") << 0 << "31 Dec 1999";
    QTest::newRow("long date") << 1 << "Friday, 31 December 1999";
    QTest::newRow("short time") << 2 << "22:15:00";
    // A zone in the long format names UTC, the zone the time is shown in.
    QTest::newRow("long time") << 3 << "22:15:00 UTC";
    QTest::newRow("unknown format") << 4 << "";
    QTest::newRow("negative format") << -1 << "";
}

void tst_FileUtils::fileTimeToTextFormats() {
    QFETCH(int, format);
    QFETCH(QString, expected);
    // In Tokyo this moment is already 07:15 on 1 January 2000, so a text made from that zone's
    // fields would differ in day, month and year as well as in the hour.
    const QDateTime time(QDate(1999, 12, 31), QTime(22, 15, 0), Qt::UTC);
    QCOMPARE(FileTimeToText(time, format), expected);
    // The same moment given in another zone still shows its UTC fields.
    QCOMPARE(FileTimeToText(time.toTimeZone(QTimeZone("Asia/Tokyo")), format), expected);
    // An invalid time gives no text, whichever format the row asks for.
    QCOMPARE(FileTimeToText(QDateTime(), format), QString());
}

// Each row starts from a top folder of its own, so the levels really have to be created and are
// not left over from the row before.
void tst_FileUtils::createPath_data() {
    QTest::addColumn<QString>("relative");
    QTest::newRow("three levels with trailing slash") << "gallery/2001/june/";
    QTest::newRow("three levels without trailing slash") << "gallery2/2001/june";
    QTest::newRow("several trailing slashes") << "gallery3/x//";
}

void tst_FileUtils::createPath() {
    QFETCH(QString, relative);
    const QString path = m_dir.filePath(relative);
    QVERIFY(CreatePath(path));
    QVERIFY(QFileInfo(path).isDir());
    // Every level exists now: true again, nothing to create.
    QVERIFY(CreatePath(path));
}

void tst_FileUtils::createPathOverAFileFails() {
    const QString file = writeFile("plainfile", "x");
    // A plain file stands where a folder is needed, so the path cannot be created.
    QVERIFY(!CreatePath(file + "/below"));
    // The path exists here, but as a file, and that must not pass for a folder that is already
    // there.
    QVERIFY(!CreatePath(file));
    QVERIFY(QFileInfo(file).isFile());
}

void tst_FileUtils::copyFileChecked() {
    const QString source = writeFile("copy/source.jpg", "new content");
    // A date well in the past, so a copy that merely got the current time would not match it.
    const QDateTime written(QDate(2010, 5, 6), QTime(7, 8, 9), Qt::UTC);
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    const QString dest = writeFile("copy/dest.jpg", "old");

    QVERIFY(!CopyFileChecked(source, dest, false));
    // Three bytes is the length of "old": the refused copy has left the target alone.
    QCOMPARE(QFileInfo(dest).size(), 3);

    QVERIFY(CopyFileChecked(source, dest, true));
    QFile copied(dest);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("new content"));
    // The copy carries the modification time of its source, not the time of copying.
    QCOMPARE(GetFileWriteTime(dest), std::optional<QDateTime>(written));

    const QString fresh = m_dir.filePath("copy/fresh.jpg");
    // Without overwrite a copy still succeeds when the target name is free.
    QVERIFY(CopyFileChecked(source, fresh, false));
    QVERIFY(QFileInfo(fresh).isFile());

    QVERIFY(!CopyFileChecked(m_dir.filePath("copy/missing.jpg"), m_dir.filePath("copy/x.jpg"), true));
    // A copy that fails for want of a source must not leave an empty target behind.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("copy/x.jpg")));
    // The target's folder is expected to exist; the copy fails when it does not.
    QVERIFY(!CopyFileChecked(source, m_dir.filePath("copy/no folder/x.jpg"), true));
}

void tst_FileUtils::copyFileOntoItselfKeepsContent() {
    const QString path = writeFile("self/a.jpg", "precious");
    // The result is left unchecked, since what matters is that the content survives. Emptying the
    // target before reading would destroy the source, as both are the same file.
    CopyFileChecked(path, path, true);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("precious"));
}

// A photo from a camera card or read-only media is read-only; its gallery copy must not
// be, or the next Create into the same folder cannot replace it.
void tst_FileUtils::copyGetsTheModeOfANewFile_data() {
    QTest::addColumn<int>("sourceMode");
    QTest::newRow("read-only for all") << 0444;
    QTest::newRow("read-only for the owner") << 0400;
    QTest::newRow("private") << 0600;
    QTest::newRow("executable") << 0755;
}
void tst_FileUtils::copyGetsTheModeOfANewFile() {
    QFETCH(int, sourceMode);
    // Writes the mode in octal, so the first row works in mode-444/ and no row meets the read-only
    // files of another.
    const QString folder = QString("mode-%1/").arg(sourceMode, 0, 8);
    const QString source = writeFile(folder + "photo.jpg", "a photo");
    QCOMPARE(::chmod(QFile::encodeName(source).constData(), mode_t(sourceMode)), 0);
    // Fixes the mode expected below whatever the caller's umask is. It applies to the whole
    // process, so it is restored before the first check that could return.
    const mode_t saved = ::umask(022);
    const bool copied = CopyFileChecked(source, m_dir.filePath(folder + "copy.jpg"), true);
    ::umask(saved);
    QVERIFY(copied);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(m_dir.filePath(folder + "copy.jpg")).constData(), &status), 0);
    // 0666 without the bits of 022 is 0644. The same result is expected in every row, so neither
    // missing write permission nor the execute bits of 0755 pass to the copy.
    QCOMPARE(int(status.st_mode & 07777), 0644);
}

// The copy replaces a link at its target; the file the link pointed to stays as it was.
void tst_FileUtils::copyReplacesALinkAtItsTarget_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("overwrite") << true;
    QTest::newRow("keep an existing file") << false;
}
void tst_FileUtils::copyReplacesALinkAtItsTarget() {
    QFETCH(bool, overwrite);
    // The bool is formatted as a number, which gives links-1/ and links-0/ and keeps the rows
    // apart.
    const QString folder = QString("links-%1/").arg(overwrite);
    const QString source = writeFile(folder + "photo.jpg", "the photo");
    const QString victim = writeFile(folder + "outside/victim.txt", "precious");
    const QString dest = m_dir.filePath(folder + "copy.jpg");
    QCOMPARE(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(dest).constData()), 0);
    // With overwrite the copy succeeds. Without it the link counts as an existing name, so the
    // copy is refused and, as checked below, the link is still there.
    QCOMPARE(CopyFileChecked(source, dest, overwrite), overwrite);
    QFile kept(victim);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("precious"));
    QCOMPARE(QFileInfo(dest).isSymLink(), !overwrite);
    if (overwrite) {
        QFile copy(dest);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("the photo"));
    }
}

// Two Creates of a gallery of read-only photos into one folder, as a user without
// privileges (root may write any file, so CI's root would not see the fault).
void tst_FileUtils::readOnlyPhotosCopyAgainAsAnotherUser() {
    // A directory separate from m_dir, because the whole tree is handed over to the other user
    // below.
    const QTemporaryDir work;
    TestEnv::GalleryCase gallery(work.filePath("readonly"));
    gallery.addImage("a", "a.jpg");
    gallery.addImage("b", "b.jpg");
    for (const char* name : {"a.jpg", "b.jpg"})
        QCOMPARE(::chmod(QFile::encodeName(gallery.sources + name).constData(), 0444), 0);
    QVERIFY(!gallery.writeProject().isEmpty());
    TestEnv::RunLimits limits;
    limits.user = TestEnv::unprivilegedUser();
    // Without such a user the runs go on under the current one, and no ownership has to change.
    if (limits.user)
        QVERIFY(TestEnv::giveTree(work.path(), *limits.user));
    // The first run puts the copies in place and the second has to replace them, which is where
    // read-only copies would get in the way.
    for (int run = 1; run <= 2; ++run) {
        const TestEnv::RunOutcome outcome = gallery.generate("gallery", limits);
        QByteArray why;
        // The limits are checked before the exit code, so a run that broke them is reported with
        // that reason.
        QVERIFY2(TestEnv::withinBounds(outcome, &why), why.constData());
        QVERIFY2(outcome.exitedWith(0), qPrintable(QString("run %1: ").arg(run) + why));
    }
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(gallery.root + "/gallery/Images/a.jpg").constData(), &status), 0);
    // The source is 0444, so the owner's write bit can only have come from the way the copy was
    // made.
    QVERIFY(status.st_mode & S_IWUSR);
}

void tst_FileUtils::existenceTests() {
    const QString file = writeFile("exists/file.txt", "x");
    const QString folder = m_dir.filePath("exists");
    QVERIFY(FileExists(file));
    QVERIFY(FileExists(folder)); // a folder counts as an entry
    QVERIFY(!FileExists(m_dir.filePath("exists/none.txt")));
    QVERIFY(!FileExists(QString()));
    QVERIFY(FolderExists(folder));
    QVERIFY(FolderExists(folder + "/"));
    QVERIFY(!FolderExists(file));
    // A slash at the end does not turn a file into a folder, while a real folder is recognised
    // with or without one.
    QVERIFY(!FolderExists(file + "/"));
    QVERIFY(!FolderExists(m_dir.filePath("nowhere/")));
    QVERIFY(!FolderExists(QString()));
}

void tst_FileUtils::appPathFollowsQuillomarHome() {
    // The variable is shared by the whole process, so its value is kept and put back at the end
    // for whatever runs later.
    const QByteArray saved = qgetenv("QUILLOMAR_HOME");
    const QString home = m_dir.filePath("apphome/deeper");
    // Set with a slash at the end, which the returned path must not have; otherwise the file names
    // joined to it below would contain two.
    qputenv("QUILLOMAR_HOME", (home + "/").toUtf8());
    QCOMPARE(GetAppPath(), home);
    // The test never creates this folder, so finding it here shows that asking for the path has
    // made it, including the missing level above.
    QVERIFY(QFileInfo(home).isDir());
    QCOMPARE(GetIniFilePath(), home + "/quillomar.ini");
    QCOMPARE(GetPubFilePath(), home + "/quillomar.pub");
    qputenv("QUILLOMAR_HOME", saved);
}

QM_TIME_TEXTS_MAIN(tst_FileUtils, QCoreApplication, nullptr)
#include "tst_fileutils.moc"
