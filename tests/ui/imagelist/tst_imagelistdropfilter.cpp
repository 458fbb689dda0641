/*
 * Checks when a mouse press and a following move on a tree view make ImageListDropFilter ask its
 * drag handler for a row. Each data row gets a fresh Harness whose handler logs the rows it is
 * asked about, and the test compares that log with the expected one. The events go to the
 * viewport, since that is the widget that receives the mouse in an item view.
 */
#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <optional>

#include "testenv.h"
#include "ui/imagelist/imagelistdropfilter.h"

namespace {

// A list of three rows under the filter; the drag handler records what it is asked.
struct Harness {
    QStandardItemModel model;
    QTreeView view;
    QList<int> askedRows;
    // Declared last, so it is destroyed first, while the view and the model its handler reaches
    // through this still exist.
    std::unique_ptr<ImageListDropFilter> filter;

    Harness() {
        for (const char* name : {"A", "B", "C"})
            model.appendRow(new QStandardItem(name));
        view.setModel(&model);
        view.resize(300, 300);
        filter = std::make_unique<ImageListDropFilter>(
            &view, ImageListDropFilter::Handlers{[this](int row) -> std::optional<QString> {
                                                     askedRows << row;
                                                     return model.item(row)->text();
                                                 },
                                                 [](const QString&, int) { return false; }});
        view.show();
    }
    QPoint rowCentre(int row) const { return view.visualRect(model.index(row, 0)).center(); }
};

} // namespace

class tst_ImageListDropFilter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void pressAndMoveStartsADrag_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("pressedRow"); // -1: below the last row
        QTest::addColumn<int>("distance");   // in drag distances
        QTest::addColumn<QList<int>>("asked");
        QTest::newRow("left press on B, a long move") << int(Qt::LeftButton) << 1 << 2 << QList<int>{1};
        QTest::newRow("left press on C, a long move") << int(Qt::LeftButton) << 2 << 2 << QList<int>{2};
        QTest::newRow("left press on B, a short move") << int(Qt::LeftButton) << 1 << 0 << QList<int>{};
        QTest::newRow("right press on B, a long move") << int(Qt::RightButton) << 1 << 2 << QList<int>{};
        QTest::newRow("left press below the rows") << int(Qt::LeftButton) << -1 << 2 << QList<int>{};
    }
    void pressAndMoveStartsADrag() {
        QFETCH(int, button);
        QFETCH(int, pressedRow);
        QFETCH(int, distance);
        QFETCH(QList<int>, asked);
        Harness h;
        QVERIFY(QTest::qWaitForWindowExposed(&h.view));
        QWidget* viewport = h.view.viewport();
        // Three rows do not fill a view 300 pixels high, so a point five pixels above its bottom
        // edge has no row under it.
        const QPoint from = pressedRow >= 0 ? h.rowCentre(pressedRow) : QPoint(10, viewport->height() - 5);
        QTest::mousePress(viewport, Qt::MouseButton(button), {}, from);
        // The extra pixel makes even a factor of 0 a real move. With a drag distance of 10, a
        // factor of 2 moves 21 pixels and a factor of 0 moves 1, which is too short to start a
        // drag.
        QTest::mouseMove(viewport, from + QPoint(distance * QApplication::startDragDistance() + 1, 0));
        // Comparing the whole list also shows that the handler was asked exactly once, or not at
        // all where the list is empty.
        QCOMPARE(h.askedRows, asked);
        // The drag has ended with the move: no drop is taken for the list's own any more.
        QVERIFY(!h.filter->isListDragActive());
        QTest::mouseRelease(viewport, Qt::MouseButton(button), {}, from);
    }
};

QTEST_MAIN(tst_ImageListDropFilter)
#include "tst_imagelistdropfilter.moc"
