/*
 * Runs a one-pixel gray picture through ApplyFilterChain and checks both the failure it reports
 * and the gray level it leaves. The rows of order_data feed order(), which QTest calls once per
 * row. Each run builds its own pixel of level 200, so no row sees what another row did. Brightness
 * and fade are set up so that swapping the two steps changes the result, and the refused settings
 * must leave the pixel at 200.
 */
#include <QTest>

#include "imaging/dibsection.h"
#include "imaging/filterchain.h"
#include "testenv.h"

Q_DECLARE_METATYPE(FilterOrder)
Q_DECLARE_METATYPE(FilterFailure)

namespace {

cDIBSection grayPixel(int level) {
    cDIBSection dib;
    dib.Create(1, 1);
    std::uint8_t* p = dib.scanLine(0);
    p[0] = p[1] = p[2] = std::uint8_t(level);
    return dib;
}

} // namespace

class TestFilterChain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void order_data() {
        QTest::addColumn<FilterOrder>("order");
        QTest::addColumn<int>("brightness"); // 0 for off
        QTest::addColumn<int>("fade");       // 0 for off
        QTest::addColumn<FilterFailure>("failure");
        QTest::addColumn<int>("level");
        // Gray 200 doubled is past white, so the order decides what is left after the fade.
        QTest::newRow("gallery lightens, then fades")
            << FilterOrder::Gallery << 100 << 128 << FilterFailure::None << 128;
        // 200 x 128 / 255 is 100 after truncation, and doubling that gives 200 again.
        QTest::newRow("preview fades, then lightens")
            << FilterOrder::Preview << 100 << 128 << FilterFailure::None << 200;
        QTest::newRow("nothing on leaves the pixel")
            << FilterOrder::Gallery << 0 << 0 << FilterFailure::None << 200;
        QTest::newRow("brightness below -100 stops before the fade")
            << FilterOrder::Gallery << -101 << 128 << FilterFailure::Brightness << 200;
        QTest::newRow("fade above 255 stops the chain")
            << FilterOrder::Gallery << 0 << 256 << FilterFailure::Fade << 200;
        // The level tells that brightness did not run first: doubling would have left 255.
        QTest::newRow("preview: fade above 255 stops before the brightness")
            << FilterOrder::Preview << 100 << 256 << FilterFailure::Fade << 200;
    }

    void order() {
        QFETCH(FilterOrder, order);
        QFETCH(int, brightness);
        QFETCH(int, fade);
        QFETCH(FilterFailure, failure);
        QFETCH(int, level);
        FilterSettings filters;
        // The switch follows from the value, so a 0 in a row turns the filter off, while -101
        // turns it on and reaches the range check.
        filters.Brightness = brightness != 0 ? 1 : 0;
        filters.BrightnessValue = brightness;
        filters.Fade = fade != 0 ? 1 : 0;
        filters.FadeValue = fade;
        cDIBSection dib = grayPixel(200);
        QCOMPARE(ApplyFilterChain(dib, filters, order, 1), failure);
        const std::uint8_t* p = dib.scanLine(0);
        QCOMPARE(int(p[0]), level);
        QCOMPARE(int(p[1]), level);
        QCOMPARE(int(p[2]), level);
    }
};

QTEST_GUILESS_MAIN(TestFilterChain)
#include "tst_filterchain.moc"
