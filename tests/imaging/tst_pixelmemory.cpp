#include <QTest>

#include <cstring>

#include "imaging/pixelmemory.h"
#include "testenv.h"

namespace {

constexpr std::size_t MiB = std::size_t(1) << 20;

} // namespace

class TestPixelMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    // Without a pool every block is fresh and zeroed, and goes back to the system.
    void withoutAPoolMemoryIsZeroed_data() {
        QTest::addColumn<qulonglong>("bytes");
        QTest::newRow("64 KiB from the heap") << qulonglong(64 * 1024);
        QTest::newRow("8 MiB mapped") << qulonglong(8 * MiB);
    }
    void withoutAPoolMemoryIsZeroed() {
        QFETCH(qulonglong, bytes);
        for (int round = 0; round < 2; ++round) {
            PixelMemory memory;
            QVERIFY(memory.allocate(bytes));
            for (std::size_t at : {std::size_t(0), std::size_t(bytes / 2), std::size_t(bytes - 1)})
                QCOMPARE(memory.data()[at], std::uint8_t(0));
            std::memset(memory.data(), 0x5A, bytes);
        }
    }

    // A worker's next image of no larger size gets the block the last one left, as it was:
    // nothing is mapped or cleared for a caller that writes every byte.
    void aReleasedBlockServesTheNextImage() {
        PixelMemoryPool pool;
        const PixelMemoryPool::Use use(pool);
        std::uint8_t* first = nullptr;
        {
            PixelMemory memory;
            QVERIFY(memory.allocate(12 * MiB));
            first = memory.data();
            std::memset(first, 0x5A, 12 * MiB);
        }
        QCOMPARE(pool.keptBytes(), 12 * MiB);
        PixelMemory reused;
        QVERIFY(reused.allocate(10 * MiB, PixelMemory::Fill::Overwrite));
        QCOMPARE(reused.data(), first);
        QCOMPARE(reused.data()[10 * MiB - 1], std::uint8_t(0x5A));
        QCOMPARE(pool.keptBytes(), std::size_t(0));
        reused.release();
        PixelMemory zeroed;
        QVERIFY(zeroed.allocate(11 * MiB));
        QCOMPARE(zeroed.data(), first);
        QCOMPARE(zeroed.data()[11 * MiB - 1], std::uint8_t(0));
    }

    // The smallest block that fits is taken; a request no kept block fits gets fresh memory,
    // and the kept blocks, all too small, go.
    void theSmallestFittingBlockIsTaken() {
        PixelMemoryPool pool;
        const PixelMemoryPool::Use use(pool);
        {
            PixelMemory large, small;
            QVERIFY(large.allocate(20 * MiB));
            QVERIFY(small.allocate(6 * MiB));
        }
        QCOMPARE(pool.keptBytes(), 26 * MiB);
        {
            PixelMemory memory;
            QVERIFY(memory.allocate(5 * MiB));
            QCOMPARE(pool.keptBytes(), 20 * MiB);
        }
        PixelMemory larger;
        QVERIFY(larger.allocate(30 * MiB));
        QCOMPARE(pool.keptBytes(), std::size_t(0));
    }

    // Two blocks at most, the larger ones; blocks below 4 MiB come from the heap and are not kept.
    void thePoolKeepsItsLargestBlocks() {
        PixelMemoryPool pool;
        const PixelMemoryPool::Use use(pool);
        {
            PixelMemory a, b, c, heap;
            QVERIFY(a.allocate(8 * MiB));
            QVERIFY(b.allocate(16 * MiB));
            QVERIFY(c.allocate(12 * MiB));
            QVERIFY(heap.allocate(MiB));
        }
        QCOMPARE(pool.keptBytes(), 28 * MiB);
        pool.trimTo(20 * MiB);
        QCOMPARE(pool.keptBytes(), 12 * MiB);
        pool.clear();
        QCOMPARE(pool.keptBytes(), std::size_t(0));
    }

    // A block goes back to the pool it came from, also after the pool stopped being the
    // thread's; with no pool in use blocks are not kept.
    void blocksReturnWhereTheyCameFrom() {
        PixelMemoryPool pool;
        PixelMemory memory;
        {
            const PixelMemoryPool::Use use(pool);
            QVERIFY(memory.allocate(8 * MiB));
        }
        PixelMemory outside;
        QVERIFY(outside.allocate(8 * MiB));
        outside.release();
        QCOMPARE(pool.keptBytes(), std::size_t(0));
        memory.release();
        QCOMPARE(pool.keptBytes(), 8 * MiB);
    }
};

QTEST_MAIN(TestPixelMemory)
#include "tst_pixelmemory.moc"
