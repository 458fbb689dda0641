#include <QTest>

#include "builder/mediaschedule.h"
#include "testenv.h"

namespace {

constexpr qint64 Unbounded = qint64(1) << 40;

// A schedule with every job planned: weights as given, each job's scratch files 100 bytes.
MediaSchedule planned(int workers, const QList<qint64>& weights, qint64 scratchBytes = Unbounded) {
    MediaSchedule schedule(workers, int(weights.size()), scratchBytes);
    for (qint64 weight : weights)
        schedule.plan(weight, 100, true);
    return schedule;
}

// Takes jobs until none may start, finishing each one at once; the order they were taken in.
QList<int> takeAll(MediaSchedule& schedule) {
    QList<int> order;
    while (const std::optional<int> index = schedule.take()) {
        order.append(*index);
        schedule.finish(*index);
    }
    return order;
}

} // namespace

class TestMediaSchedule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void theOrderJobsStartIn_data() {
        QTest::addColumn<int>("workers");
        QTest::addColumn<QList<qint64>>("weights");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("alike sizes in gallery order")
            << 4 << QList<qint64>{5, 5, 5, 5, 5} << QList<int>{0, 1, 2, 3, 4};
        // Until 12 of the 25 are left, no job of 3 would outlast the rest on 2 workers.
        QTest::newRow("close sizes: in order, the larger first near the end")
            << 2 << QList<qint64>{3, 2, 3, 2, 3, 2, 3, 2, 3, 2} << QList<int>{0, 1, 2, 3, 4, 6, 8, 5, 7, 9};
        // 2 workers x 2 x 10 >= the 19 of work left: started first.
        QTest::newRow("a large last image first")
            << 2 << QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1, 1, 10} << QList<int>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8};
        // 45 of work left and a job of 5 on 2 workers: it starts once no more than 20 are left,
        // after 25 jobs of 1.
        QTest::newRow("a large image once the rest would not outlast it")
            << 2 << (QList<qint64>(40, 1) << 5) << [] {
                   QList<int> order;
                   for (int i = 0; i < 25; ++i)
                       order.append(i);
                   order.append(40);
                   for (int i = 25; i < 40; ++i)
                       order.append(i);
                   return order;
               }();
        QTest::newRow("the largest of several large ones first")
            << 3 << QList<qint64>{1, 1, 8, 1, 9, 1} << QList<int>{4, 2, 0, 1, 3, 5};
    }
    void theOrderJobsStartIn() {
        QFETCH(int, workers);
        QFETCH(QList<qint64>, weights);
        QFETCH(QList<int>, order);
        MediaSchedule schedule = planned(workers, weights);
        QCOMPARE(takeAll(schedule), order);
    }

    // Whatever is large, a worker takes the job the run waits for first.
    void theAwaitedJobFirst() {
        MediaSchedule schedule = planned(2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 10});
        schedule.setAwaited(0);
        QCOMPARE(schedule.take(), std::optional<int>(0));
        QCOMPARE(schedule.take(), std::optional<int>(9));
        schedule.setAwaited(4);
        QCOMPARE(schedule.take(), std::optional<int>(4));
        schedule.setAwaited(std::nullopt);
        QCOMPARE(schedule.take(), std::optional<int>(1));
    }

    // Jobs that ran ahead keep their scratch files until the run takes them: the window
    // ends where those of the next results would pass the bound.
    void scratchFilesBoundTheWindow() {
        MediaSchedule schedule = planned(4, {1, 1, 1, 1, 1, 1}, 300);
        QCOMPARE(takeAll(schedule), (QList<int>{0, 1, 2}));
        QVERIFY(!schedule.canTake());
        QVERIFY(!schedule.roomToPlan());
        schedule.setFront(2);
        QCOMPARE(takeAll(schedule), (QList<int>{3, 4}));
        schedule.setFront(5);
        QCOMPARE(takeAll(schedule), (QList<int>{5}));
        // The front only moves forward.
        schedule.setFront(0);
        QVERIFY(!schedule.canTake());
    }

    // The result the run takes next always has a place, however large its files.
    void aJobLargerThanTheBoundStillRuns() {
        MediaSchedule schedule(2, 2, 50);
        schedule.plan(1, 100, true);
        schedule.plan(1, 100, true);
        QCOMPARE(takeAll(schedule), (QList<int>{0}));
        schedule.setFront(1);
        QCOMPARE(takeAll(schedule), (QList<int>{1}));
    }

    // Planning goes as far as the window reaches.
    void roomToPlanFollowsTheWindow() {
        MediaSchedule schedule(2, 5, 250);
        QVERIFY(schedule.roomToPlan());
        schedule.plan(1, 100, true);
        schedule.plan(1, 100, true);
        QVERIFY(schedule.roomToPlan());
        schedule.plan(1, 100, true);
        QVERIFY(!schedule.roomToPlan());
        QCOMPARE(schedule.waiting(), 3);
        schedule.setFront(1);
        QVERIFY(schedule.roomToPlan());
        schedule.plan(1, 100, true);
        schedule.plan(1, 100, true);
        QVERIFY(!schedule.roomToPlan());
        QCOMPARE(schedule.planned(), 5);
    }

    void aJobWithNothingToMakeIsDoneAtOnce() {
        MediaSchedule schedule(2, 3, Unbounded);
        schedule.plan(1, 100, true);
        schedule.plan(7, 100, false);
        schedule.plan(1, 100, true);
        QVERIFY(schedule.isDone(1));
        QCOMPARE(takeAll(schedule), (QList<int>{0, 2}));
    }

    void aReplannedJobRunsAgain() {
        MediaSchedule schedule = planned(2, {1, 1, 1});
        QCOMPARE(takeAll(schedule), (QList<int>{0, 1, 2}));
        schedule.setFront(2);
        schedule.replan(0, 1, 100);
        QVERIFY(!schedule.isDone(0));
        schedule.setAwaited(0);
        QCOMPARE(takeAll(schedule), (QList<int>{0}));
        QVERIFY(schedule.isDone(0));
    }
};

QTEST_MAIN(TestMediaSchedule)
#include "tst_mediaschedule.moc"
