/*
 * Checks the gray, fade and noise filters of cDIBSection on pictures of a few pixels whose results
 * can be worked out by hand, and then the random source itself. The filters get the same section
 * as source and target, so they are tested working in place. Noise takes its randomness from a
 * PixelRandomSource passed in by the caller; the tests pass a scripted one, which fixes the values
 * and also counts how many were asked for. That count matters as much as the pixels, because the
 * draw order is part of the expected result.
 */
#include <QTest>

#include "imaging/dibsection.h"
#include "imaging/pixelrandom.h"
#include "testenv.h"

namespace {

// Channels in memory order, blue first, so that pixelAt can fill it straight from the bytes.
struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

// Takes red, green, blue but stores them in reverse, as the section keeps its pixels. Expected
// values written as Bgr therefore list the same colour backwards.
cDIBSection onePixel(int r, int g, int b) {
    cDIBSection dib;
    dib.Create(1, 1);
    std::uint8_t* p = dib.scanLine(0);
    p[0] = std::uint8_t(b);
    p[1] = std::uint8_t(g);
    p[2] = std::uint8_t(r);
    return dib;
}

Bgr pixelAt(const cDIBSection& dib, int x, int y) {
    const std::uint8_t* p = dib.scanLine(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

// Hands out the given draws in order (then 0) and counts them.
class ScriptedRandom : public PixelRandomSource {
public:
    explicit ScriptedRandom(QList<float> draws = {}) : m_draws(std::move(draws)) {}
    // The count goes on after the script has run out, so a filter that draws too often shows up in
    // count() instead of reading past the list.
    float draw() override {
        const float value = m_count < m_draws.size() ? m_draws[m_count] : 0.0f;
        ++m_count;
        return value;
    }
    qsizetype count() const { return m_count; }

private:
    QList<float> m_draws;
    qsizetype m_count = 0;
};

} // namespace

class TestFilters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void grayScale_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("level");
        QTest::newRow("white stays 255") << 255 << 255 << 255 << 255;
        QTest::newRow("pure red") << 255 << 0 << 0 << 57;
        QTest::newRow("pure green") << 0 << 255 << 0 << 180;
        QTest::newRow("pure blue") << 0 << 0 << 255 << 18;
        // The rows fit weights of 222, 707 and 71 per thousand: 1 x 222 + 18 x 71 = 1500, and 1.5
        // goes to 2.
        QTest::newRow("sum 1500 rounds up to even 2") << 1 << 0 << 18 << 2;
        // 2 x 222 + 707 + 19 x 71 = 2500, and 2.5 goes to 2 as well. Adding a half and truncating
        // would give 3 here.
        QTest::newRow("sum 2500 rounds down to even 2") << 2 << 1 << 19 << 2;
        QTest::newRow("black") << 0 << 0 << 0 << 0;
    }
    void grayScale() {
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        QFETCH(int, level);
        cDIBSection dib = onePixel(r, g, b);
        dib.GrayScale(dib);
        // The parentheses around the braces keep the macro from splitting the value at its commas.
        QCOMPARE(pixelAt(dib, 0, 0), (Bgr{level, level, level}));
    }

    void fade_data() {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("faded");
        QTest::newRow("128 of 255") << 128 << 255 << 128;
        // 128 x 100 / 255 is 50.2, which becomes 50.
        QTest::newRow("128 of 100") << 128 << 100 << 50;
        // 128 / 255 is 0.502, so rounding to nearest would give 1 where truncation gives 0.
        QTest::newRow("128 of 1 truncates") << 128 << 1 << 0;
        QTest::newRow("255 keeps") << 255 << 173 << 173;
        QTest::newRow("0 is black") << 0 << 200 << 0;
    }
    void fade() {
        QFETCH(int, amount);
        QFETCH(int, value);
        QFETCH(int, faded);
        cDIBSection dib = onePixel(value, value, value);
        QVERIFY(dib.Fade(dib, amount));
        QCOMPARE(pixelAt(dib, 0, 0), (Bgr{faded, faded, faded}));
    }

    void fadeOutOfRangeChangesNothing_data() {
        QTest::addColumn<int>("amount");
        QTest::newRow("256") << 256;
        QTest::newRow("-1") << -1;
    }
    void fadeOutOfRangeChangesNothing() {
        QFETCH(int, amount);
        cDIBSection dib = onePixel(10, 20, 30);
        QVERIFY(!dib.Fade(dib, amount));
        QCOMPARE(pixelAt(dib, 0, 0), (Bgr{30, 20, 10}));
    }

    void noiseAmount100WithRandomPixelsChangesNothing() {
        cDIBSection dib;
        QVERIFY(dib.Create(3, 2));
        // Nine bytes are the three pixels of one row. Rows are padded to a multiple of 4 bytes, so
        // each row is filled through its own scanLine.
        std::memset(dib.scanLine(0), 77, 9);
        std::memset(dib.scanLine(1), 77, 9);
        // A pixel is taken when its draw x 100 is above the amount. No draw below 1 can pass 100:
        // even 0.999 gives only 99.9.
        ScriptedRandom random({0.999f, 0.5f, 0.0f, 0.7f, 0.1f, 0.9f});
        dib.AddNoise(dib, 100, true, random);
        QCOMPARE(random.count(), qsizetype(6)); // one selection draw per pixel, no channel draws
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(pixelAt(dib, x, y), (Bgr{77, 77, 77}));
    }

    void noiseAmount0KeepsPixelsButDraws() {
        cDIBSection dib;
        QVERIFY(dib.Create(2, 2));
        // Levels close to both ends would show a stray offset as a changed value or a clamped one.
        std::memset(dib.scanLine(0), 5, 6);
        std::memset(dib.scanLine(1), 250, 6);
        ScriptedRandom random({0.9f, 0.9f, 0.9f, 0.5f});
        dib.AddNoise(dib, 0, false, random);
        QCOMPARE(random.count(), qsizetype(12)); // three per pixel
        QCOMPARE(pixelAt(dib, 1, 0), (Bgr{5, 5, 5}));
        QCOMPARE(pixelAt(dib, 0, 1), (Bgr{250, 250, 250}));
    }

    void noiseArithmeticAndOrder() {
        // Amount 50: N 64, Half 32. Pixels are visited column by column, bottom row first.
        cDIBSection dib;
        QVERIFY(dib.Create(2, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                std::uint8_t* p = dib.scanLine(y) + 3 * x;
                p[0] = p[1] = p[2] = 100;
            }
        dib.scanLine(1)[0] = 250; // (0, 1) blue
        dib.scanLine(1)[1] = 10;  // (0, 1) green
        // Within a pixel the draws go to blue, green, red. Each channel becomes value + draw x 64
        // - 32, so 0.25 on 100 gives 100 + 16 - 32 = 84. Results are rounded to the nearest level,
        // halves to the even one, and then clamped to 0..255.
        ScriptedRandom random({
            0.5f, 0.25f, 0.0f,     // (0, 0): 100, 84, 68
            0.99f, 0.0f, 0.75f,    // (0, 1): 250 -> 281 clamps to 255; 10 -> -22 clamps to 0; 100 -> 116
            0.0078125f, 0, 0,      // (1, 0): 0.5 + 68 = 68.5 -> 68 (to even); 68; 68
            0.0234375f, 0.5f, 0.5f // (1, 1): 1.5 + 68 = 69.5 -> 70 (to even); 100; 100
        });
        dib.AddNoise(dib, 50, false, random);
        QCOMPARE(pixelAt(dib, 0, 0), (Bgr{100, 84, 68}));
        QCOMPARE(pixelAt(dib, 0, 1), (Bgr{255, 0, 116}));
        QCOMPARE(pixelAt(dib, 1, 0), (Bgr{68, 68, 68}));
        QCOMPARE(pixelAt(dib, 1, 1), (Bgr{70, 100, 100}));
    }

    void noiseRandomPixelsSelectsAboveTheAmount() {
        // r x 100 > Amount takes the pixel: 0.5 x 100 = 50 is not above 50.
        cDIBSection dib;
        QVERIFY(dib.Create(2, 1));
        std::memset(dib.scanLine(0), 100, 6);
        // The first pixel uses one draw and is passed over. The second is taken by 0.51 and then
        // uses three more, each 0, which gives 100 - 32 = 68.
        ScriptedRandom random({0.5f, 0.51f, 0.0f, 0.0f, 0.0f});
        dib.AddNoise(dib, 50, true, random);
        QCOMPARE(pixelAt(dib, 0, 0), (Bgr{100, 100, 100}));
        QCOMPARE(pixelAt(dib, 1, 0), (Bgr{68, 68, 68}));
        QCOMPARE(random.count(), qsizetype(5));
    }

    void seededRandomIsUniformAndRepeatable() {
        SeededPixelRandom random(42);
        SeededPixelRandom same(42);
        SeededPixelRandom other(43);
        int buckets[10] = {};
        int differences = 0;
        for (int i = 0; i < 100000; ++i) {
            const float r = random.draw();
            QVERIFY(r >= 0.0f && r < 1.0f);
            // Both generators must be drawn exactly once per round, or they fall out of step and
            // every later comparison fails.
            QCOMPARE(same.draw(), r);
            differences += other.draw() != r;
            // The range check above keeps this index within 0..9.
            ++buckets[int(r * 10)];
        }
        // 100000 draws put about 10000 in each bucket, and 5 percent either way is allowed. The
        // seeds are fixed, so the outcome is the same on every run.
        for (int count : buckets)
            QVERIFY2(count > 9500 && count < 10500, qPrintable(QString::number(count)));
        QVERIFY(differences > 99000);
    }
};

QTEST_GUILESS_MAIN(TestFilters)
#include "tst_filters.moc"
