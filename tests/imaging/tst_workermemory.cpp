#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

#include "imaging/pixelmemory.h"
#include "imaging/workermemory.h"
#include "testenv.h"

namespace {

constexpr qint64 MiB = qint64(1) << 20;

// One job of the worker: its need reserved, a block of blockBytes made and dropped.
bool runJob(WorkerMemory& worker, qint64 need, qint64 blockBytes, std::stop_token stop = {}) {
    const PixelMemoryPool::Use use(worker.pool());
    if (!worker.reserve(need, stop))
        return false;
    {
        PixelMemory block;
        if (!block.allocate(std::size_t(blockBytes), PixelMemory::Fill::Overwrite))
            return false;
    }
    worker.endJob();
    return true;
}

} // namespace

class TestWorkerMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    // Between jobs the worker holds just what covers the blocks it keeps; a job of no larger
    // need runs inside that.
    void keptBlocksStayInTheBudget() {
        MemoryBudget budget(100 * MiB);
        WorkerMemory worker(budget);
        QVERIFY(runJob(worker, 30 * MiB, 24 * MiB));
        QCOMPARE(worker.pool().keptBytes(), size_t(24 * MiB));
        QCOMPARE(worker.heldBytes(), 24 * MiB);
        QCOMPARE(budget.inUse(), 24 * MiB);
        QVERIFY(runJob(worker, 20 * MiB, 16 * MiB));
        QCOMPARE(budget.inUse(), 24 * MiB);
        QCOMPARE(budget.peak(), 30 * MiB);
        worker.release();
        QCOMPARE(worker.pool().keptBytes(), size_t(0));
        QCOMPARE(budget.inUse(), qint64(0));
    }

    // A larger job grows the worker's part when the budget has room beside it.
    void aLargerJobGrowsThePart() {
        MemoryBudget budget(100 * MiB);
        WorkerMemory worker(budget);
        QVERIFY(runJob(worker, 30 * MiB, 24 * MiB));
        QVERIFY(worker.reserve(60 * MiB, {}));
        QCOMPARE(worker.heldBytes(), 60 * MiB);
        QCOMPARE(worker.pool().keptBytes(), size_t(24 * MiB));
        QCOMPARE(budget.inUse(), 60 * MiB);
    }

    // Without room beside its kept blocks a worker gives them up before it waits, so the
    // budget it waits for is not held by its own idle memory.
    void aWaitingWorkerHoldsNothing() {
        MemoryBudget budget(100 * MiB);
        WorkerMemory first(budget), second(budget);
        QVERIFY(runJob(first, 45 * MiB, 40 * MiB));
        QVERIFY(runJob(second, 45 * MiB, 40 * MiB));
        QCOMPARE(budget.inUse(), 80 * MiB);
        std::atomic<bool> reserved{false};
        std::thread waiter([&] { reserved = first.reserve(70 * MiB, {}); });
        QTRY_COMPARE(budget.inUse(), 40 * MiB); // the first worker's blocks are gone
        QTest::qWait(50);
        QVERIFY(!reserved);
        second.release();
        waiter.join();
        QVERIFY(reserved);
        QCOMPARE(first.pool().keptBytes(), size_t(0));
        QCOMPARE(budget.inUse(), 70 * MiB);
        QVERIFY(budget.peak() <= 100 * MiB);
    }

    void aStopEndsTheWait() {
        MemoryBudget budget(100 * MiB);
        std::optional<MemoryBudget::Lease> holder = budget.acquire(100 * MiB);
        WorkerMemory worker(budget);
        std::stop_source stop;
        std::atomic<int> outcome{-1};
        std::thread waiter([&] { outcome = worker.reserve(10 * MiB, stop.get_token()) ? 1 : 0; });
        QTest::qWait(100);
        QCOMPARE(outcome.load(), -1);
        stop.request_stop();
        waiter.join();
        QCOMPARE(outcome.load(), 0);
        QCOMPARE(worker.heldBytes(), qint64(0));
    }
};

QTEST_MAIN(TestWorkerMemory)
#include "tst_workermemory.moc"
