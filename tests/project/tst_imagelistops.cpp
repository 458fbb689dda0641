/*
 * Checks the operations on the rows of an ImageList: adding with unique names, sorting, moving,
 * removing, renaming and shuffling, plus the name, extension and sort choice helpers around them.
 * Qt Test runs a slot once for each row its _data partner adds, and QFETCH picks up the columns by
 * name. Lists are local to a test function and are filled through AddImageEntry, so the temporary
 * folder with its small JPEG files is the only state the tests share. Results are mostly compared
 * as names in row order, which shows a wrong order and a lost row alike.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "fixturejpeg.h"
#include "project/imagelist.h"
#include "project/imagelistops.h"
#include "testenv.h"

namespace {

// Flattens the list to its names in row order, so that one comparison covers both the order and
// the number of rows.
QStringList names(const ImageList& list) {
    QStringList result;
    for (const ImageEntry& entry : list.entries())
        result << entry.Name;
    return result;
}

} // namespace

class tst_ImageListOps : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The file is written only if it does not exist yet. A second call with the same name returns
    // the first file and ignores the width, so a test that depends on the size needs a file name
    // of its own.
    QString fixture(const QString& name, int width = 16) {
        const QString path = m_dir.filePath(name);
        if (!QFile::exists(path))
            FixtureJpeg::write(path, {.width = width, .height = 8});
        return path;
    }

    // Rows named after the letters, each with its own file.
    void fill(ImageList& list, const QString& letters) {
        // QVERIFY returns from this helper only. After a failure the test is marked as failed, but
        // the caller goes on with a shorter list.
        for (const QChar letter : letters)
            QVERIFY(
                AddImageEntry(list, list.count(), fixture(QString(letter) + ".jpg"), letter, {}, {}).Added);
    }

private slots:
    // Qt Test calls this before the other slots and runs none of them if it fails, so they can
    // rely on the folder.
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    void uniqueNames_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("wished");
        QTest::addColumn<QString>("given");
        QTest::newRow("sunset into empty list") << QStringList{} << "sunset"
                                                << "sunset";
        QTest::newRow("sunset beside sunset") << QStringList{"sunset"} << "sunset"
                                              << "sunset_1";
        // The names present are added by the same function, so the second sunset is already stored
        // as sunset_1 and the third one has to become sunset_2.
        QTest::newRow("third sunset") << QStringList{"sunset", "sunset"} << "sunset"
                                      << "sunset_2";
        // The number counts on until a name is free: a and a_1 are taken, which leaves a_2.
        QTest::newRow("a beside a and a_1") << QStringList{"a", "a_1"} << "a"
                                            << "a_2";
        // A wished name that already ends in a number is kept as it is while nobody has it.
        QTest::newRow("a_1 beside a") << QStringList{"a"} << "a_1"
                                      << "a_1";
        // Names that differ only in letter case collide, yet the new name keeps the spelling that
        // was wished for.
        QTest::newRow("letter case folds") << QStringList{"Sunset"} << "sunset"
                                           << "sunset_1";
    }
    void uniqueNames() {
        QFETCH(QStringList, present);
        QFETCH(QString, wished);
        QFETCH(QString, given);
        ImageList list;
        // All rows point to the same file, so only the names can cause a number to be added.
        for (const QString& name : present)
            QVERIFY(AddImageEntry(list, list.count(), fixture("u.jpg"), name, {}, {}).Added);
        const AddImageResult result = AddImageEntry(list, list.count(), fixture("u.jpg"), wished, {}, {});
        QVERIFY(result.Added);
        QCOMPARE(result.Name, given);
        // The key is built from the name given, not from the one wished for: the second sunset has
        // the key key_sunset_1.
        QCOMPARE(list.at(result.Row).Key, "key_" + given);
    }

    void imageNameFromFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("extension cut") << "/pics/sunset.jpg"
                                       << "sunset";
        QTest::newRow("only the last extension") << "/pics/a.b.JPEG"
                                                 << "a.b";
        QTest::newRow("line break becomes _") << "/pics/two\nlines.jpg"
                                              << "two_lines";
        // Cutting the extension leaves nothing here, and an empty name is refused, so an
        // underscore takes its place.
        QTest::newRow("bare extension") << "/pics/.jpg"
                                        << "_";
        // Without .jpg the name would be "..", which is refused as well; both dots turn into
        // underscores.
        QTest::newRow("dot dot") << "/pics/...jpg"
                                 << "__";
    }
    void imageNameFromFile() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(ImageNameFromFile(path), name);
        // Ties the two functions together: a name made from a file must pass the check for unsafe
        // names. A new rule in that check needs a matching replacement in ImageNameFromFile.
        QVERIFY(UnsafeImageNameMessage(ImageNameFromFile(path)).isEmpty());
    }

    void unsafeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "holiday" << false;
        // Dots are refused only when they are the whole name, as in the rows for "." and "..".
        QTest::newRow("dots inside") << "a..b" << false;
        QTest::newRow("slash") << "../up" << true;
        QTest::newRow("dot dot") << ".." << true;
        QTest::newRow("dot") << "." << true;
        QTest::newRow("line feed") << "a\nb" << true;
        QTest::newRow("carriage return") << "a\rb" << true;
        // Put together from parts because a plain string literal would end at the NUL when
        // converted to QString.
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << true;
        QTest::newRow("empty") << "" << true;
    }
    void unsafeNames() {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        // An empty message means that the name is accepted. The wording is left open, only its
        // presence counts.
        QCOMPARE(!UnsafeImageNameMessage(name).isEmpty(), refused);
    }

    void extensions_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("supported");
        QTest::newRow(".JPG") << ".JPG" << true;
        QTest::newRow(".JfIf") << ".JfIf" << true;
        QTest::newRow(".jpeg") << ".jpeg" << true;
        QTest::newRow(".jpe") << ".jpe" << false;
        // The dot is part of the argument, while letter case does not matter.
        QTest::newRow("jpg without dot") << "jpg" << false;
        QTest::newRow("empty") << "" << false;
    }
    void extensions() {
        QFETCH(QString, extension);
        QFETCH(bool, supported);
        QCOMPARE(IsSupportedImageExtension(extension), supported);
    }

    void sortChoices() {
        // Choices start at 1 and end at 8. The values checked below fit column (choice - 1) / 2,
        // with even choices descending: choice 4 gives column 1 descending, choice 5 gives column
        // 2 ascending.
        QVERIFY(!ImageSortOrderOfChoice(0));
        QVERIFY(!ImageSortOrderOfChoice(9));
        QCOMPARE(*ImageSortOrderOfChoice(1), (ImageSortOrder{0, false}));
        QCOMPARE(*ImageSortOrderOfChoice(4), (ImageSortOrder{1, true}));
        QCOMPARE(*ImageSortOrderOfChoice(5), (ImageSortOrder{2, false}));
        QCOMPARE(*ImageSortOrderOfChoice(8), (ImageSortOrder{3, true}));
    }

    void sortIsStableAndIgnoresCase() {
        ImageList list;
        // Same size for b and C, so the size sort keeps their order.
        QVERIFY(AddImageEntry(list, 0, fixture("big.jpg", 200), "a", {}, {}).Added);
        QVERIFY(AddImageEntry(list, 1, fixture("small1.jpg", 8), "C", {}, {}).Added);
        QVERIFY(AddImageEntry(list, 2, fixture("small2.jpg", 8), "b", {}, {}).Added);
        // A comparison by character code would put C (67) before b (98), so the order a, b, C
        // shows that case is ignored.
        SortImageRows(list, {0, false});
        QCOMPARE(names(list), (QStringList{"a", "b", "C"}));
        SortImageRows(list, {0, true});
        QCOMPARE(names(list), (QStringList{"C", "b", "a"}));
        // Starts from C, b, a as the sort before left it. The two small files tie and must stay C
        // before b; a tie broken by name would give b, C.
        SortImageRows(list, {2, false});
        QCOMPARE(names(list), (QStringList{"C", "b", "a"}));
    }

    void placeRowSorted() {
        ImageList list;
        fill(list, "BDF");
        QVERIFY(AddImageEntry(list, list.count(), fixture("E.jpg"), "E", {}, {}).Added);
        // E stands behind F in row 3 and belongs before it, so it moves to row 2, which is also
        // the return value.
        QCOMPARE(PlaceRowSorted(list, 3, {0, false}), 2);
        QCOMPARE(names(list), (QStringList{"B", "D", "E", "F"}));
        QVERIFY(AddImageEntry(list, 0, fixture("A.jpg"), "A", {}, {}).Added);
        // Only the given row moves. The others stay in ascending order although the order asked
        // for is descending, and A, the smallest name, goes behind them all to row 4.
        QCOMPARE(PlaceRowSorted(list, 0, {0, true}), 4);
        QCOMPARE(names(list), (QStringList{"B", "D", "E", "F", "A"}));
    }

    void moveSelection_data() {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("selectedAfter");
        // Neighbouring rows move as a block: D jumps over B and C, and the selection follows them
        // from 1, 2 to 2, 3.
        QTest::newRow("B C down") << "ABCD" << QList<int>{1, 2} << true << "ADBC" << QList<int>{2, 3};
        QTest::newRow("C D up") << "ADBC" << QList<int>{2, 3} << false << "ABCD" << QList<int>{1, 2};
        // Rows that are not neighbours each move by one, so B passes C and D passes E.
        QTest::newRow("B and D down") << "ABCDE" << QList<int>{1, 3} << true << "ACBED" << QList<int>{2, 4};
        // D cannot go further down, and that holds back the whole selection: B stays too, although
        // there is room below it.
        QTest::newRow("last row in selection")
            << "ABCD" << QList<int>{1, 3} << true << "ABCD" << QList<int>{1, 3};
        QTest::newRow("first row up") << "ABCD" << QList<int>{0} << false << "ABCD" << QList<int>{0};
        QTest::newRow("nothing selected") << "ABCD" << QList<int>{} << true << "ABCD" << QList<int>{};
    }
    void moveSelection() {
        QFETCH(QString, letters);
        QFETCH(QList<int>, selected);
        QFETCH(bool, down);
        QFETCH(QString, after);
        QFETCH(QList<int>, selectedAfter);
        ImageList list;
        fill(list, letters);
        bool moved = false;
        const QList<int> result =
            down ? MoveSelectedRowsDown(list, selected, &moved) : MoveSelectedRowsUp(list, selected, &moved);
        QCOMPARE(names(list).join(QString()), after);
        QCOMPARE(result, selectedAfter);
        // The letters in a list are all different, so a changed string is the same as a moved row.
        QCOMPARE(moved, letters != after);
    }

    void movedRowWhoseFileIsGoneSurvives() {
        ImageList list;
        fill(list, "XY");
        const QString gone = m_dir.filePath("gone.jpg");
        FixtureJpeg::write(gone, {});
        QVERIFY(AddImageEntry(list, 0, gone, "gone", "text", "thumb").Added);
        // Copied while the file still exists. The comparison at the end shows that a move carries
        // the stored entry along and does not build it again from the file.
        const ImageEntry before = list.at(0);
        QVERIFY(QFile::remove(gone));
        MoveSelectedRowsDown(list, {0});
        QCOMPARE(names(list), (QStringList{"X", "gone", "Y"}));
        QCOMPARE(list.at(1), before);
    }

    void removeSelection_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("current");
        // The current row afterwards is the one that took the place of the first removed row:
        // without B and D, row 1 is C.
        QTest::newRow("B and D") << QList<int>{1, 3} << "ACE" << 1;
        // The first removed row was 3, but only rows 0 to 2 are left, so the last of them becomes
        // current.
        QTest::newRow("D and E") << QList<int>{3, 4} << "ABC" << 2;
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << "" << -1;
        // Gives -1 just like removing all rows; the Removed flag tells the two cases apart.
        QTest::newRow("none") << QList<int>{} << "ABCDE" << -1;
    }
    void removeSelection() {
        QFETCH(QList<int>, selected);
        QFETCH(QString, after);
        QFETCH(int, current);
        ImageList list;
        fill(list, "ABCDE");
        const RemoveRowsResult result = RemoveSelectedRows(list, selected);
        QCOMPARE(names(list).join(QString()), after);
        QCOMPARE(result.CurrentRow, current);
        QCOMPARE(result.Removed, !selected.isEmpty());
    }

    void rename_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("one row") << QStringList{"a", "b"} << QList<int>{1} << "holiday"
                                 << QStringList{"a", "holiday"};
        QTest::newRow("one row onto a taken name") << QStringList{"holiday", "b"} << QList<int>{1}
                                                   << "holiday" << QStringList{"holiday", "holiday_1"};
        // The row being renamed does not count as a holder of the name, otherwise it would become
        // holiday_1.
        QTest::newRow("one row keeps its own name")
            << QStringList{"holiday", "b"} << QList<int>{0} << "holiday" << QStringList{"holiday", "b"};
        // Several rows are numbered from 1 in row order. The old names of the selected rows do not
        // block the new ones, so x_2 can become x_1 while another selected row still has that
        // name.
        QTest::newRow("all rows, names already in that form")
            << QStringList{"x_2", "x_1", "y"} << QList<int>{0, 1, 2} << "x"
            << QStringList{"x_1", "x_2", "x_3"};
        // Here x_1 belongs to a row outside the selection. The first selected row wants x_1 and
        // gets x_1_1, while the second still gets x_2, as its number comes from its place in the
        // selection.
        QTest::newRow("some rows beside a taken name")
            << QStringList{"x_1", "a", "b"} << QList<int>{1, 2} << "x" << QStringList{"x_1", "x_1_1", "x_2"};
    }
    void rename() {
        QFETCH(QStringList, before);
        QFETCH(QList<int>, rows);
        QFETCH(QString, base);
        QFETCH(QStringList, after);
        ImageList list;
        for (const QString& name : before)
            QVERIFY(AddImageEntry(list, list.count(), fixture("u.jpg"), name, name + " text", {}).Added);
        RenameImageRows(list, rows, base);
        QCOMPARE(names(list), after);
        for (int row = 0; row < list.count(); ++row) {
            // Renaming has to renew the key along with the name, while the description stays with
            // its row.
            QCOMPARE(list.at(row).Key, "key_" + list.at(row).Name);
            QCOMPARE(list.at(row).Description, before[row] + " text");
        }
    }

    void shuffleKeepsEveryRow_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("two rows") << 2 << quint64(1);
        QTest::newRow("124 rows") << 124 << quint64(7);
        QTest::newRow("300 rows") << 300 << quint64(42);
    }
    void shuffleKeepsEveryRow() {
        QFETCH(int, rows);
        QFETCH(quint64, seed);
        ImageList list;
        for (int i = 0; i < rows; ++i)
            QVERIFY(
                AddImageEntry(list, i, fixture("u.jpg"), "img" + QString::number(i), QString::number(i), {})
                    .Added);
        const QList<ImageEntry> before = list.entries();
        qint64 calls = 0;
        // The callback gets the number of the move and the total, two moves for each row: 124 rows
        // give 248 calls. Returning false stops the shuffle, so a wrong number also fails the
        // outer check.
        QVERIFY(ShuffleImageRows(list, SeededRandom(seed), [&](qint64 move, qint64 moves) {
            ++calls;
            return move >= 1 && moves == 2 * rows;
        }));
        QCOMPARE(calls, 2 * rows);
        QList<ImageEntry> after = list.entries();
        QSet<QString> keys;
        for (const ImageEntry& entry : after) {
            keys.insert(entry.Key);
            // The description of img17 is 17, so this fails if the fields of two rows were mixed
            // up.
            QCOMPARE(entry.Description, entry.Name.mid(3));
        }
        // The set drops duplicates, so its size matches only if no key occurs twice.
        QCOMPARE(keys.size(), rows);
        const auto byName = [](const ImageEntry& a, const ImageEntry& b) { return a.Name < b.Name; };
        QList<ImageEntry> sortedBefore = before;
        std::sort(sortedBefore.begin(), sortedBefore.end(), byName);
        std::sort(after.begin(), after.end(), byName);
        QCOMPARE(after, sortedBefore);
        // Two rows may well end up in their old order, so a change is asked for only in the long
        // lists. The seeds are fixed, which keeps the outcome the same on every run.
        if (rows > 100)
            QVERIFY(list.entries() != before);
    }

    void shuffleIsReproducibleAndStops() {
        ImageList first, second;
        for (ImageList* list : {&first, &second})
            for (int i = 0; i < 50; ++i)
                QVERIFY(AddImageEntry(*list, i, fixture("u.jpg"), "img" + QString::number(i), {}, {}).Added);
        ShuffleImageRows(first, SeededRandom(3));
        ShuffleImageRows(second, SeededRandom(3));
        QCOMPARE(first.entries(), second.entries());

        const QList<ImageEntry> before = first.entries();
        // Moves are numbered from 1, so this callback stops at the first one. A stopped shuffle
        // returns false and leaves the rows in the order they had before the call.
        QVERIFY(!ShuffleImageRows(first, SeededRandom(4), [](qint64 move, qint64) { return move < 1; }));
        QCOMPARE(first.entries(), before);
    }
};

// Creates a main function without a GUI application, so the tests need no display. The moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ImageListOps)
#include "tst_imagelistops.moc"
