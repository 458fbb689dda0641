/*
 * Checks how rows of an image list are added, named, moved and removed. AddImageEntry needs a
 * source file that exists, so initTestCase makes a small one that most rows share; its bytes are
 * mere filler. Every test fills its own ImageList, which leaves the temporary folder as the only
 * shared state. Names are unique without regard to letter case and the key is built from the name,
 * so most tests judge the outcome by reading the names back in row order.
 */
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "project/imagelist.h"
#include "testenv.h"

class tst_ImageList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void uniqueNames_data();
    void uniqueNames();
    void fileUrlPrefix_data();
    void fileUrlPrefix();
    void sortKeys_data();
    void sortKeys();
    void missingFileAddsNothing();
    void insertPosition();
    void moveRow_data();
    void moveRow();
    void moveKeepsRowWhoseFileVanished();
    void reorderRefusesWhatWouldLoseRows();
    void removeFreesTheName();
    void manyEqualNamesEnd();

private:
    QString makeFile(const QString& name, qint64 size);
    QTemporaryDir m_dir;
    QString m_image;
};

void tst_ImageList::initTestCase() {
    TestEnv::isolate();
    QVERIFY(m_dir.isValid());
    m_image = makeFile("a.jpg", 10);
}

QString tst_ImageList::makeFile(const QString& name, qint64 size) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // QVERIFY cannot be used here because it returns without a value, so a file that cannot be
    // written ends the whole run.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The file is closed, and its bytes written out, when it goes out of scope on return, so
    // callers see the full size.
    file.write(QByteArray(size, 'x'));
    return path;
}

static QStringList names(const ImageList& list) {
    QStringList result;
    for (const ImageEntry& e : list.entries())
        result << e.Name;
    return result;
}

void tst_ImageList::uniqueNames_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("wished");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free name kept") << QStringList{"a"} << "b"
                                    << "b";
    QTest::newRow("taken name gets _1") << QStringList{"sunset"} << "sunset"
                                        << "sunset_1";
    // Numbers are tried upwards from 1: sunset_1 is taken too, so the search ends at 2.
    QTest::newRow("taken twice gets _2") << QStringList{"sunset", "sunset_1"} << "sunset"
                                         << "sunset_2";
    // A suffix in the wished name is plain text. a_1 is free, so it is neither cut back to a nor
    // counted up.
    QTest::newRow("a_1 wished beside a stays a_1") << QStringList{"a"} << "a_1"
                                                   << "a_1";
    // Case matters only for the comparison. The new entry keeps the spelling it asked for and gets
    // the number after it.
    QTest::newRow("letter case counts as the same name") << QStringList{"Sunset"} << "sunset"
                                                         << "sunset_1";
    QTest::newRow("empty name is a name too") << QStringList{""} << ""
                                              << "_1";
}

void tst_ImageList::uniqueNames() {
    QFETCH(QStringList, existing);
    QFETCH(QString, wished);
    QFETCH(QString, expected);
    ImageList list;
    for (const QString& name : existing)
        QVERIFY(AddImageEntry(list, list.count(), m_image, name, {}, {}).Added);
    // The name given may differ from the one wished, so callers have to go on with the Name in the
    // result. Key and lookup follow it as well: a second sunset is found under key_sunset_1.
    const AddImageResult result = AddImageEntry(list, list.count(), m_image, wished, "d", "t");
    QVERIFY(result.Added);
    QCOMPARE(result.Name, expected);
    const ImageEntry& entry = list.at(result.Row);
    QCOMPARE(entry.Name, expected);
    QCOMPARE(entry.Key, "key_" + expected);
    QCOMPARE(entry.Description, QString("d"));
    QCOMPARE(entry.ThumbDescription, QString("t"));
    QCOMPARE(list.findByKey("key_" + expected), result.Row);
}

void tst_ImageList::fileUrlPrefix_data() {
    QTest::addColumn<QString>("prefix");
    QTest::newRow("file://") << "file://";
    QTest::newRow("FILE://") << "FILE://";
    QTest::newRow("File://") << "File://";
    QTest::newRow("no prefix") << "";
}

void tst_ImageList::fileUrlPrefix() {
    QFETCH(QString, prefix);
    ImageList list;
    QVERIFY(AddImageEntry(list, 0, prefix + m_image, "x", {}, {}).Added);
    QCOMPARE(list.at(0).SourcePath, m_image);
    // With a single slash it is not the prefix and the text stays whole. With two, exactly the
    // seven characters of the prefix go, in any letter case, and x/y.jpg is left.
    QCOMPARE(StripFileUrlPrefix("file:/x.jpg"), QString("file:/x.jpg"));
    QCOMPARE(StripFileUrlPrefix("FILE://x/y.jpg"), QString("x/y.jpg"));
}

// The size is padded with zeros to twenty digits so that sorting the keys as text sorts by number.
// Without the padding 1536 would come before 200.
void tst_ImageList::sortKeys_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("sizeKey");
    QTest::newRow("empty file") << qint64(0) << QString(20, '0');
    QTest::newRow("1536 bytes") << qint64(1536) << QString(16, '0') + "1536";
}

void tst_ImageList::sortKeys() {
    QFETCH(qint64, size);
    QFETCH(QString, sizeKey);
    const QString path = makeFile(QString("size%1.jpg").arg(size), size);
    ImageList list;
    QVERIFY(AddImageEntry(list, 0, path, "x", {}, {}).Added);
    QCOMPARE(list.at(0).SizeKey, sizeKey);
    // The file was written during this run, so its time is not known beforehand and only the form
    // of the key is compared.
    QVERIFY(QRegularExpression("^\\d{8} \\d\\d:\\d\\d:\\d\\d$").match(list.at(0).DateKey).hasMatch());
}

void tst_ImageList::missingFileAddsNothing() {
    ImageList list;
    QVERIFY(AddImageEntry(list, 0, m_image, "keep", {}, {}).Added);
    const QString missing = m_dir.filePath("missing.jpg");
    const AddImageResult result = AddImageEntry(list, 0, "file://" + missing, "x", {}, {});
    QVERIFY(!result.Added);
    QCOMPARE(result.Message.Title, QString("File Error"));
    QCOMPARE(result.Message.Icon, MessageIcon::Critical);
    QVERIFY(result.Message.Text.startsWith("An Error occurred trying to read the image file \"" + missing +
                                           "\":\r\r"));
    QVERIFY(result.Message.Text.endsWith("\r\rLoading Process cancelled."));
    // Line breaks in the message are carriage returns alone, and this also holds for the error
    // text in the middle that is not compared.
    QVERIFY(!result.Message.Text.contains('\n'));
    QCOMPARE(names(list), QStringList{"keep"});
}

void tst_ImageList::insertPosition() {
    ImageList list;
    for (const char* name : {"b", "c"})
        QVERIFY(AddImageEntry(list, list.count(), m_image, name, {}, {}).Added);
    QCOMPARE(AddImageEntry(list, 0, m_image, "a", {}, {}).Row, 0);
    // A row equal to count() appends. Three entries are there by now, so d lands on row 3.
    QCOMPARE(AddImageEntry(list, list.count(), m_image, "d", {}, {}).Row, 3);
    QCOMPARE(names(list), (QStringList{"a", "b", "c", "d"}));
}

void tst_ImageList::moveRow_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("moves");
    // The target is the index the row has afterwards: B goes from 1 to 3, and C and D each move up
    // by one.
    QTest::newRow("second to fourth") << 1 << 3 << QStringList{"A", "C", "D", "B", "E"} << true;
    QTest::newRow("fourth to second") << 3 << 1 << QStringList{"A", "D", "B", "C", "E"} << true;
    QTest::newRow("one step down") << 0 << 1 << QStringList{"B", "A", "C", "D", "E"} << true;
    QTest::newRow("out of range changes nothing") << 4 << 5 << QStringList{"A", "B", "C", "D", "E"} << false;
}

void tst_ImageList::moveRow() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);
    QFETCH(bool, moves);
    ImageList list;
    for (const char* name : {"A", "B", "C", "D", "E"})
        QVERIFY(AddImageEntry(list, list.count(), m_image, name, {}, {}).Added);
    QSignalSpy moved(&list, &ImageList::rowMoved);
    QCOMPARE(MoveListItem(list, from, to), moves);
    QCOMPARE(names(list), expected);
    // A refused move must stay silent, or listeners would shift a row that did not move.
    QCOMPARE(moved.size(), moves ? 1 : 0);
}

void tst_ImageList::moveKeepsRowWhoseFileVanished() {
    const QString doomed = makeFile("doomed.jpg", 5);
    ImageList list;
    QVERIFY(AddImageEntry(list, 0, m_image, "a", {}, {}).Added);
    QVERIFY(AddImageEntry(list, 1, doomed, "b", "desc", {}).Added);
    // A copy taken before the move, so that every compared field can be checked against the row at
    // its new place.
    const ImageEntry before = list.at(1);
    QVERIFY(QFile::remove(doomed));
    // The entry has to be carried over as it is. Removing it and adding it again from disk would
    // fail now that the file is gone, and the row would be lost.
    QVERIFY(MoveListItem(list, 1, 0));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(0), before);
}

void tst_ImageList::reorderRefusesWhatWouldLoseRows() {
    ImageList list;
    for (const char* name : {"a", "b", "c"})
        QVERIFY(AddImageEntry(list, list.count(), m_image, name, {}, {}).Added);
    // The list gives the old row for each new one. {0, 0, 1} would show a twice and drop c, {2, 1}
    // would drop a, and 3 lies beyond the last row.
    QVERIFY(!list.reorder({0, 0, 1}));
    QVERIFY(!list.reorder({2, 1}));
    QVERIFY(!list.reorder({0, 1, 3}));
    QCOMPARE(names(list), (QStringList{"a", "b", "c"}));
    // Each old row appears once, so the order is accepted: old row 2 comes first, then 0 and 1,
    // which gives c, a, b.
    QVERIFY(list.reorder({2, 0, 1}));
    QCOMPARE(names(list), (QStringList{"c", "a", "b"}));
}

void tst_ImageList::removeFreesTheName() {
    ImageList list;
    QVERIFY(AddImageEntry(list, 0, m_image, "a", {}, {}).Added);
    // A row does not clash with itself, so setting the name it already has succeeds.
    QVERIFY(list.setName(0, "a"));
    QVERIFY(AddImageEntry(list, 1, m_image, "b", {}, {}).Added);
    // Refused because row 0 holds a, and case makes no difference when renaming either.
    QVERIFY(!list.setName(1, "A"));
    QVERIFY(list.setName(1, "c"));
    QCOMPARE(list.at(1).Key, QString("key_c"));
    list.removeAt(0);
    // With row 0 gone its name is free again, so the new entry gets a and not a_1.
    QCOMPARE(AddImageEntry(list, 0, m_image, "a", {}, {}).Name, QString("a"));
    // Renaming b to c replaced its key, so the old one must not lead to a row any more.
    QCOMPARE(list.findByKey("key_b"), -1);
}

void tst_ImageList::manyEqualNamesEnd() {
    ImageList list;
    for (int i = 0; i < 300; ++i)
        QVERIFY(AddImageEntry(list, list.count(), m_image, "x", {}, {}).Added);
    QCOMPARE(list.at(0).Name, QString("x"));
    // The first x takes no number, so the last of 300 ends at 299.
    QCOMPARE(list.at(299).Name, QString("x_299"));
    const QStringList all = names(list);
    // A set drops duplicates, so a size of 300 shows that no two names are equal.
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 300);
}

QTEST_GUILESS_MAIN(tst_ImageList)
#include "tst_imagelist.moc"
