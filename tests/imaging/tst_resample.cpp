/*
 * Checks the scaling done by cDIBSection::Resample, first on small grids with hand-worked results,
 * then on pseudo-random pixels against a formula spelled out in the test. Samples lie at x * (srcW
 * - 1) / newW, and likewise for rows, so they start at the bottom left pixel and stop short of the
 * far edges. Each pixel is blended between two rows first and then between two columns, with a
 * rounding to even after each blend. The remaining tests cover equal sizes, requests that give no
 * buffer, a memory shortage and the row padding.
 */
#include <QTest>

#include <QFile>

#include <cmath>

#include <sys/resource.h>
#include <unistd.h>

#include "imaging/dibsection.h"
#include "testenv.h"

namespace {

using Grid = QList<QList<int>>; // rows from the bottom (memory row 0) up

// The first row sets the width, so the grid must hold at least one row and no row may be shorter
// than the first.
cDIBSection fromGrid(const Grid& grid) {
    cDIBSection dib;
    const int h = int(grid.size());
    const int w = int(grid.first().size());
    // An image without a buffer is handed back as it is. Resample gives nothing for it, so the
    // caller's check of the result fails there.
    if (!dib.Create(w, h))
        return dib;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = dib.scanLine(y) + 3 * x;
            // the same value in every channel; blue and red mirrored to catch channel mix-ups
            p[0] = std::uint8_t(grid[y][x]);
            p[1] = std::uint8_t(grid[y][x]);
            p[2] = std::uint8_t(255 - grid[y][x]);
        }
    return dib;
}

// Reads green only, so a grid that went through fromGrid comes back with its own values and not
// the mirrored ones.
Grid toGrid(const cDIBSection& dib) {
    Grid grid;
    for (int y = 0; y < dib.height(); ++y) {
        QList<int> row;
        for (int x = 0; x < dib.width(); ++x) {
            const std::uint8_t* p = dib.scanLine(y) + 3 * x;
            row << p[1];
        }
        grid << row;
    }
    return grid;
}

} // namespace

class TestResample : public QObject {
    Q_OBJECT

    static qint64 mappedBytes() {
        // The first field of statm is the size of the process's address space in pages, the same
        // quantity RLIMIT_AS restricts, hence the multiplication by the page size.
        QFile statm("/proc/self/statm");
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
    }

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void worked_data() {
        QTest::addColumn<Grid>("source");
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<Grid>("expected");

        // At width 2 the scale is 3 / 2, so pixel 1 samples at 1.5 and reads columns 1 and 2 only.
        // The 120 column and the 200 row must leave no trace in the result.
        const Grid fourByFour{{0, 40, 80, 120}, {0, 10, 12, 120}, {0, 11, 13, 120}, {200, 200, 200, 200}};
        // the last pixel rounds twice: 10.5 -> 10, 12.5 -> 12, then 11 (a single rounding gives 12)
        QTest::newRow("4x4 to 2x2 rounds twice") << fourByFour << 2 << 2 << Grid{{0, 60}, {0, 11}};
        // samples at 0, 0.25, 0.5, 0.75: the right column and top row stop a quarter short
        QTest::newRow("2x2 to 4x4 samples at quarters")
            << Grid{{0, 100}, {200, 40}} << 4 << 4
            << Grid{{0, 25, 50, 75}, {50, 59, 68, 76}, {100, 92, 85, 78}, {150, 126, 102, 79}};
        // rows sample at 0, 2/3 and 4/3 (float scale); every row is one value repeated
        QTest::newRow("one pixel wide repeats its column")
            << Grid{{7}, {9}, {11}} << 5 << 3 << Grid{{7, 7, 7, 7, 7}, {8, 8, 8, 8, 8}, {10, 10, 10, 10, 10}};
        // With one row the vertical scale is 0 and all four rows are alike. Columns sample at 0,
        // 2/3 and 4/3, giving 3, 4.33 -> 4 and 5 + 1/3 * 3 = 6.
        QTest::newRow("one pixel high repeats its row")
            << Grid{{3, 5, 8}} << 3 << 4 << Grid{{3, 4, 6}, {3, 4, 6}, {3, 4, 6}, {3, 4, 6}};
        QTest::newRow("single pixel to 3x2") << Grid{{77}} << 3 << 2 << Grid{{77, 77, 77}, {77, 77, 77}};
        // a 3-wide source at width 2 reads column 2 with weight 0 only
        QTest::newRow("right column ignored at srcW - 1")
            << Grid{{10, 20, 250}, {10, 20, 250}} << 2 << 2 << Grid{{10, 20}, {10, 20}};
        // dy 0.5 at row 1: 10.5 -> 10 and 25.5 -> 26; row 3: 5.5 -> 6
        QTest::newRow("halves to even 10.5 and 25.5") << Grid{{10, 25, 0}, {11, 26, 0}, {0, 0, 0}} << 2 << 4
                                                      << Grid{{10, 25}, {10, 26}, {11, 26}, {6, 13}};
    }
    void worked() {
        QFETCH(Grid, source);
        QFETCH(int, newWidth);
        QFETCH(int, newHeight);
        QFETCH(Grid, expected);
        const cDIBSection src = fromGrid(source);
        // Resample takes the height before the width, the reverse of Create. Swapped arguments
        // would go unnoticed in the square cases.
        auto result = src.Resample(newHeight, newWidth);
        QVERIFY(result);
        QCOMPARE(result->width(), newWidth);
        QCOMPARE(result->height(), newHeight);
        QCOMPARE(toGrid(*result), expected);
        // the mirrored red channel went through the same arithmetic
        for (int y = 0; y < newHeight; ++y)
            for (int x = 0; x < newWidth; ++x) {
                const std::uint8_t* p = result->scanLine(y) + 3 * x;
                QCOMPARE(p[0], p[1]);
            }
    }

    // Every size pair against the arithmetic written out pixel by pixel, on busy pixels.
    void matchesThePixelFormula_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("reduce by 5") << QSize(53, 41) << QSize(10, 8);
        QTest::newRow("reduce by less than half") << QSize(53, 41) << QSize(40, 30);
        QTest::newRow("enlarge") << QSize(13, 9) << QSize(71, 40);
        QTest::newRow("wide to tall") << QSize(60, 7) << QSize(9, 50);
        // The scale is exactly 30 / 30 = 1 across and 16 / 16 = 1 up, so the weights are 0 and the
        // source's last column and row are dropped.
        QTest::newRow("to srcW - 1") << QSize(31, 17) << QSize(30, 16);
        QTest::newRow("to one pixel") << QSize(31, 17) << QSize(1, 1);
    }
    void matchesThePixelFormula() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        cDIBSection src;
        QVERIFY(src.Create(from.width(), from.height()));
        // The fixed seed gives the same pixels on each run, so a reported mismatch can be
        // reproduced.
        quint32 state = 99;
        for (int y = 0; y < from.height(); ++y)
            for (int i = 0; i < from.width() * 3; ++i) {
                state = state * 1103515245u + 12345u;
                // The low bits of such a generator repeat after short periods, so the byte is
                // taken from bits 23 to 30.
                src.scanLine(y)[i] = std::uint8_t(state >> 23);
            }
        auto result = src.Resample(to.height(), to.width());
        QVERIFY(result);
        // The narrowing to float is part of the expected result. Staying in double would shift the
        // weights slightly and could tip a blend to the other side of a half.
        const float xScale = float(double(from.width() - 1) / to.width());
        const float yScale = float(double(from.height() - 1) / to.height());
        for (int y = 0; y < to.height(); ++y) {
            const float fy = float(double(yScale) * y);
            const int iy = int(std::floor(fy));
            const float dy = float(double(fy) - iy);
            // A source one pixel high has no second row, so the row is blended with itself.
            // Otherwise iy + 1 stays inside: from 41 rows to 8 the scale is 5, the last sample is
            // row 35 and its partner row 36.
            const int iy1 = from.height() == 1 ? iy : iy + 1;
            for (int x = 0; x < to.width(); ++x) {
                const float fx = float(double(xScale) * x);
                const int ix = int(std::floor(fx));
                const float dx = float(double(fx) - ix);
                const int ix1 = from.width() == 1 ? ix : ix + 1;
                for (int c = 0; c < 3; ++c) {
                    auto at = [&](int col, int row) { return double(src.scanLine(row)[3 * col + c]); };
                    // The two source columns are each blended vertically and rounded before they
                    // meet. Joining the three blends into one expression would drop a rounding and
                    // change some pixels by one.
                    const double c0 =
                        std::nearbyint((1 - double(dy)) * at(ix, iy) + double(dy) * at(ix, iy1));
                    const double c1 =
                        std::nearbyint((1 - double(dy)) * at(ix1, iy) + double(dy) * at(ix1, iy1));
                    // nearbyint follows the current rounding mode, which by default sends halves
                    // to the even neighbour.
                    const int expected = int(std::nearbyint((1 - double(dx)) * c0 + double(dx) * c1));
                    if (result->scanLine(y)[3 * x + c] != expected)
                        QFAIL(qPrintable(QString("pixel %1,%2 channel %3: %4, expected %5")
                                             .arg(x)
                                             .arg(y)
                                             .arg(c)
                                             .arg(result->scanLine(y)[3 * x + c])
                                             .arg(expected)));
                }
            }
        }
    }

    // The sampling formula alone would not give a copy: from 7 to 7 the scale is 6 / 7, so pixel 1
    // would sample at 0.857. Equal sizes therefore have to be handled apart from it.
    void sameSizeIsAnExactCopy() {
        cDIBSection src;
        QVERIFY(src.Create(7, 5));
        for (int y = 0; y < 5; ++y)
            for (int i = 0; i < 21; ++i)
                src.scanLine(y)[i] = std::uint8_t(y * 31 + i * 7);
        auto copy = src.Resample(5, 7);
        QVERIFY(copy);
        for (int y = 0; y < 5; ++y)
            QVERIFY(std::memcmp(copy->scanLine(y), src.scanLine(y), 21) == 0);
    }

    // Pixel 0 samples at position 0 with weight 0 whatever the scale, so the source's first pixel
    // must come through unchanged.
    void bottomLeftPixelIsKept_data() {
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("newHeight");
        QTest::newRow("reduce") << 13 << 9;
        QTest::newRow("enlarge") << 101 << 77;
        QTest::newRow("mixed") << 200 << 3;
    }
    void bottomLeftPixelIsKept() {
        QFETCH(int, newWidth);
        QFETCH(int, newHeight);
        cDIBSection src;
        QVERIFY(src.Create(40, 30));
        for (int y = 0; y < 30; ++y)
            for (int i = 0; i < 120; ++i)
                src.scanLine(y)[i] = std::uint8_t((y * 53 + i * 29) % 256);
        auto result = src.Resample(newHeight, newWidth);
        QVERIFY(result);
        QVERIFY(std::memcmp(result->scanLine(0), src.scanLine(0), 3) == 0);
    }

    void zeroSizeGivesNoBuffer_data() {
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("newHeight");
        QTest::newRow("zero width") << 0 << 5;
        QTest::newRow("zero height") << 5 << 0;
        QTest::newRow("negative") << -1 << 5;
    }
    void zeroSizeGivesNoBuffer() {
        QFETCH(int, newWidth);
        QFETCH(int, newHeight);
        cDIBSection src;
        QVERIFY(src.Create(4, 4));
        // Here the source is good and the size is not; the next line has a good size and a source
        // without a buffer.
        QVERIFY(!src.Resample(newHeight, newWidth));
        QVERIFY(!cDIBSection().Resample(2, 2));
    }

    // A one-row destination is small beside its column table; the table failing is a failed
    // resample, not an exception out of it.
    void aTableThatCannotBeHadGivesNoBuffer() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer maps its shadow memory without an address-space limit");
#endif
        cDIBSection src;
        QVERIFY(src.Create(2, 1));
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_AS, &old) == 0);
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the process
        // raise the soft one again afterwards.
        rlimit lowered = old;
        // The limit is set from what is mapped now, leaving 1 GiB of headroom however large the
        // process already is.
        lowered.rlim_cur = rlim_t(mappedBytes() + (qint64(1) << 30));
        QVERIFY(setrlimit(RLIMIT_AS, &lowered) == 0);
        // 300 MB of pixels fit under the limit; 3.2 GB of table does not.
        const bool made = src.Resample(1, 100'000'000).has_value();
        // The limit goes back before the outcome is checked, because a failing QVERIFY leaves the
        // function and later tests would run short of memory.
        QVERIFY(setrlimit(RLIMIT_AS, &old) == 0);
        QVERIFY(!made);
    }

    void paddingIsNotWritten() {
        cDIBSection src;
        QVERIFY(src.Create(2, 2));
        // An all-white source blends to 255 everywhere, so byte 14 shows that the last pixel was
        // written in full, and a write running past it would turn byte 15 from 0 to 255.
        std::memset(src.scanLine(0), 255, 6);
        std::memset(src.scanLine(1), 255, 6);
        auto result = src.Resample(3, 5); // 15 bytes of pixels in 16-byte rows
        QVERIFY(result);
        for (int y = 0; y < 3; ++y) {
            QCOMPARE(result->scanLine(y)[14], std::uint8_t(255));
            QCOMPARE(result->scanLine(y)[15], std::uint8_t(0));
        }
    }
};

QTEST_GUILESS_MAIN(TestResample)
#include "tst_resample.moc"
