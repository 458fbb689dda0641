/*
 * Takes an ImageList through inserts, moves, a reorder, a new description, a removal and a clear,
 * and checks that ImageListItemModel reports the same rows. QAbstractItemModelTester watches the
 * model's signals meanwhile and fails the test if they do not fit its contents.
 */
#include <QAbstractItemModelTester>
#include <QTest>

#include "project/imagelist.h"
#include "ui/imagelist/imagelistitemmodel.h"

// The table behind lvImagesList follows every change of the image rows.
class tst_ImageListItemModel : public QObject {
    Q_OBJECT
private slots:
    void followsTheRows();
};

namespace {

QStringList names(const QAbstractItemModel& model) {
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row, ImageListItemModel::NameColumn)).toString();
    return result;
}

ImageEntry entry(const QString& name) {
    ImageEntry e;
    e.Name = name;
    e.SourcePath = "/pictures/" + name + ".jpg";
    return e;
}

} // namespace

void tst_ImageListItemModel::followsTheRows() {
    ImageList list;
    ImageListItemModel model(list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    for (const char* name : {"a", "b", "c", "d"})
        QVERIFY(list.insertEntry(list.count(), entry(name)));
    QCOMPARE(names(model), QStringList({"a", "b", "c", "d"}));
    QCOMPARE(model.data(model.index(2, ImageListItemModel::SourceColumn)).toString(),
             QString("/pictures/c.jpg"));

    // The second number is the row's final position: moving 0 to 2 turns a b c d into b c a d,
    // where an insert-before index would give b a c d.
    QVERIFY(list.moveRow(0, 2));
    QCOMPARE(names(model), QStringList({"b", "c", "a", "d"}));
    QVERIFY(list.moveRow(3, 0));
    QCOMPARE(names(model), QStringList({"d", "b", "c", "a"}));
    // A full reversal is its own inverse, so d b c a becomes a c b d whether the numbers are read
    // as old or as new positions.
    QVERIFY(list.reorder({3, 2, 1, 0}));
    QCOMPARE(names(model), QStringList({"a", "c", "b", "d"}));

    list.setDescription(1, "the second");
    QCOMPARE(model.data(model.index(1, ImageListItemModel::DescriptionColumn)).toString(),
             QString("the second"));
    list.removeAt(0);
    QCOMPARE(names(model), QStringList({"c", "b", "d"}));
    list.clear();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(tst_ImageListItemModel)
#include "tst_imagelistitemmodel.moc"
