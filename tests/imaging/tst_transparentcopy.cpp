/*
 * Checks cDIBSection::TransparentCopy, which lays a source image over the bottom left of a
 * destination, skips pixels of the key colour and mixes the others by a percentage. The images are
 * single-coloured, so one expected value describes a whole area.
 */
#include <QTest>

#include "imaging/dibsection.h"
#include "testenv.h"

namespace {

// The colour arguments come in memory order, blue first, which is the reverse of how qRgb takes
// them.
cDIBSection filled(int w, int h, int b, int g, int r) {
    cDIBSection dib;
    dib.Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = dib.scanLine(y) + 3 * x;
            p[0] = std::uint8_t(b);
            p[1] = std::uint8_t(g);
            p[2] = std::uint8_t(r);
        }
    return dib;
}

int channel(const cDIBSection& dib, int x, int y, int c) {
    return dib.scanLine(y)[3 * x + c];
}

} // namespace

class TestTransparentCopy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void blend_data() {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("result");
        QTest::newRow("alpha 50, 1.5 to even 2") << 50 << 3 << 0 << 2;
        QTest::newRow("alpha 50, 0.5 to even 0") << 50 << 1 << 0 << 0;
        // 35 percent of 200 remains, which is 70. In the next two rows 2.55 rounds to 3 and 252.45
        // to 252.
        QTest::newRow("alpha 65 of black over 200") << 65 << 200 << 0 << 70;
        QTest::newRow("alpha 1") << 1 << 0 << 255 << 3;
        QTest::newRow("alpha 99") << 99 << 0 << 255 << 252;
        QTest::newRow("alpha 100 copies") << 100 << 17 << 201 << 201;
        // Alpha is a percentage, yet a quint8 can hold up to 255; values above 100 count as a full
        // copy.
        QTest::newRow("alpha 255 copies") << 255 << 17 << 201 << 201;
    }
    void blend() {
        QFETCH(int, alpha);
        QFETCH(int, destination);
        QFETCH(int, source);
        QFETCH(int, result);
        cDIBSection dst = filled(1, 1, destination, destination, destination);
        // The source is always a grey here and the key has three different channels, so no table
        // row can hit the key by accident.
        const cDIBSection src = filled(1, 1, source, source, source);
        // the key colour is something else
        QVERIFY(cDIBSection::TransparentCopy(src, dst, 0x123456, quint8(alpha)));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(channel(dst, 0, 0, c), result);
    }

    void keyColourLeavesDestination() {
        // KeyColor 0x00BBGGRR: red 0x11, green 0x22, blue 0x33
        cDIBSection dst = filled(2, 1, 90, 90, 90);
        cDIBSection src = filled(2, 1, 0x33, 0x22, 0x11);
        // Byte 3 is the blue of the second pixel. A difference of one in a single channel is
        // enough for the pixel to be copied.
        src.scanLine(0)[3] = 0x34; // second pixel differs in blue only
        QVERIFY(cDIBSection::TransparentCopy(src, dst, 0x332211, 100));
        QCOMPARE(channel(dst, 0, 0, 0), 90);
        QCOMPARE(channel(dst, 0, 0, 2), 90);
        QCOMPARE(channel(dst, 1, 0, 0), 0x34);
        QCOMPARE(channel(dst, 1, 0, 2), 0x11);
    }

    void largerSourceIsRefused_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("one wider") << 4 << 3;
        QTest::newRow("one taller") << 3 << 4;
    }
    // A source that exceeds the destination in just one direction is refused as a whole: the call
    // returns false and no part of it is copied.
    void largerSourceIsRefused() {
        QFETCH(int, w);
        QFETCH(int, h);
        cDIBSection dst = filled(3, 3, 9, 9, 9);
        const cDIBSection src = filled(w, h, 200, 200, 200);
        QVERIFY(!cDIBSection::TransparentCopy(src, dst, 0, 100));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(channel(dst, x, y, 1), 9);
    }

    void smallerSourceCoversTheBottomLeft() {
        cDIBSection dst = filled(4, 3, 9, 9, 9);
        const cDIBSection src = filled(2, 2, 200, 200, 200);
        // Key 0 is black, which the source does not contain, so the whole 2 x 2 area is copied.
        // Row 0 is the bottom row in memory.
        QVERIFY(cDIBSection::TransparentCopy(src, dst, 0, 100));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(channel(dst, x, y, 1), (x < 2 && y < 2) ? 200 : 9);
    }
};

QTEST_GUILESS_MAIN(TestTransparentCopy)
#include "tst_transparentcopy.moc"
