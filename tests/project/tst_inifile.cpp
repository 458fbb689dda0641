/*
 * Pins down how INI files are read and written, down to the single byte. The reading tests put raw
 * content into a fresh file and compare status and value; the writing tests compare the whole file
 * afterwards and then read the value back. The reader and the writer follow different rules: the
 * reader wants the key at the start of the line but searches on into later sections, while the
 * writer accepts blanks around the key but stays inside its section. Each fixture gets a new file,
 * so no test sees what another one wrote.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "project/inifile.h"
#include "testenv.h"

// Lets the enum be stored in a table column by addColumn and taken out again by QFETCH. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(IniStatus)

class tst_IniFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readString_data();
    void readString();
    void readMissingFile();
    void readLong_data();
    void readLong();
    void write_data();
    void write();
    void writeRefusesLineBreaks_data();
    void writeRefusesLineBreaks();
    void writeFailureIsReported();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void oversizedFileIsNotRead();

private:
    QString fixture(const QByteArray& content);
    QByteArray contentOf(const QString& path);
    QTemporaryDir m_dir;
    // Number of fixtures written so far; it keeps the file names apart.
    int m_files = 0;
};

// Counts up for every call, so the first file is file1.ini and none is used twice. The file is
// opened without the text flag, which keeps line ends as given on every platform. QVERIFY cannot
// be used in a function that returns a value, hence qFatal, which ends the whole run.
QString tst_IniFile::fixture(const QByteArray& content) {
    const QString path = m_dir.filePath(QString("file%1.ini").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write fixture");
    return path;
}

// The marker tells a file that cannot be opened from an empty one, which a plain empty result
// would not.
QByteArray tst_IniFile::contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void tst_IniFile::initTestCase() {
    TestEnv::isolate();
    QVERIFY(m_dir.isValid());
}

void tst_IniFile::readString_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<IniStatus>("status");
    const IniStatus ok = IniStatus::Ok;
    const IniStatus missing = IniStatus::MissingKey;

    QTest::newRow("quoted value") << QByteArray("[FOLDERS]\r\nProjectFolder=\"/home/u/p/\"\r\n") << "FOLDERS"
                                  << "ProjectFolder"
                                  << "/home/u/p/" << ok;
    // The section line may have blanks around it and any letter case, unlike the key line, where
    // blanks are not skipped.
    QTest::newRow("section in small letters with blanks around")
        << QByteArray("  [folders]  \r\nA=\"1\"\r\n") << "Folders"
        << "a"
        << "1" << ok;
    QTest::newRow("key in other letter case") << QByteArray("[S]\r\nmYkEy=\"x\"\r\n") << "s"
                                              << "MyKey"
                                              << "x" << ok;
    // The reader takes a key only at the very start of a line and with the equals sign right
    // behind it. The writer is more lenient and replaces such a line.
    QTest::newRow("blank before the key does not match") << QByteArray("[S]\r\n A=\"1\"\r\n") << "S"
                                                         << "A"
                                                         << "" << missing;
    QTest::newRow("blank before = does not match") << QByteArray("[S]\r\nA =\"1\"\r\n") << "S"
                                                   << "A"
                                                   << "" << missing;
    // Without quotes nothing is trimmed, so the blanks on both sides belong to the value.
    QTest::newRow("value without quotes unchanged") << QByteArray("[S]\r\nA= x y \r\n") << "S"
                                                    << "A"
                                                    << " x y " << ok;
    QTest::newRow("two quotes give empty") << QByteArray("[S]\r\nA=\"\"\r\n") << "S"
                                           << "A"
                                           << "" << ok;
    QTest::newRow("one quote alone gives empty") << QByteArray("[S]\r\nA=\"\r\n") << "S"
                                                 << "A"
                                                 << "" << ok;
    // An opening quote is enough to cut the first and the last character, whatever the last one
    // is: "abc becomes ab. In the row before, the single quote is both first and last, which
    // leaves an empty value.
    QTest::newRow("opening quote only loses last character") << QByteArray("[S]\r\nA=\"abc\r\n") << "S"
                                                             << "A"
                                                             << "ab" << ok;
    // Values that contain quotes themselves depend on this: the writer adds one pair and the
    // reader takes off exactly one.
    QTest::newRow("only one pair of quotes removed") << QByteArray("[S]\r\nA=\"\"x\"\"\r\n") << "S"
                                                     << "A"
                                                     << "\"x\"" << ok;
    QTest::newRow("equals sign inside the value") << QByteArray("[S]\r\nA=\"b=c\"\r\n") << "S"
                                                  << "A"
                                                  << "b=c" << ok;
    QTest::newRow("first key line wins") << QByteArray("[S]\r\nA=\"1\"\r\nA=\"2\"\r\n") << "S"
                                         << "A"
                                         << "1" << ok;
    // The search starts at the section line, so the A above it is passed over.
    QTest::newRow("key of another section not taken before the section")
        << QByteArray("[T]\r\nA=\"t\"\r\n[S]\r\nA=\"s\"\r\n") << "S"
        << "A"
        << "s" << ok;
    // Once the section is found, later section lines do not end the search, so the A of [T] is
    // returned for [S]. The writer does not share this rule.
    QTest::newRow("key only in a later section is found")
        << QByteArray("[S]\r\nB=\"1\"\r\n[T]\r\nA=\"t\"\r\n") << "S"
        << "A"
        << "t" << ok;
    QTest::newRow("longer key with the same start") << QByteArray("[S]\r\nAB=\"1\"\r\n") << "S"
                                                    << "A"
                                                    << "" << missing;
    // Without the section no key is taken at all, even if one with the right name exists
    // elsewhere.
    QTest::newRow("missing section, matching key last") << QByteArray("[T]\r\nA=\"1\"\r\n") << "S"
                                                        << "A"
                                                        << "" << missing;
    QTest::newRow("missing key") << QByteArray("[S]\r\nB=\"1\"\r\n") << "S"
                                 << "A"
                                 << "" << missing;
    // The key stands above its section line and nothing follows it, so the search runs out at the
    // end of the file.
    QTest::newRow("section line is the last line") << QByteArray("A=\"1\"\r\n[S]\r\n") << "S"
                                                   << "A"
                                                   << "" << missing;
    QTest::newRow("empty file") << QByteArray() << "S"
                                << "A"
                                << "" << missing;
    QTest::newRow("LF line ends") << QByteArray("[S]\nX=1\nA=\"lf\"\n") << "S"
                                  << "A"
                                  << "lf" << ok;
    QTest::newRow("no line end after the last line") << QByteArray("[S]\r\nA=\"end\"") << "S"
                                                     << "A"
                                                     << "end" << ok;
    // The three bytes of the mark stand before the bracket and would hide the section line if they
    // were not skipped.
    QTest::newRow("byte order mark before the first section")
        << QByteArray("\xef\xbb\xbf[S]\r\nA=\"1\"\r\n") << "S"
        << "A"
        << "1" << ok;
    QTest::newRow("UTF-8 value") << QByteArray("[S]\r\nA=\"/home/j\xc3\xb6rg/\"\r\n") << "S"
                                 << "A" << QString::fromUtf8("/home/j\xc3\xb6rg/") << ok;
}

void tst_IniFile::readString() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(IniStatus, status);
    const IniString read = ReadINIString(section, key, fixture(content));
    // The status comes first because it tells more when a row fails. The value is checked for
    // missing keys too and must then be empty.
    QCOMPARE(read.Status, status);
    QCOMPARE(read.Value, value);
}

void tst_IniFile::readMissingFile() {
    // Fixtures are named file1.ini and so on, so this name is never created.
    const QString missing = m_dir.filePath("none.ini");
    QCOMPARE(ReadINIString("S", "A", missing).Status, IniStatus::FileError);
    // A failed read is a missing key for the number reader, whatever the reason.
    const IniLong number = ReadINILong("S", "A", missing);
    QCOMPARE(number.Status, IniStatus::MissingKey);
    QCOMPARE(number.Value, 0);
}

void tst_IniFile::readLong_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("number");
    QTest::addColumn<IniStatus>("status");
    QTest::newRow("digits") << QByteArray("\"12\"") << 12 << IniStatus::Ok;
    QTest::newRow("blanks around") << QByteArray("\" 7 \"") << 7 << IniStatus::Ok;
    QTest::newRow("negative") << QByteArray("-3") << -3 << IniStatus::Ok;
    // Halves go to the even neighbour. It takes both rows to show it: plain rounding up would give
    // 3 for 2.5, but 4 for 3.5 either way.
    QTest::newRow("fraction rounds half to even down") << QByteArray("2.5") << 2 << IniStatus::Ok;
    QTest::newRow("fraction rounds half to even up") << QByteArray("3.5") << 4 << IniStatus::Ok;
    QTest::newRow("not a number") << QByteArray("\"abc\"") << 0 << IniStatus::NotANumber;
    // The whole value must be a number; the leading 12 is not used.
    QTest::newRow("number followed by text") << QByteArray("\"12abc\"") << 0 << IniStatus::NotANumber;
    QTest::newRow("empty value") << QByteArray("\"\"") << 0 << IniStatus::NotANumber;
    // One more than the largest 32-bit value. It is reported as not a number with the value 0 and
    // does not wrap around to a negative one.
    QTest::newRow("beyond 32 bits") << QByteArray("\"2147483648\"") << 0 << IniStatus::NotANumber;
    QTest::newRow("largest 32-bit value") << QByteArray("\"2147483647\"") << 2147483647 << IniStatus::Ok;
}

void tst_IniFile::readLong() {
    QFETCH(QByteArray, value);
    QFETCH(int, number);
    QFETCH(IniStatus, status);
    // The value goes into the file as it is, so each row decides for itself whether it has quotes.
    const IniLong read = ReadINILong("BROWSERS", "Count", fixture("[BROWSERS]\r\nCount=" + value + "\r\n"));
    QCOMPARE(read.Status, status);
    QCOMPARE(read.Value, number);
}

void tst_IniFile::write_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // A new file starts with the section line, without a blank line before it, and the value is
    // put in quotes.
    QTest::newRow("creates the file")
        << false << QByteArray() << "FOLDERS"
        << "CreateFolder"
        << "/home/u/g/" << QByteArray("[FOLDERS]\r\nCreateFolder=\"/home/u/g/\"\r\n");
    // The B in [T] must survive: only the key in the section asked for is replaced.
    QTest::newRow("replaces in place, other lines and comments kept")
        << true
        << QByteArray("; my settings\r\n[S]\r\nA=\"1\"\r\nB=\"old\"\r\nC=\"3\"\r\n\r\n[T]\r\nB=\"t\"\r\n")
        << "S"
        << "B"
        << "new"
        << QByteArray("; my settings\r\n[S]\r\nA=\"1\"\r\nB=\"new\"\r\nC=\"3\"\r\n\r\n[T]\r\nB=\"t\"\r\n");
    // The section line keeps its spelling, but the key line is written anew in the caller's
    // spelling and without blanks. Otherwise the reader, which does not skip blanks, could not
    // find the key again.
    QTest::newRow("replaces a key written in other case and with blanks")
        << true << QByteArray("[s]\r\n b = plain\r\n") << "S"
        << "B"
        << "v" << QByteArray("[s]\r\nB=\"v\"\r\n");
    // The new line goes behind the last line with content, so the blank line still separates the
    // two sections.
    QTest::newRow("appends to the section before the next one")
        << true << QByteArray("[S]\r\nA=\"1\"\r\n\r\n[T]\r\nX=\"t\"\r\n") << "S"
        << "B"
        << "2" << QByteArray("[S]\r\nA=\"1\"\r\nB=\"2\"\r\n\r\n[T]\r\nX=\"t\"\r\n");
    QTest::newRow("appends to the last section") << true << QByteArray("[S]\r\nA=\"1\"\r\n") << "S"
                                                 << "B"
                                                 << "2" << QByteArray("[S]\r\nA=\"1\"\r\nB=\"2\"\r\n");
    // The reader would find the B of [T] here, but the writer must not touch it. The new line
    // stands before it, so reading [S] afterwards gives s.
    QTest::newRow("key of a later section is not replaced")
        << true << QByteArray("[S]\r\nA=\"1\"\r\n[T]\r\nB=\"t\"\r\n") << "S"
        << "B"
        << "s" << QByteArray("[S]\r\nA=\"1\"\r\nB=\"s\"\r\n[T]\r\nB=\"t\"\r\n");
    QTest::newRow("appends a new section after a blank line")
        << true << QByteArray("[S]\r\nA=\"1\"\r\n") << "BROWSERS"
        << "Count"
        << "0" << QByteArray("[S]\r\nA=\"1\"\r\n\r\n[BROWSERS]\r\nCount=\"0\"\r\n");
    // Only the line written ends in CR LF; every other line keeps its bytes.
    QTest::newRow("LF lines kept as they are") << true << QByteArray("[S]\nA=\"1\"\n# note\n") << "S"
                                               << "A"
                                               << "2" << QByteArray("[S]\nA=\"2\"\r\n# note\n");
    // A single CR ends a line too. The replaced line gets CR LF, the others keep their CR.
    QTest::newRow("CR lines kept as they are") << true << QByteArray("[S]\rA=\"1\"\r[T]\rB=1\r") << "S"
                                               << "A"
                                               << "2" << QByteArray("[S]\rA=\"2\"\r\n[T]\rB=1\r");
    // The bytes e9 and f6 are not valid UTF-8 here. Decoding the whole file and encoding it again
    // would change them, so lines that are not replaced have to be copied as bytes.
    QTest::newRow("bytes that are not UTF-8 kept")
        << true << QByteArray("; caf\xe9\r\n[S]\r\nA=\"1\"\r\nB=\"/home/j\xf6rg/\"\r\n") << "S"
        << "A"
        << "2" << QByteArray("; caf\xe9\r\n[S]\r\nA=\"2\"\r\nB=\"/home/j\xf6rg/\"\r\n");
    QTest::newRow("byte order mark kept") << true << QByteArray("\xef\xbb\xbf[S]\r\nA=\"1\"\r\n") << "S"
                                          << "A"
                                          << "2" << QByteArray("\xef\xbb\xbf[S]\r\nA=\"2\"\r\n");
    // The mark must stay at the very start of the file while the new section goes to the end.
    QTest::newRow("byte order mark kept when a section is added")
        << true << QByteArray("\xef\xbb\xbf[S]\r\nA=\"1\"\r\n") << "T"
        << "B"
        << "x" << QByteArray("\xef\xbb\xbf[S]\r\nA=\"1\"\r\n\r\n[T]\r\nB=\"x\"\r\n");
    // The length is given because the content would otherwise end at the NUL: 5 bytes for the
    // section line, 9 for X and 7 for A make 21. The new value is as long as the old one, so both
    // sides have the same length.
    QTest::newRow("NUL and blanks in other lines kept")
        << true << QByteArray("[S]\r\nX=a\0b \t\r\nA=\"1\"\r\n", 21) << "S"
        << "A"
        << "2" << QByteArray("[S]\r\nX=a\0b \t\r\nA=\"2\"\r\n", 21);
    // Without the added line end, the new key would be glued to the value of A.
    QTest::newRow("last line without a line end gets one before an added key")
        << true << QByteArray("[S]\r\nA=\"1\"") << "S"
        << "B"
        << "2" << QByteArray("[S]\r\nA=\"1\"\r\nB=\"2\"\r\n");
    QTest::newRow("empty value stays quoted") << true << QByteArray("[S]\r\nA=\"1\"\r\n") << "S"
                                              << "A"
                                              << "" << QByteArray("[S]\r\nA=\"\"\r\n");
    // There is nothing to separate from, so no blank line is put before the section, unlike in a
    // file with content.
    QTest::newRow("empty existing file") << true << QByteArray() << "S"
                                         << "A"
                                         << "x" << QByteArray("[S]\r\nA=\"x\"\r\n");
}

void tst_IniFile::write() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QString path = fixture(before);
    // The fixture is written in any case and removed again here; the changed name then points to a
    // file that has never existed.
    if (!exists) {
        QFile::remove(path);
        path += ".new";
    }
    QVERIFY(WriteINIString(section, key, value, path));
    QCOMPARE(contentOf(path), after);
    // Reading back holds the writer to a form that the stricter reader accepts, which the
    // comparison of bytes alone would not show.
    QCOMPARE(ReadINIString(section, key, path).Value, value);
}

void tst_IniFile::writeRefusesLineBreaks_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Written as it is, this value would put [EVIL] on a line of its own and so start a new
    // section.
    QTest::newRow("LF in the value") << "S"
                                     << "A"
                                     << "x\n[EVIL]";
    // A CR alone counts as a line end, so it has to be refused just like LF.
    QTest::newRow("CR in the value") << "S"
                                     << "A"
                                     << "x\rB=1";
    QTest::newRow("CR LF in the value") << "S"
                                        << "A"
                                        << "x\r\nB=1";
    QTest::newRow("line break in the key") << "S"
                                           << "A\nB"
                                           << "x";
    // Between brackets this name would turn into two section lines, [S] and [T].
    QTest::newRow("line break in the section") << "S]\r\n[T"
                                               << "A"
                                               << "x";
}

void tst_IniFile::writeRefusesLineBreaks() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray before("[S]\r\nA=\"1\"\r\n");
    const QString path = fixture(before);
    QVERIFY(!WriteINIString(section, key, value, path));
    // A refused write must leave the existing file as it was, byte for byte.
    QCOMPARE(contentOf(path), before);

    // The fixture above has just raised the counter, so each row gets a name of its own. The check
    // must come before the file is created, or an empty file would be left behind.
    const QString absent = m_dir.filePath(QString("refused%1.ini").arg(m_files));
    QVERIFY(!WriteINIString(section, key, value, absent));
    QVERIFY(!QFile::exists(absent));
}

void tst_IniFile::writeFailureIsReported() {
    // The parent folder does not exist, so the file cannot be created and the writer has to report
    // it.
    QVERIFY(!WriteINIString("S", "A", "x", m_dir.filePath("no folder/quillomar.ini")));
    // A folder in the file's place cannot be read or replaced.
    QVERIFY(!WriteINIString("S", "A", "x", m_dir.path()));
}

void tst_IniFile::writtenValuesReadBack_data() {
    QTest::addColumn<QString>("value");
    // The quotes added by the writer protect these blanks, as the reader takes off the quotes and
    // trims nothing.
    QTest::newRow("blanks around") << "  padded  ";
    QTest::newRow("double quotes inside") << "say \"cheese\"";
    // Stands in the file with two quotes at each end; reading removes the outer pair and leaves
    // the value's own.
    QTest::newRow("starts and ends with a quote") << "\"quoted\"";
    // The first equals sign ends the key, so further ones belong to the value, and brackets inside
    // a line do not make it a section.
    QTest::newRow("equals and brackets") << "a=b [c]";
    QTest::newRow("non-ASCII path") << QString::fromUtf8("/home/j\xc3\xb6rg/Bilder/");
}

void tst_IniFile::writtenValuesReadBack() {
    QFETCH(QString, value);
    const QString path = fixture("[OTHER]\r\nValue=\"other\"\r\n");
    QVERIFY(WriteINIString("FOLDERS", "Value", value, path));
    // The second write goes to the same section and must keep the line written before it.
    QVERIFY(WriteINIString("FOLDERS", "Next", "n", path));
    QCOMPARE(ReadINIString("folders", "VALUE", path).Value, value);
    // The file already had a key of the same name in another section, and writing to FOLDERS must
    // not change it.
    QCOMPARE(ReadINIString("OTHER", "Value", path).Value, QString("other"));
}

// No settings file comes near the limit: a larger one (a profile file too) is not read,
// so every read gives its default at once, and the writer leaves it alone.
void tst_IniFile::oversizedFileIsNotRead() {
    const QString path = fixture("[S]\r\nA=\"1\"\r\n");
    {
        QFile file(path);
        // Makes the file one byte too large while its first 12 bytes still hold a valid section
        // and key, so only the size can be the reason for the failure.
        QVERIFY(file.resize(MaxIniFileSize + 1));
    }
    QCOMPARE(ReadINIString("S", "A", path).Status, IniStatus::FileError);
    QCOMPARE(ReadINILong("S", "A", path).Status, IniStatus::MissingKey);
    QVERIFY(!WriteINIString("S", "A", "2", path));
    // Size and first bytes together show that the refused write neither shortened nor rewrote the
    // file.
    QCOMPARE(QFileInfo(path).size(), MaxIniFileSize + 1);
    QCOMPARE(contentOf(path).left(12), QByteArray("[S]\r\nA=\"1\"\r\n"));

    const QString limit = fixture("[S]\r\nA=\"1\"\r\n");
    {
        QFile file(limit);
        // Exactly the limit is still allowed. The key stands at the start, so what the resize
        // added behind it does not matter.
        QVERIFY(file.resize(MaxIniFileSize));
    }
    QCOMPARE(ReadINIString("S", "A", limit).Value, QString("1"));
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
