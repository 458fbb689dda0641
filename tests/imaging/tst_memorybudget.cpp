/*
 * Checks how much memory an image job is estimated to need and how MemoryBudget shares a fixed
 * total among jobs. PixelBufferBytes and ImageWorkBytes turn picture sizes into byte counts;
 * acquire() charges such a count to the budget and returns a Lease, which gives the bytes back
 * when it is destroyed. A request that does not fit now waits, one larger than the total is
 * refused, and a stop request ends the wait. Tests for waiting use a second thread and must free
 * the budget or request the stop before joining it, or the join would never return.
 */
#include <QTest>

#include <atomic>
#include <limits>
#include <thread>

#include <sys/resource.h>

#include "imaging/memorybudget.h"
#include "testenv.h"

namespace {

// Estimates stop at this value when the true count does not fit into 64 bits, so no overflow can
// turn a huge need into a small one.
constexpr qint64 Saturated = std::numeric_limits<qint64>::max();

JpegCodec::Header header(int width, int height, qint64 decoderBytes) {
    JpegCodec::Header result;
    result.width = width;
    result.height = height;
    result.components = 3;
    result.decoderBytes = decoderBytes;
    return result;
}

} // namespace

class TestMemoryBudget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void pixelBufferBytes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("1x1") << 1 << 1 << qint64(4);
        // 5 x 3 = 15 bytes are padded to 16 per row, and two rows make 32.
        QTest::newRow("5x2") << 5 << 2 << qint64(32);
        QTest::newRow("17000x17000") << 17000 << 17000 << qint64(867000000);
        // 58950000 x 300 is far beyond 32 bits, so the multiplication has to be done in 64.
        QTest::newRow("19650000x300") << 19650000 << 300 << qint64(17685000000);
        QTest::newRow("0x300") << 0 << 300 << qint64(0);
        QTest::newRow("-1x300") << -1 << 300 << qint64(0);
        // Three bytes for each of about 4.6 x 10^18 pixels is more than a qint64 can hold.
        QTest::newRow("2147483647 squared") << 2147483647 << 2147483647 << Saturated;
    }
    void pixelBufferBytes() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qint64, bytes);
        QCOMPARE(PixelBufferBytes(width, height), bytes);
    }

    // The source stays while its outputs are made; the decoder's memory only while it decodes.
    void imageWorkIsTheLargestMoment() {
        const JpegCodec::Header source = header(1600, 1200, 10'000'000);
        // 1600 x 3 = 4800 is already a multiple of 4, so the rows need no padding and the source
        // takes 5760000 bytes.
        const qint64 sourceBytes = 1600 * 3 * 1200;
        QCOMPARE(ImageWorkBytes(source, {}), sourceBytes + 10'000'000);
        // An output far larger than the decoder's memory decides.
        const qint64 big = ImageWorkBytes(source, {{4000, 3000, true, false}});
        QVERIFY(big >= sourceBytes + 4000 * 3 * 3000);
        // The margin of 8388608 bytes is smaller than the decoder's 10000000, so an estimate that
        // added the decoder's memory on top of the output would fail here.
        QVERIFY(big < sourceBytes + 4000 * 3 * 3000 + (8 << 20));
        // Outputs come one after another: two of them need no more than the larger one.
        QCOMPARE(ImageWorkBytes(source, {{4000, 3000, true, false}, {120, 90, true, false}}), big);
        // A stamp needs its canvas as well.
        QVERIFY(ImageWorkBytes(source, {{4000, 3000, true, true}}) >= big + 4000 * 3000 * 7);
        // A hostile size saturates rather than wrapping to something small.
        QCOMPARE(ImageWorkBytes(source, {{2147483647, 2147483647, true, true}}), Saturated);
    }

    void aNeedLargerThanTheWholeNeverFits() {
        MemoryBudget budget(1000);
        // The lease is a temporary and ends with this statement. The budget is therefore free
        // again when 1001 is asked for, and only the total can be the reason for the refusal.
        QVERIFY(budget.acquire(1000).has_value());
        QVERIFY(!budget.acquire(1001).has_value());
        QCOMPARE(budget.inUse(), qint64(0));
    }

    void aJobWaitsForWhatOthersHold() {
        MemoryBudget budget(100);
        std::optional<MemoryBudget::Lease> first = budget.acquire(60);
        QVERIFY(first);
        std::atomic<bool> granted{false};
        std::thread second([&] {
            // The lease lives until the lambda returns, so after the join its bytes are free
            // again.
            std::optional<MemoryBudget::Lease> lease = budget.acquire(60);
            granted = lease.has_value();
        });
        // Gives the thread time to start and reach its wait; without the pause the check below
        // could pass before acquire() was even called.
        QTest::qWait(200);
        QVERIFY(!granted); // still waiting: 60 + 60 would pass the total
        first.reset();
        second.join();
        QVERIFY(granted);
        // A peak of 60 proves that the two leases were never held together, which would have shown
        // as 120.
        QCOMPARE(budget.peak(), qint64(60));
        QCOMPARE(budget.inUse(), qint64(0));
    }

    // A lease grows only into what is free at once, and gives back what it no longer needs.
    void aLeaseGrowsAndShrinks() {
        MemoryBudget budget(100);
        std::optional<MemoryBudget::Lease> lease = budget.acquire(30);
        std::optional<MemoryBudget::Lease> other = budget.acquire(50);
        QVERIFY(lease && other);
        // 30 + 50 + 20 fills the total exactly, so the next single byte is refused at once instead
        // of waiting.
        QVERIFY(lease->tryGrow(20));
        QCOMPARE(lease->bytes(), qint64(50));
        QVERIFY(!lease->tryGrow(1));
        QCOMPARE(lease->bytes(), qint64(50));
        QCOMPARE(budget.inUse(), qint64(100));
        lease->shrinkTo(10);
        QCOMPARE(lease->bytes(), qint64(10));
        QCOMPARE(budget.inUse(), qint64(60));
        lease->shrinkTo(40); // shrinking never grows
        QCOMPARE(lease->bytes(), qint64(10));
        // Adding this to the bytes in use would overflow a qint64, so the check must not wrap
        // round to a sum that seems to fit.
        QVERIFY(!lease->tryGrow(std::numeric_limits<qint64>::max()));
        lease.reset();
        other.reset();
        QCOMPARE(budget.inUse(), qint64(0));
        // The peak is a high-water mark and does not fall when leases end.
        QCOMPARE(budget.peak(), qint64(100));
    }

    // What a lease gives back wakes a job that waits for it.
    void shrinkingWakesAWaitingJob() {
        MemoryBudget budget(100);
        std::optional<MemoryBudget::Lease> holder = budget.acquire(90);
        std::atomic<bool> granted{false};
        std::thread waiter([&] { granted = budget.acquire(50).has_value(); });
        QTest::qWait(100);
        QVERIFY(!granted);
        // This leaves 60 free where there were 10, enough for the 50 that the other thread waits
        // for.
        holder->shrinkTo(40);
        waiter.join();
        QVERIFY(granted);
    }

    void manyJobsNeverPassTheTotal() {
        MemoryBudget budget(250);
        std::vector<std::thread> workers;
        std::atomic<int> done{0};
        for (int i = 0; i < 8; ++i) {
            workers.emplace_back([&budget, &done, i] {
                for (int round = 0; round < 50; ++round) {
                    // The jobs ask for 40, 50, 60 or 70. All eight together would need 440, so
                    // with a total of 250 some have to wait when they meet.
                    std::optional<MemoryBudget::Lease> lease = budget.acquire(40 + 10 * (i % 4));
                    if (lease)
                        ++done;
                    // The lease is still held here and ends with the round, so yielding gives
                    // other threads a chance to run against a partly used budget.
                    std::this_thread::yield();
                }
            });
        }
        for (std::thread& worker : workers)
            worker.join();
        // 8 threads x 50 rounds: no request is larger than the total, so each one has to be
        // granted in the end.
        QCOMPARE(done.load(), 400);
        QVERIFY(budget.peak() <= 250);
        QVERIFY(budget.peak() >= 70); // some did run side by side
        QCOMPARE(budget.inUse(), qint64(0));
    }

    void aStopEndsTheWait() {
        MemoryBudget budget(100);
        std::optional<MemoryBudget::Lease> holder = budget.acquire(100);
        std::stop_source stop;
        // -1 while the thread is still waiting, 1 if it got a lease, 0 if it came back without
        // one.
        std::atomic<int> outcome{-1};
        std::thread waiter([&] { outcome = budget.acquire(10, stop.get_token()).has_value() ? 1 : 0; });
        QTest::qWait(100);
        QCOMPARE(outcome.load(), -1);
        stop.request_stop();
        waiter.join();
        QCOMPARE(outcome.load(), 0);
        // Only the holder's bytes are counted; the abandoned wait has left nothing charged.
        QCOMPARE(budget.inUse(), qint64(100));
    }

    void defaultTotalFollowsTheAddressSpaceLimit() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer maps its shadow memory without an address-space limit");
#endif
        // Has to be read before the limit is lowered, as the value to compare with.
        const qint64 unlimited = MemoryBudget::DefaultTotal();
        QVERIFY(unlimited > 0);
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_AS, &old) == 0);
        rlimit lowered = old;
        // Only the soft limit is changed. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        lowered.rlim_cur = rlim_t(8) << 30; // far above what this test maps, far below the machine
        QVERIFY(setrlimit(RLIMIT_AS, &lowered) == 0);
        const qint64 limited = MemoryBudget::DefaultTotal();
        // Restored before the result is checked: a failing check returns from the test at once and
        // would leave the process under the lower limit.
        QVERIFY(setrlimit(RLIMIT_AS, &old) == 0);
        // Under a limit of 8 GiB the default has to lie between 2 and 4 GiB, so it takes less than
        // half of the address space.
        QVERIFY2(limited < (qint64(4) << 30) && limited > (qint64(2) << 30),
                 qPrintable(QString::number(limited)));
        QVERIFY(limited <= unlimited);
    }
};

QTEST_GUILESS_MAIN(TestMemoryBudget)
#include "tst_memorybudget.moc"
