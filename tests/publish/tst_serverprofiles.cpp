/*
 * Tests how the list of FTP server profiles is read from and written to a small text file of
 * numbered keys. Most cases start from one three-profile fixture, damage or edit a single line,
 * read the file back and compare both the profiles and the flags that tell the caller whether to
 * report an error or rewrite the file. Two readers are covered: one returns the whole list, the
 * other just the preferred entry. The cases share one file path, which is cleared before each of
 * them, so none depends on what another left behind.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include "publish/serverprofiles.h"
#include "testenv.h"

class tst_ServerProfiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void readEditApplyWritesExactBytes();
    void quotedValueRoundTrip();
    void indexFileText_data();
    void indexFileText();
    void damagedCountLosesNoProfile_data();
    void damagedCountLosesNoProfile();
    void missingNameKeepsEarlierProfiles();
    void missingKeyInMiddleKeepsLaterProfiles();
    void preferredOutOfRangeSelectsFirst_data();
    void preferredOutOfRangeSelectsFirst();
    void noFileGeneratesOneProfile();
    void unreadableFileIsLeftAlone();
    void thousandProfilesReadInOnePass();
    void fifoOrHugeFileIsLeftAlone_data();
    void fifoOrHugeFileIsLeftAlone();
    void lineBreakInValueIsRefused_data();
    void lineBreakInValueIsRefused();
    void preferredServerForCreateDialog();
    void preferredServerStopsAtMissingKey();
    void normaliseIndexPath_data();
    void normaliseIndexPath();
    void normaliseServerURL_data();
    void normaliseServerURL();

private:
    // The one file that the tests write, read and damage; initTestCase() has to isolate the
    // environment before it is used.
    QString pubFile() const { return TestEnv::appHome() + "/quillomar.pub"; }
    void writePub(const QByteArray& bytes);
    QByteArray readPub() const;
};

namespace {

// Three profiles: a name with quotes, odd time-outs, an index file in the login folder.
const QByteArray ThreeProfiles = "[PUBLISH]\r\n"
                                 "ServerCount=\"3\"\r\n"
                                 "PreferredServer=\"2\"\r\n"
                                 "ServerName1=\"Home\"\r\n"
                                 "ServerURL1=\"ftp.home.test\"\r\n"
                                 "UserName1=\"anonymous\"\r\n"
                                 "IndexFile1=\"/index.htm\"\r\n"
                                 "TimeOut1=\"30\"\r\n"
                                 "JumpTo1=\"\"\r\n"
                                 "ServerName2=\"The \"big\" one\"\r\n"
                                 "ServerURL2=\"ftp.big.test\"\r\n"
                                 "UserName2=\"ann\"\r\n"
                                 "IndexFile2=\"www/gallery/index.html\"\r\n"
                                 "TimeOut2=\"-7\"\r\n"
                                 "JumpTo2=\"/public_html\"\r\n"
                                 "ServerName3=\"Work\"\r\n"
                                 "ServerURL3=\"ftp.work.test\"\r\n"
                                 "UserName3=\"bob\"\r\n"
                                 "IndexFile3=\"pics\\index.htm\"\r\n"
                                 "TimeOut3=\"70000\"\r\n"
                                 "JumpTo3=\"up\"\r\n";

// Replaces the first match in a copy, so the shared fixture stays as it is. An empty newLine
// deletes the line, provided oldLine includes its "\r\n". A line that is not found aborts the
// program: otherwise a changed fixture would leave the bytes undamaged and the test would check
// nothing.
QByteArray withLine(QByteArray bytes, const QByteArray& oldLine, const QByteArray& newLine) {
    const qsizetype at = bytes.indexOf(oldLine);
    if (at < 0)
        qFatal("fixture line not found: %s", oldLine.constData());
    return bytes.replace(at, oldLine.size(), newLine);
}

QStringList names(const QList<ServerProfile>& profiles) {
    QStringList list;
    for (const ServerProfile& profile : profiles)
        list << profile.ServerName;
    return list;
}

} // namespace

void tst_ServerProfiles::initTestCase() {
    TestEnv::isolate();
}

// Qt Test calls this before each test function and each data row, so a case starts without a
// profile file unless it writes one. QFile::remove() does not delete a folder, so a test that puts
// one here must clear it away itself.
void tst_ServerProfiles::init() {
    QFile::remove(pubFile());
}

// The file is closed, and its buffer written out, when the object goes out of scope; a reader
// called afterwards finds the complete bytes.
void tst_ServerProfiles::writePub(const QByteArray& bytes) {
    QFile file(pubFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives empty bytes, which then differ from whatever content the test
// expects.
QByteArray tst_ServerProfiles::readPub() const {
    QFile file(pubFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Follows a whole editing session: read, change two fields of the third profile, save with another
// preferred server, and compare the file as bytes rather than as parsed values.
void tst_ServerProfiles::readEditApplyWritesExactBytes() {
    writePub(ThreeProfiles);
    ServerListRead read = ReadServerList(pubFile());
    QVERIFY2(read.Error.isEmpty(), qPrintable(read.Error));
    QVERIFY(!read.MustWrite);
    QCOMPARE(names(read.Profiles), QStringList({"Home", "The \"big\" one", "Work"}));
    // The selection counts from 1, as in the file, while the list is indexed from 0: 2 means
    // Profiles[1].
    QCOMPARE(read.Selected, 2);

    const ServerProfile& home = read.Profiles[0];
    // "/index.htm" splits at its last slash into an empty folder and the file name, which is how a
    // file in the login folder is stored.
    QCOMPARE(home.IndexPath, QString());
    QCOMPARE(home.IndexFileName, QString("index.htm"));
    QCOMPARE(home.TimeOut, 30);
    QCOMPARE(read.Profiles[1].IndexPath, QString("www/gallery"));
    // Time-outs are passed through unchanged, be they negative or, like 70000 below, too large for
    // 16 bits. Clamping them on reading would alter lines that the user did not touch.
    QCOMPARE(read.Profiles[1].TimeOut, -7);
    QCOMPARE(read.Profiles[1].JumpTo, QString("/public_html"));
    QCOMPARE(read.Profiles[2].IndexPath, QString("pics"));
    QCOMPARE(read.Profiles[2].TimeOut, 70000);

    read.Profiles[2].UserName = "robert";
    // Dropping the scheme leaves "ftp.work.test//site/", and joining the doubled slash gives
    // "ftp.work.test/site/", the value expected in the file below.
    read.Profiles[2].ServerURL = NormaliseServerURL("ftp://ftp.work.test//site/");
    const ServerListWrite write = SaveServerList(pubFile(), read.Profiles, 3);
    QVERIFY2(write.Ok, qPrintable(write.Error));

    // Every other line comes back byte for byte.
    QByteArray expected = withLine(ThreeProfiles, "PreferredServer=\"2\"", "PreferredServer=\"3\"");
    expected = withLine(expected, "ServerURL3=\"ftp.work.test\"", "ServerURL3=\"ftp.work.test/site/\"");
    expected = withLine(expected, "UserName3=\"bob\"", "UserName3=\"robert\"");
    // This line changes although the test did not edit it: reading turns the backslash into a
    // slash, and saving writes the slash.
    expected = withLine(expected, "IndexFile3=\"pics\\index.htm\"", "IndexFile3=\"pics/index.htm\"");
    QCOMPARE(readPub(), expected);
    // The search is done in lower case, so a password key would be found however it was spelled.
    QVERIFY(!readPub().toLower().contains("pass"));
}

// Quotes inside a value are written as they are, without escaping, so the reader has to strip just
// the outer pair. The user name here is a single quote and is stored as three in a row.
void tst_ServerProfiles::quotedValueRoundTrip() {
    QList<ServerProfile> profiles{NewServerProfile("\"quoted\""), NewServerProfile("a \"b\" c")};
    profiles[0].UserName = "\"";
    profiles[1].JumpTo = "say \"hi\"";
    QVERIFY(SaveServerList(pubFile(), profiles, 1).Ok);
    const ServerListRead read = ReadServerList(pubFile());
    QVERIFY2(read.Error.isEmpty(), qPrintable(read.Error));
    QCOMPARE(read.Profiles, profiles);
}

// The stored text is split at its last slash, after backslashes become slashes and one leading
// slash is dropped. Writing joins folder, slash and name again. For a bare "index.htm" the folder
// is empty, so "/index.htm" is written; for "gallery/" the name is empty and the text comes back
// unchanged.
void tst_ServerProfiles::indexFileText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("name only") << "index.htm"
                               << ""
                               << "index.htm"
                               << "/index.htm";
    QTest::newRow("folder and name") << "gallery/index.htm"
                                     << "gallery"
                                     << "index.htm"
                                     << "gallery/index.htm";
    // Doubled slashes inside the folder survive this step; NormaliseIndexPath() is what joins
    // them.
    QTest::newRow("leading slash and doubled slash kept until apply") << "/a//b/index.htm"
                                                                      << "a//b"
                                                                      << "index.htm"
                                                                      << "a//b/index.htm";
    QTest::newRow("backslashes") << "a\\b\\i.htm"
                                 << "a/b"
                                 << "i.htm"
                                 << "a/b/i.htm";
    QTest::newRow("folder only") << "gallery/"
                                 << "gallery"
                                 << ""
                                 << "gallery/";
}

void tst_ServerProfiles::indexFileText() {
    QFETCH(QString, stored);
    ServerProfile profile;
    SetProfileIndexFile(profile, stored);
    QTEST(profile.IndexPath, "path");
    QTEST(profile.IndexFileName, "name");
    QTEST(ProfileIndexFile(profile), "written");
}

// Each row replaces the count line with a missing, unreadable or wrong one while the three
// profiles below it stay whole. The reader must therefore go by the numbered keys it finds: a
// count of 1 must not hide profiles 2 and 3, and 99999 must not invent more.
void tst_ServerProfiles::damagedCountLosesNoProfile_data() {
    QTest::addColumn<QByteArray>("countLine");
    QTest::newRow("count line missing") << QByteArray();
    QTest::newRow("count not a number") << QByteArray("ServerCount=\"3x\"\r\n");
    QTest::newRow("count too large for the list") << QByteArray("ServerCount=\"99999\"\r\n");
    QTest::newRow("count negative") << QByteArray("ServerCount=\"-1\"\r\n");
    QTest::newRow("count too small") << QByteArray("ServerCount=\"1\"\r\n");
    QTest::newRow("count zero") << QByteArray("ServerCount=\"0\"\r\n");
    QTest::newRow("count line cut") << QByteArray("ServerCou\r\n");
}

void tst_ServerProfiles::damagedCountLosesNoProfile() {
    QFETCH(QByteArray, countLine);
    writePub(withLine(ThreeProfiles, "ServerCount=\"3\"\r\n", countLine));

    const ServerListRead read = ReadServerList(pubFile());
    QCOMPARE(names(read.Profiles), QStringList({"Home", "The \"big\" one", "Work"}));
    QVERIFY(!read.Generated);
    QVERIFY(!read.Error.isEmpty());
    QVERIFY(read.MustWrite);
    // The file still prefers server 2, but after a damaged count the last profile is selected
    // instead.
    QCOMPARE(read.Selected, 3);

    // The rewrite repairs the count.
    QVERIFY(SaveServerList(pubFile(), read.Profiles, read.Selected).Ok);
    // A second read without an error shows that saving mended the file and that the profiles came
    // through the repair unchanged.
    const ServerListRead again = ReadServerList(pubFile());
    QVERIFY2(again.Error.isEmpty(), qPrintable(again.Error));
    QCOMPARE(again.Profiles, read.Profiles);
    QVERIFY(readPub().contains("ServerCount=\"3\"\r\n"));
}

// A missing name ends the list. The other keys of profile 3 are still in the file, yet without
// "ServerName3" the profile is not taken, and the two before it are kept.
void tst_ServerProfiles::missingNameKeepsEarlierProfiles() {
    writePub(withLine(ThreeProfiles, "ServerName3=\"Work\"\r\n", ""));
    const ServerListRead read = ReadServerList(pubFile());
    QCOMPARE(names(read.Profiles), QStringList({"Home", "The \"big\" one"}));
    QCOMPARE(read.Error, QString("The key \"ServerName3\" is missing."));
    QCOMPARE(read.ErrorNumber, MissingKeyErrorNumber);
    QCOMPARE(read.Selected, 2);
    QVERIFY(read.MustWrite);

    // Saving writes the count of the profiles passed in, so the header now says 2 and agrees with
    // the list.
    QVERIFY(SaveServerList(pubFile(), read.Profiles, read.Selected).Ok);
    QVERIFY(readPub().startsWith("[PUBLISH]\r\nServerCount=\"2\"\r\nPreferredServer=\"2\"\r\n"));
}

// Unlike a missing name, another missing key does not end the list: the field stays empty, the
// rest of profile 2 and all of profile 3 are still read, and the error names the key.
void tst_ServerProfiles::missingKeyInMiddleKeepsLaterProfiles() {
    writePub(withLine(ThreeProfiles, "UserName2=\"ann\"\r\n", ""));
    const ServerListRead read = ReadServerList(pubFile());
    QCOMPARE(names(read.Profiles), QStringList({"Home", "The \"big\" one", "Work"}));
    QCOMPARE(read.Profiles[1].UserName, QString());
    QCOMPARE(read.Profiles[1].ServerURL, QString("ftp.big.test"));
    QCOMPARE(read.Profiles[2].UserName, QString("bob"));
    QCOMPARE(read.Error, QString("The key \"UserName2\" is missing."));
}

// None of these values points at one of the three profiles, whose valid numbers are 1 to 3. A bad
// preference is not treated as damage: the first profile is selected and no error is reported.
void tst_ServerProfiles::preferredOutOfRangeSelectsFirst_data() {
    QTest::addColumn<QByteArray>("preferredLine");
    QTest::newRow("zero") << QByteArray("PreferredServer=\"0\"\r\n");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("above the count") << QByteArray("PreferredServer=\"4\"\r\n");
    QTest::newRow("too large for the list") << QByteArray("PreferredServer=\"40000\"\r\n");
    QTest::newRow("not a number") << QByteArray("PreferredServer=\"two\"\r\n");
}

void tst_ServerProfiles::preferredOutOfRangeSelectsFirst() {
    QFETCH(QByteArray, preferredLine);
    writePub(withLine(ThreeProfiles, "PreferredServer=\"2\"\r\n", preferredLine));
    const ServerListRead read = ReadServerList(pubFile());
    QVERIFY2(read.Error.isEmpty(), qPrintable(read.Error));
    QCOMPARE(read.Profiles.size(), 3);
    QCOMPARE(read.Selected, 1);
    // The short reader must fall back in the same way as the full one, or the two would disagree
    // about which server is preferred.
    QCOMPARE(ReadPreferredServer(pubFile()).ServerURL, std::optional<QString>("ftp.home.test"));
}

// A missing file is a normal first start: one placeholder profile is generated, no error is set,
// and MustWrite asks the caller to save it.
void tst_ServerProfiles::noFileGeneratesOneProfile() {
    const ServerListRead read = ReadServerList(pubFile());
    QVERIFY(read.Generated);
    QVERIFY(read.MustWrite);
    QVERIFY(read.Error.isEmpty());
    QCOMPARE(read.Profiles.size(), 1);
    QCOMPARE(read.Selected, 1);
    const ServerProfile& profile = read.Profiles[0];
    QCOMPARE(profile.ServerName, QString("Server"));
    QCOMPARE(profile.UserName, QString("username"));
    QCOMPARE(profile.IndexPath, QString("gallery"));
    QCOMPARE(profile.IndexFileName, QString("index.htm"));
    // The ".invalid" domain is reserved and does not resolve, so the placeholder cannot reach a
    // real server by accident.
    QVERIFY(profile.ServerURL.endsWith(".invalid"));

    QVERIFY(SaveServerList(pubFile(), read.Profiles, read.Selected).Ok);
    // Fixes the whole layout: the count and the preferred number first, then six keys for the
    // profile in this order, with CR LF line ends. An empty JumpTo still gets its line, since a
    // missing key would count as an error on the next read.
    QCOMPARE(readPub(), QByteArray("[PUBLISH]\r\nServerCount=\"1\"\r\nPreferredServer=\"1\"\r\n"
                                   "ServerName1=\"Server\"\r\nServerURL1=\"ftp.example.invalid\"\r\n"
                                   "UserName1=\"username\"\r\nIndexFile1=\"gallery/index.htm\"\r\n"
                                   "TimeOut1=\"0\"\r\nJumpTo1=\"\"\r\n"));
}

void tst_ServerProfiles::unreadableFileIsLeftAlone() {
    // A folder in the file's place cannot be opened, whoever runs the test.
    QVERIFY(QDir().mkpath(pubFile()));
    const ServerListRead read = ReadServerList(pubFile());
    QVERIFY(!read.Error.isEmpty());
    // Both flags stay off so that the caller does not save an empty or generated list over
    // something that exists but could not be read.
    QVERIFY(!read.MustWrite);
    QVERIFY(!read.Generated);
    QVERIFY(read.Profiles.isEmpty());
    QVERIFY(!SaveServerList(pubFile(), {NewServerProfile("x")}, 1).Ok);
    // The clean-up in init() removes files and not folders, so the next test would find this one
    // still in place.
    QVERIFY(QDir(pubFile()).removeRecursively());
}

// Guards against searching the file anew for each key. A thousand profiles make about 6000 key
// lines; looking for each from the top would pass over some 18 million lines, while a single pass
// handles 6000.
void tst_ServerProfiles::thousandProfilesReadInOnePass() {
    QList<ServerProfile> profiles;
    for (int i = 1; i <= 1000; ++i) {
        ServerProfile profile = NewServerProfile(QString("Server %1").arg(i));
        profile.ServerURL = QString("ftp%1.example.test").arg(i);
        profile.UserName = QString("user%1").arg(i);
        profile.TimeOut = i;
        profiles.append(profile);
    }
    QVERIFY(SaveServerList(pubFile(), profiles, 700).Ok);
    QElapsedTimer clock;
    clock.start();
    const ServerListRead read = ReadServerList(pubFile());
    const PreferredServerRead preferred = ReadPreferredServer(pubFile());
    // Read before the comparisons, so that the limit covers the two readers and not the checks on
    // a thousand profiles.
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(read.Profiles, profiles);
    QCOMPARE(read.Selected, 700);
    QVERIFY(read.Error.isEmpty());
    QCOMPARE(preferred.Count, 1000);
    QCOMPARE(preferred.ServerURL, std::optional<QString>("ftp700.example.test"));
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed) + " ms"));
}

void tst_ServerProfiles::fifoOrHugeFileIsLeftAlone_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO without a writer") << true;
    QTest::newRow("file beyond the size limit") << false;
}

// Neither hangs nor costs the profiles: nothing is read, nothing is generated over it.
void tst_ServerProfiles::fifoOrHugeFileIsLeftAlone() {
    QFETCH(bool, fifo);
    if (fifo) {
        // Opening a FIFO for reading normally blocks until a writer appears, and none ever does
        // here. A reader that opened it in the ordinary way would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(pubFile()).constData(), 0600), 0);
    } else {
        QFile file(pubFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(ThreeProfiles));
        // The file begins with three valid profiles and is one byte over the limit, so its size is
        // the reason for the refusal, not its content.
        QVERIFY(file.resize(MaxServerListFileSize + 1));
    }
    QElapsedTimer clock;
    clock.start();
    const ServerListRead read = ReadServerList(pubFile());
    const PreferredServerRead preferred = ReadPreferredServer(pubFile());
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(read.Error.contains("cannot be read"));
    QVERIFY(!read.MustWrite);
    QVERIFY(read.Profiles.isEmpty());
    QCOMPARE(preferred.Count, 0);
    // The removal also shows that the entry is still there, so neither reader deleted it.
    QVERIFY(QFile::remove(pubFile()));
}

// The file holds one key per line, so a line break inside a value would start a line of its own.
// The first row would write a name cut off after "a" and then a second ServerCount line. A lone CR
// is refused as well.
void tst_ServerProfiles::lineBreakInValueIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("LF in the name") << "ServerName"
                                    << "a\nServerCount=\"9\"";
    QTest::newRow("CR LF in the address") << "ServerURL"
                                          << "ftp.test\r\nPassword1=\"x\"";
    QTest::newRow("CR in the user") << "UserName"
                                    << "bob\r";
    QTest::newRow("LF in the jump folder") << "JumpTo"
                                           << "up\n";
    QTest::newRow("LF in the index file") << "IndexFileName"
                                          << "index\n.htm";
}

void tst_ServerProfiles::lineBreakInValueIsRefused() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    // A good file is in place before the refused save, so the last comparison can show that the
    // values are checked before anything is overwritten.
    writePub(ThreeProfiles);
    ServerProfile profile = NewServerProfile("Mine");
    // A field name without a branch of its own ends up in IndexFileName, so a row for another
    // field needs a branch here.
    if (field == "ServerName")
        profile.ServerName = value;
    else if (field == "ServerURL")
        profile.ServerURL = value;
    else if (field == "UserName")
        profile.UserName = value;
    else if (field == "JumpTo")
        profile.JumpTo = value;
    else
        profile.IndexFileName = value;

    const ServerListWrite write = SaveServerList(pubFile(), {profile}, 1);
    QVERIFY(!write.Ok);
    QVERIFY(write.Error.contains("line break"));
    QCOMPARE(write.ErrorNumber, InvalidValueErrorNumber);
    QCOMPARE(readPub(), ThreeProfiles);
}

// This reader returns the number of profiles and the fields of the preferred one. IndexFile comes
// back as the stored text, not split into folder and name.
void tst_ServerProfiles::preferredServerForCreateDialog() {
    writePub(ThreeProfiles);
    const PreferredServerRead preferred = ReadPreferredServer(pubFile());
    QCOMPARE(preferred.Count, 3);
    QCOMPARE(preferred.ServerURL, std::optional<QString>("ftp.big.test"));
    QCOMPARE(preferred.UserName, std::optional<QString>("ann"));
    QCOMPARE(preferred.JumpTo, std::optional<QString>("/public_html"));
    QCOMPARE(preferred.IndexFile, std::optional<QString>("www/gallery/index.html"));

    QCOMPARE(ReadPreferredServer(pubFile() + ".missing").Count, 0);
}

// Here the first missing key ends the reading: JumpTo2 and IndexFile2 are in the file, but they
// stay unset because UserName2 is looked for before them. An unset optional thus differs from a
// key stored with an empty value. ReadServerList() carries on past the same gap.
void tst_ServerProfiles::preferredServerStopsAtMissingKey() {
    writePub(withLine(ThreeProfiles, "UserName2=\"ann\"\r\n", ""));
    const PreferredServerRead preferred = ReadPreferredServer(pubFile());
    QCOMPARE(preferred.ServerURL, std::optional<QString>("ftp.big.test"));
    QVERIFY(!preferred.UserName);
    QVERIFY(!preferred.JumpTo);
    QVERIFY(!preferred.IndexFile);
}

// Slashes at both ends are dropped and runs inside are joined to one, so "//gallery/2024//"
// becomes "gallery/2024" and a path of nothing but slashes becomes empty.
void tst_ServerProfiles::normaliseIndexPath_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("applied");
    QTest::newRow("plain") << "gallery"
                           << "gallery";
    QTest::newRow("slashes around") << "//gallery/2024//"
                                    << "gallery/2024";
    QTest::newRow("tripled slash inside") << "a///b"
                                          << "a/b";
    QTest::newRow("only slashes") << "///"
                                  << "";
}

void tst_ServerProfiles::normaliseIndexPath() {
    QFETCH(QString, typed);
    QTEST(NormaliseIndexPath(typed), "applied");
}

// An address loses its first scheme and its leading slashes, and runs of slashes are joined.
// Unlike an index path it keeps one slash at the end, as in "ftp.test/a/b/".
void tst_ServerProfiles::normaliseServerURL_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("applied");
    QTest::newRow("host") << "ftp.test"
                          << "ftp.test";
    QTest::newRow("scheme, doubled slash, trailing slash") << "ftp://ftp.test//a///b/"
                                                           << "ftp.test/a/b/";
    QTest::newRow("only the first scheme goes") << "x://y://z"
                                                << "y:/z";
    QTest::newRow("leading slashes") << "//ftp.test"
                                     << "ftp.test";
}

void tst_ServerProfiles::normaliseServerURL() {
    QFETCH(QString, typed);
    QTEST(NormaliseServerURL(typed), "applied");
}

QTEST_GUILESS_MAIN(tst_ServerProfiles)
#include "tst_serverprofiles.moc"
