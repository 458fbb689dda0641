/*
 * Checks how the preferences file is read and written, using real files in one temporary folder.
 * The in-process tests build an ini file either from raw bytes or through the two writers, read it
 * back with ReadPreferences and compare the fields. The hostile cases instead start the
 * command-line tool as a separate process under limits and judge its output, its exit code and the
 * folders around it. Since the tests share the temporary folder, each one uses a file name of its
 * own.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "project/fileutils.h"
#include "project/inifile.h"
#include "project/preferences.h"
#include "hostileinput.h"
#include "testenv.h"

// Qt Test runs initTestCase first and then the other private slots in the order declared. A slot
// ending in _data fills the table for the slot of the same name, which then runs once for each
// row.
class tst_Preferences : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void missingFileGivesDefaults();
    void roundTrip();
    void shutdownWriteOrder();
    void oddValues_data();
    void oddValues();
    void storedTempLocationIsUsedUnchanged();
    void shorterBrowserListKeepsOldKeys();
    void browserListKeepsOrder();
    void hostileSettingsFiles_data();
    void hostileSettingsFiles();

private:
    QString fixture(const QByteArray& content);
    QTemporaryDir m_dir;
    // Raised before it is used, so the first fixture is quillomar1.ini and two rows of a table
    // never share a file.
    int m_files = 0;
};

// Puts exactly these bytes into a new file and returns its path. Failure ends the program through
// qFatal, because QVERIFY returns without a value and so cannot be used in a function that returns
// a string.
QString tst_Preferences::fixture(const QByteArray& content) {
    const QString path = m_dir.filePath(QString("quillomar%1.ini").arg(++m_files));
    QFile file(path);
    // A short write counts as a failure too. The file is closed when the local QFile goes out of
    // scope, so the bytes are on disk before the caller reads them.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write fixture");
    return path;
}

// The isolation comes before any test asks for the program's folder or reads preferences.
void tst_Preferences::initTestCase() {
    TestEnv::isolate();
    QVERIFY(m_dir.isValid());
}

void tst_Preferences::missingFileGivesDefaults() {
    // A folder left by an earlier read would make the isDir check below pass without proof. With
    // it removed, the folder can only be there because ReadPreferences made it.
    QDir(GetAppPath() + "/QUILLOMAR_TEMP").removeRecursively();
    const Preferences p = ReadPreferences(m_dir.filePath("none.ini"));
    QCOMPARE(p.GalleryIndexFileName, QString("index.htm"));
    QCOMPARE(p.CreateFolder, QDir::homePath() + "/gallery/");
    QCOMPARE(p.TempFolderLocation, GetAppPath());
    // Ties the program's folder to the test's own home, so the default location is known to stay
    // inside the isolated environment.
    QCOMPARE(p.TempFolderLocation, TestEnv::appHome());
    QVERIFY(QFileInfo(GetAppPath() + "/QUILLOMAR_TEMP").isDir());
    QCOMPARE(p.TempFolderAutoClear, 1);
    QCOMPARE(p.ImagesPreview, 1);
    QCOMPARE(p.BrowserCount, 0);
    QVERIFY(p.ProjectFolder.isEmpty());
    QVERIFY(p.ImageSourceFolder.isEmpty());
    QVERIFY(p.ImageDescriptionsFolder.isEmpty());
    QVERIFY(BrowserList(p).isEmpty());
    // An empty file reads the same.
    QCOMPARE(ReadPreferences(fixture({})), p);
}

// Every field set here differs from the default that missingFileGivesDefaults expects, so a field
// that is not stored or not read back returns as its default and fails the comparison.
void tst_Preferences::roundTrip() {
    Preferences p;
    p.GalleryIndexFileName = "start.html";
    p.ProjectFolder = "/home/u/projects/";
    p.CreateFolder = "/srv/www/gallery/";
    // The value mixes a non-ASCII letter, a blank and double quotes, although stored values are
    // themselves enclosed in quotes. The d is written as \x64 because a plain d after \xbc would
    // be taken as a further hex digit of that escape.
    p.ImageSourceFolder = QString::fromUtf8("/home/u/Bilder/S\xc3\xbc\x64 \"2001\"/");
    p.ImageDescriptionsFolder = "/home/u/texts";
    p.TempFolderLocation = m_dir.filePath("temp location");
    p.TempFolderAutoClear = 0;
    p.ImagesPreview = 0;
    SetBrowserList(p, {{"Firefox", "/usr/bin/firefox"},
                       {"Chromium", "/usr/bin/chromium"},
                       {"Mine", "/opt/my browser/run"}});

    const QString path = m_dir.filePath("roundtrip/quillomar.ini");
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(WritePreferences(p, path));
    // Both writers work on the same file. The second must add its section without dropping what
    // the first one stored, which the comparison of the whole structure then shows.
    QVERIFY(WriteBrowserPreferences(p, path));
    const Preferences read = ReadPreferences(path);
    QCOMPARE(read, p);
    // value(2) gives an empty entry when the list is too short, so a lost browser fails the
    // comparison instead of running past the end.
    QCOMPARE(BrowserList(read).value(2), (BrowserEntry{"Mine", "/opt/my browser/run"}));
}

// Fixes the exact bytes: the order of sections and keys, quotes around numbers as well as texts,
// CR LF line ends and one blank line between sections. A change in any of these fails here even if
// the file still reads back correctly.
void tst_Preferences::shutdownWriteOrder() {
    Preferences p;
    p.ProjectFolder = "/p/";
    p.ImageSourceFolder = "/i/";
    p.CreateFolder = "/c/";
    p.ImageDescriptionsFolder = "/d/";
    p.TempFolderLocation = "/t";
    p.TempFolderAutoClear = 1;
    p.GalleryIndexFileName = "index.htm";
    p.ImagesPreview = 1;
    // A browser is set on purpose while the expected bytes hold no BROWSERS section:
    // WritePreferences leaves the list to WriteBrowserPreferences.
    SetBrowserList(p, {{"B", "/b"}});
    const QString path = m_dir.filePath("order.ini");
    QVERIFY(WritePreferences(p, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[FOLDERS]\r\n"
                                        "ProjectFolder=\"/p/\"\r\n"
                                        "ImageSourceFolder=\"/i/\"\r\n"
                                        "CreateFolder=\"/c/\"\r\n"
                                        "ImageDescriptionsFolder=\"/d/\"\r\n"
                                        "TempFolderLocation=\"/t\"\r\n"
                                        "TempFolderAutoClear=\"1\"\r\n"
                                        "GalleryIndexFileName=\"index.htm\"\r\n"
                                        "\r\n"
                                        "[SETTINGS]\r\n"
                                        "ImagesPreview=\"1\"\r\n"));
}

// Each row stores one or two odd values; the remaining columns expect the defaults, so a bad value
// in one key must not disturb the others.
void tst_Preferences::oddValues_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("browsers");
    QTest::addColumn<int>("autoClear");
    QTest::addColumn<int>("preview");
    QTest::addColumn<QString>("createFolder");
    QTest::addColumn<QString>("indexFile");
    const QString home = QDir::homePath() + "/gallery/";
    QTest::newRow("count above 8 reads as 8")
        << QByteArray("[BROWSERS]\r\nCount=\"12\"\r\n") << 8 << 1 << 1 << home << "index.htm";
    QTest::newRow("count not a number reads as none")
        << QByteArray("[BROWSERS]\r\nCount=\"many\"\r\n") << 0 << 1 << 1 << home << "index.htm";
    QTest::newRow("negative count reads as none")
        << QByteArray("[BROWSERS]\r\nCount=\"-2\"\r\n") << 0 << 1 << 1 << home << "index.htm";
    QTest::newRow("auto-clear not a number reads as 1")
        << QByteArray("[FOLDERS]\r\nTempFolderAutoClear=\"no\"\r\n") << 0 << 1 << 1 << home << "index.htm";
    QTest::newRow("auto-clear 0 reads as 0")
        << QByteArray("[FOLDERS]\r\nTempFolderAutoClear=\"0\"\r\n") << 0 << 0 << 1 << home << "index.htm";
    // 70000 does not fit in 16 bits. It must not wrap round to 4464 (70000 - 65536) but fall back
    // to the default 1.
    QTest::newRow("auto-clear beyond 16 bits reads as 1")
        << QByteArray("[FOLDERS]\r\nTempFolderAutoClear=\"70000\"\r\n") << 0 << 1 << 1 << home << "index.htm";
    QTest::newRow("preview 0 reads as 0")
        << QByteArray("[SETTINGS]\r\nImagesPreview=\"0\"\r\n") << 0 << 1 << 0 << home << "index.htm";
    QTest::newRow("preview not a number reads as 1")
        << QByteArray("[SETTINGS]\r\nImagesPreview=\"x\"\r\n") << 0 << 1 << 1 << home << "index.htm";
    // For these two keys an empty stored value counts the same as a missing key.
    QTest::newRow("empty folder and index file take the defaults")
        << QByteArray("[FOLDERS]\r\nCreateFolder=\"\"\r\nGalleryIndexFileName=\"\"\r\n") << 0 << 1 << 1
        << home << "index.htm";
    QTest::newRow("stored folder and index file")
        << QByteArray("[FOLDERS]\r\nCreateFolder=\"/srv/g/\"\r\nGalleryIndexFileName=\"main.html\"\r\n") << 0
        << 1 << 1 << "/srv/g/"
        << "main.html";
}

void tst_Preferences::oddValues() {
    QFETCH(QByteArray, content);
    QFETCH(int, browsers);
    QFETCH(int, autoClear);
    QFETCH(int, preview);
    QFETCH(QString, createFolder);
    QFETCH(QString, indexFile);
    const Preferences p = ReadPreferences(fixture(content));
    QCOMPARE(p.BrowserCount, browsers);
    // The list follows the count and not the keys present: with Count 12 it has eight entries,
    // though the file names no browser at all.
    QCOMPARE(BrowserList(p).size(), browsers);
    QCOMPARE(p.TempFolderAutoClear, autoClear);
    QCOMPARE(p.ImagesPreview, preview);
    QCOMPARE(p.CreateFolder, createFolder);
    QCOMPARE(p.GalleryIndexFileName, indexFile);
}

// A stored location is handed back as it stands and is not created by reading. The default
// location differs: there the read makes the temporary folder, as missingFileGivesDefaults checks.
void tst_Preferences::storedTempLocationIsUsedUnchanged() {
    const QString location = m_dir.filePath("elsewhere");
    const Preferences p =
        ReadPreferences(fixture("[FOLDERS]\r\nTempFolderLocation=\"" + location.toUtf8() + "\"\r\n"));
    QCOMPARE(p.TempFolderLocation, location);
    QVERIFY(!QFileInfo::exists(location));
}

// Writing a shorter list does not erase the keys beyond the new count. After five entries and then
// three, Count is 3 while Name4 and Location5 are still in the file; the reader stops at Count, so
// the old entries do not come back.
void tst_Preferences::shorterBrowserListKeepsOldKeys() {
    Preferences p;
    SetBrowserList(p, {{"1", "/b1"}, {"2", "/b2"}, {"3", "/b3"}, {"4", "/b4"}, {"5", "/b5"}});
    const QString path = m_dir.filePath("browsers.ini");
    QVERIFY(WriteBrowserPreferences(p, path));
    // The second entry changes as well, which shows that keys within the new count are
    // overwritten.
    SetBrowserList(p, {{"1", "/b1"}, {"two", "/other"}, {"3", "/b3"}});
    QVERIFY(WriteBrowserPreferences(p, path));

    QCOMPARE(ReadINIString("BROWSERS", "Count", path).Value, QString("3"));
    QCOMPARE(ReadINIString("BROWSERS", "Name4", path).Value, QString("4"));
    QCOMPARE(ReadINIString("BROWSERS", "Location5", path).Value, QString("/b5"));
    const Preferences read = ReadPreferences(path);
    QCOMPARE(BrowserList(read), (QList<BrowserEntry>{{"1", "/b1"}, {"two", "/other"}, {"3", "/b3"}}));
}

// Ten rows go in and the first eight stay, in their order, both in memory and after a trip through
// the file.
void tst_Preferences::browserListKeepsOrder() {
    QList<BrowserEntry> rows;
    for (int i = 1; i <= 10; ++i)
        rows.append({QString("Browser %1").arg(i), QString("/usr/bin/b%1").arg(i)});
    Preferences p;
    SetBrowserList(p, rows);
    QCOMPARE(p.BrowserCount, 8);
    QCOMPARE(BrowserList(p), rows.mid(0, 8));
    const QString path = m_dir.filePath("eight.ini");
    QVERIFY(WriteBrowserPreferences(p, path));
    QCOMPARE(BrowserList(ReadPreferences(path)), rows.mid(0, 8));
}

// %HOME% and %SENTINEL% stand for folders that exist only once a row runs, so the test puts the
// real paths in.
void tst_Preferences::hostileSettingsFiles_data() {
    QTest::addColumn<QString>("kind"); // how quillomar.ini is made
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<QString>("location"); // TempFolderLocation as read
    QTest::addColumn<QString>("written");  // "yes" or "no"
    QTest::addColumn<QString>("made");     // a folder that exists afterwards; "" for none

    const QByteArray relative = "[FOLDERS]\r\nTempFolderLocation=\"rel\"\r\n";
    QTest::newRow("quillomar.ini is a FIFO") << "FIFO" << QByteArray() << false << "%HOME%"
                                             << "no"
                                             << "%HOME%/QUILLOMAR_TEMP";
    QTest::newRow("quillomar.ini is a device") << "device" << QByteArray() << false << "%HOME%"
                                               << "no"
                                               << "%HOME%/QUILLOMAR_TEMP";
    // The content names the sentinel folder, yet the expected location is the home folder: nothing
    // from a file of this size may be used.
    QTest::newRow("quillomar.ini of 300 MB")
        << "sparse" << QByteArray("[FOLDERS]\r\nTempFolderLocation=\"%SENTINEL%\"\r\n") << false << "%HOME%"
        << "no"
        << "%HOME%/QUILLOMAR_TEMP";
    // A relative location is taken from the program's folder, not from the working directory,
    // which the test sets to the sentinel folder.
    QTest::newRow("a relative location") << "file" << relative << false << "%HOME%/rel"
                                         << "yes"
                                         << "%HOME%/rel/QUILLOMAR_TEMP";
    QTest::newRow("a location whose folders are missing")
        << "file" << QByteArray("[FOLDERS]\r\nTempFolderLocation=\"%SENTINEL%/missing/deeper\"\r\n") << false
        << "%SENTINEL%/missing/deeper"
        << "yes"
        << "";
    // A privileged process could really create a folder in the root of the file system, so this
    // row runs as a user without privileges.
    QTest::newRow("the root written //")
        << "file" << QByteArray("[FOLDERS]\r\nTempFolderLocation=\"//\"\r\n") << true << "//"
        << "yes"
        << "";
}

// The start-up's reading and the exit's writing of quillomar.ini and its temporary
// folder, run by the tool under limits of time and memory. Whatever the file is, the
// session ends with the defaults it could not read, and nothing but the program's own
// folder and the temporary folder itself is made or changed.
void tst_Preferences::hostileSettingsFiles() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(bool, asNobody);
    QFETCH(QString, location);
    QFETCH(QString, written);
    QFETCH(QString, made);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString home = dir.filePath("home");
    // Stands for the user's own data. Its digest before and after the run must agree, so a file
    // added, changed or removed there shows up.
    const QString sentinel = dir.filePath("sentinel");
    QVERIFY(QDir().mkpath(home + "/rel"));
    QVERIFY(QDir().mkpath(sentinel + "/album"));
    QFile photo(sentinel + "/album/photo.jpg");
    QVERIFY(photo.open(QIODevice::WriteOnly) && photo.write("precious") == 8);
    photo.close();
    const auto expand = [&](QString text) {
        return text.replace("%HOME%", home).replace("%SENTINEL%", sentinel);
    };
    // If the folder were there beforehand, the last check for the root could not tell whether the
    // run had made it.
    if (location == "//" && QFileInfo::exists("/QUILLOMAR_TEMP"))
        QSKIP("the root already holds a QUILLOMAR_TEMP");

    const QString ini = home + "/quillomar.ini";
    content.replace("%SENTINEL%", sentinel.toUtf8());
    QVERIFY(TestEnv::makeHostileInput(ini, kind, content, 300 * 1024 * 1024));
    TestEnv::RunLimits limits;
    limits.timeoutMs = 30000;
    limits.addressSpaceBytes = qint64(1) << 30;
    limits.environment.insert("QUILLOMAR_HOME", home);
    // A relative location must not land in the folder the program was started from.
    limits.workingDirectory = sentinel;
    if (asNobody && !TestEnv::runUnprivileged(limits, dir.path()))
        QSKIP("no user without privileges to run as");
    // Taken after all files are in place and just before the run, so that only the tool can cause
    // a difference.
    const QByteArray before = TestEnv::treeDigest(sentinel);
    const QFileInfo iniBefore(ini);

    const TestEnv::RunOutcome run = TestEnv::runLimited(TestEnv::qmtoolPath(), {"session"}, limits);
    QVERIFY2(run.exitedWith(0), run.describe());
    const QString out = QString::fromUtf8(run.out);
    // The line break belongs to the search text. Without it an expected %HOME% would also match an
    // output of %HOME%/rel.
    QVERIFY2(out.contains("TempFolderLocation: " + expand(location) + '\n'), run.out);
    QVERIFY2(out.contains("Preferences written: " + written + '\n'), run.out);
    // Tighter than the 30 second timeout, so a run that finishes but is far too slow still fails.
    QVERIFY2(run.elapsedMs < 10000, run.describe());
    QCOMPARE(TestEnv::treeDigest(sentinel), before);
    if (!made.isEmpty())
        QVERIFY(QFileInfo(expand(made)).isDir());
    if (location == "//")
        QVERIFY(!QFileInfo::exists("/QUILLOMAR_TEMP"));
    // A file that could not be read is left as it was.
    if (written == "no") {
        const QFileInfo iniAfter(ini);
        QCOMPARE(iniAfter.isSymLink(), iniBefore.isSymLink());
        QCOMPARE(iniAfter.size(), iniBefore.size());
        QCOMPARE(iniAfter.lastModified(), iniBefore.lastModified());
    }
}

// The guiless form needs no display. The moc file has to be included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_Preferences)
#include "tst_preferences.moc"
