/*
 * Checks cDIBSection, a pixel buffer with three bytes per pixel in blue, green, red order and rows
 * padded to a multiple of four bytes. Two ways of counting rows meet here: scanLine() starts at
 * the bottom row of the picture, while rectangles and QImage start at the top, so row y of one is
 * height - 1 - y of the other. The copy tests fill their source with fillTraceable(), so a wrong
 * row, column or byte order shows up in the values. Each test makes its own buffers and leaves
 * none for the next.
 */
#include <QPainter>
#include <QTest>

#include <cstring>

#include "imaging/dibsection.h"
#include "testenv.h"

namespace {

// Fills each pixel with (x, y, tag) so copies can be traced; y is the memory row.
void fillTraceable(cDIBSection& dib, std::uint8_t tag) {
    for (int y = 0; y < dib.height(); ++y)
        for (int x = 0; x < dib.width(); ++x) {
            std::uint8_t* p = dib.scanLine(y) + 3 * x;
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            p[2] = tag;
        }
}

} // namespace

class TestDibSection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    // The expected size is 3 * width rounded up to a multiple of 4: width 5 needs 15 bytes and
    // gets 16, width 4 needs exactly 12, and width 1001 needs 3003 and gets 3004.
    void bytesPerScanLine_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bytes");
        QTest::newRow("width 1") << 1 << 4;
        QTest::newRow("width 2") << 2 << 8;
        QTest::newRow("width 3") << 3 << 12;
        QTest::newRow("width 4") << 4 << 12;
        QTest::newRow("width 5") << 5 << 16;
        QTest::newRow("width 1001") << 1001 << 3004;
    }
    void bytesPerScanLine() {
        QFETCH(int, width);
        QFETCH(int, bytes);
        cDIBSection dib;
        QVERIFY(dib.Create(width, 2));
        QCOMPARE(dib.BytesPerScanLine(), qsizetype(bytes));
        QCOMPARE(dib.scanLine(1) - dib.scanLine(0), qsizetype(bytes));
    }

    void newBufferIsEmpty() {
        cDIBSection dib;
        QCOMPARE(dib.width(), 0);
        QCOMPARE(dib.height(), 0);
        QCOMPARE(dib.BytesPerScanLine(), qsizetype(0));
        QVERIFY(dib.DIBSectionBitsPtr() == nullptr);
        QVERIFY(dib.isEmpty());
        QVERIFY(dib.toQImage().isNull());
    }

    void createRefusesSizesBelowOne_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("zero width") << 0 << 10;
        QTest::newRow("zero height") << 10 << 0;
        QTest::newRow("negative") << -5 << 10;
    }
    void createRefusesSizesBelowOne() {
        QFETCH(int, width);
        QFETCH(int, height);
        cDIBSection dib;
        // Starts from a valid image, so the checks below also prove that a refused Create() drops
        // the old one.
        QVERIFY(dib.Create(3, 3));
        QVERIFY(!dib.Create(width, height));
        QVERIFY(dib.isEmpty());
        QCOMPARE(dib.width(), 0);
        QCOMPARE(dib.height(), 0);
    }

    // A buffer made for a caller that writes its pixels may hold what an earlier image left in
    // the worker's memory, but never in the padding bytes of its rows.
    void createToFillClearsOnlyThePadding() {
        // Declared before the buffers, so it is destroyed after them.
        PixelMemoryPool pool;
        const PixelMemoryPool::Use use(pool);
        cDIBSection earlier;
        QVERIFY(earlier.Create(1500, 1000)); // 4.5 MB: a block the pool keeps
        // 0xAB marks old memory, so the checks below can tell kept bytes from cleared ones.
        std::memset(earlier.DIBSectionBitsPtr(), 0xAB, size_t(earlier.BytesPerScanLine()) * 1000);
        earlier.ClearUp();
        // 1500 * 3 = 4500 bytes a row need no padding, and 1000 rows make 4,500,000.
        QCOMPARE(pool.keptBytes(), size_t(4500000));
        cDIBSection next;
        QVERIFY(next.CreateToFill(1001, 1400)); // 3003 bytes of pixels and 1 of padding a row
        QCOMPARE(next.BytesPerScanLine(), qsizetype(3004));
        // The new image needs 3004 * 1400 = 4,205,600 bytes, which fits the kept block, so the
        // pool hands that block out and holds nothing.
        QCOMPARE(pool.keptBytes(), size_t(0));
        for (int y : {0, 700, 1399}) {
            // Bytes 0 to 3002 of a row are pixels and byte 3003 is the padding. The last pixel
            // byte must still hold the old mark, which shows that the memory really was reused.
            QCOMPARE(next.scanLine(y)[3003], std::uint8_t(0));
            QCOMPARE(next.scanLine(y)[3002], std::uint8_t(0xAB));
        }
        // Create clears every byte, kept memory or not.
        next.ClearUp();
        cDIBSection cleared;
        QVERIFY(cleared.Create(1001, 1400));
        QCOMPARE(cleared.scanLine(700)[5], std::uint8_t(0));
    }

    void createReplacesTheOldImage() {
        cDIBSection dib;
        QVERIFY(dib.Create(3, 3));
        fillTraceable(dib, 9);
        // A row now has 2 * 3 = 6 pixel bytes, which the loop below expects to be zero instead of
        // the earlier pattern.
        QVERIFY(dib.Create(2, 5));
        QCOMPARE(dib.width(), 2);
        QCOMPARE(dib.height(), 5);
        for (int y = 0; y < 5; ++y)
            for (int i = 0; i < 6; ++i)
                QCOMPARE(dib.scanLine(y)[i], std::uint8_t(0));
    }

    void clearUpReleases() {
        cDIBSection dib;
        QVERIFY(dib.Create(4, 4));
        dib.ClearUp();
        QVERIFY(dib.DIBSectionBitsPtr() == nullptr);
        QCOMPARE(dib.width(), 0);
        QCOMPARE(dib.BytesPerScanLine(), qsizetype(0));
    }

    void moveHandsOverThePixels() {
        cDIBSection a;
        QVERIFY(a.Create(3, 2));
        // Taken before the move: the same address afterwards proves that the pixels were not
        // copied.
        const std::uint8_t* bits = a.DIBSectionBitsPtr();
        cDIBSection b(std::move(a));
        QCOMPARE(b.DIBSectionBitsPtr(), bits);
        QCOMPARE(b.width(), 3);
        QVERIFY(a.isEmpty());
        QCOMPARE(a.width(), 0);
    }

    void loadPictureBltWholeBuffer() {
        cDIBSection source;
        QVERIFY(source.Create(5, 4));
        fillTraceable(source, 1);
        cDIBSection copy;
        QVERIFY(copy.Create(5, 4));
        copy.LoadPictureBlt(source);
        // Compares the 5 * 3 = 15 pixel bytes and leaves out the padding byte.
        for (int y = 0; y < 4; ++y)
            QVERIFY(std::memcmp(copy.scanLine(y), source.scanLine(y), 15) == 0);
    }

    void loadPictureBltRectangleCountsFromTheTop() {
        cDIBSection source;
        QVERIFY(source.Create(6, 5));
        fillTraceable(source, 2);
        cDIBSection part;
        QVERIFY(part.Create(4, 4));
        // 2 x 2 starting at column 3, top row 1 (memory row 3) -> top-left of the target
        part.LoadPictureBlt(source, 3, 1, 2, 2);
        // The target is 4 rows high, so its top row is memory row 3. The pixel there must carry
        // column 3 and source memory row 5 - 1 - 1 = 3.
        const std::uint8_t* topLeft = part.scanLine(3);
        QCOMPARE(topLeft[0], std::uint8_t(3));
        QCOMPARE(topLeft[1], std::uint8_t(3));
        // One row down and one column right, hence column 4 and source memory row 2.
        const std::uint8_t* below = part.scanLine(2) + 3;
        QCOMPARE(below[0], std::uint8_t(4));
        QCOMPARE(below[1], std::uint8_t(2));
        // outside the rectangle nothing was written
        QCOMPARE(part.scanLine(1)[2], std::uint8_t(0));
        // Looks at the tag byte of the third column, since a copied pixel would hold 2 there while
        // column and row values can be 0 themselves.
        QCOMPARE((part.scanLine(3) + 6)[2], std::uint8_t(0));
    }

    void qimageIsTopDownRgb() {
        cDIBSection dib;
        QVERIFY(dib.Create(2, 2));
        std::uint8_t* bottomLeft = dib.scanLine(0);
        bottomLeft[0] = 10; // blue
        bottomLeft[1] = 20; // green
        bottomLeft[2] = 30; // red
        const QImage image = dib.toQImage();
        QCOMPARE(image.size(), QSize(2, 2));
        // Memory row 0 is the bottom row, so it appears as y = 1 in an image two rows high.
        QCOMPARE(image.pixel(0, 1), qRgb(30, 20, 10));
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));

        cDIBSection back;
        // The way back must undo both the row flip and the colour order.
        QVERIFY(back.fromQImage(image));
        QCOMPARE(back.scanLine(0)[0], std::uint8_t(10));
        QCOMPARE(back.scanLine(0)[2], std::uint8_t(30));
        QCOMPARE(back.scanLine(1)[2], std::uint8_t(0));
    }

    void paintPictureCopiesPixels() {
        cDIBSection dib;
        QVERIFY(dib.Create(3, 3));
        fillTraceable(dib, 200);
        QImage canvas(10, 10, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        {
            // The inner block ends the painter before the canvas is read.
            QPainter painter(&canvas);
            dib.PaintPicture(painter, 4, 5, 2, 1, 1, 0);
        }
        // source top row is memory row 2; columns 1 and 2
        QCOMPARE(canvas.pixel(4, 5), qRgb(200, 2, 1));
        QCOMPARE(canvas.pixel(5, 5), qRgb(200, 2, 2));
        // The first pixels right of and below the 2 x 1 target must stay black.
        QCOMPARE(canvas.pixel(6, 5), qRgb(0, 0, 0));
        QCOMPARE(canvas.pixel(4, 6), qRgb(0, 0, 0));
    }
};

QTEST_GUILESS_MAIN(TestDibSection)
#include "tst_dibsection.moc"
