/*
 * Checks the conversion between RGB and HLS, and the Lighten filter that changes a picture's
 * lightness, down to the exact float or byte. The conversion is tested one way against worked
 * values and then both ways as a round trip, where a colour must come back unchanged. Lighten is
 * tested through a one-pixel helper for single colours and through one large buffer for the full
 * colour range. Several expected values depend on where a result is stored as a float and where a
 * double is used, so a change of type in the arithmetic can fail these tests though the formula is
 * the same.
 */
#include <QTest>

#include "imaging/dibsection.h"
#include "imaging/hls.h"
#include "testenv.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// QTest finds this overload through the argument's namespace, so a failed comparison prints the
// colour instead of only saying that the values differ.
char* toString(const Rgb& c) {
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b));
}

// Lightens one colour in place. A refusal comes back as -1 in all three channels, which no byte
// can hold, so it cannot be mistaken for a colour. The result is read through the pointer taken
// before the call, so Lighten has to write into the buffer it was given.
Rgb lighten(Rgb c, int amount) {
    cDIBSection dib;
    dib.Create(1, 1);
    std::uint8_t* p = dib.scanLine(0);
    p[0] = std::uint8_t(c.b);
    p[1] = std::uint8_t(c.g);
    p[2] = std::uint8_t(c.r);
    if (!dib.Lighten(dib, amount))
        return {-1, -1, -1};
    return {p[2], p[1], p[0]};
}

} // namespace

Q_DECLARE_METATYPE(Rgb)

class TestHls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void rgbToHls_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("s");
        QTest::addColumn<float>("l");
        // Blue is the maximum, so the hue is 4 + (10 - 20) / (30 - 10) = 3.5. The saturation is
        // (30 - 10) / (30 + 10) = 0.5.
        QTest::newRow("(10, 20, 30)") << Rgb{10, 20, 30} << 3.5f << 0.5f << float(float(20 / 255.0 + 0.0));
        // Red is the maximum: the hue is (100 - 50) / (200 - 50) = 1/3 and the saturation 150 /
        // 250 = 0.6. Each channel is divided and stored as a float before the sum is taken in
        // double, and the expected lightness copies those steps.
        QTest::newRow("(200, 100, 50)")
            << Rgb{200, 100, 50} << float(1.0 / 3.0) << 0.6f
            << float((double(float(200 / 255.0)) + double(float(50 / 255.0))) / 2);
        QTest::newRow("grey has no hue") << Rgb{128, 128, 128} << 0.0f << 0.0f << float(128 / 255.0);
        // The hue is (0 - 128) / 255. It stays negative and is not moved up by a full turn of 6,
        // so HLSToRGB has to accept hues below 0.
        QTest::newRow("magenta-red below 0") << Rgb{255, 0, 128} << float(-128 / 255.0) << 1.0f << 0.5f;
        // max - min is kept as a float before it divides: (3 - 4/255... ) gives 3.33333349,
        // where a double difference would give 3.33333325
        QTest::newRow("float difference (1, 3, 4)")
            << Rgb{1, 3, 4} << 3.33333349f
            << float((double(float(4 / 255.0)) - double(float(1 / 255.0))) /
                     (double(float(4 / 255.0)) + double(float(1 / 255.0))))
            << float((double(float(4 / 255.0)) + double(float(1 / 255.0))) / 2);
    }
    void rgbToHls() {
        QFETCH(Rgb, colour);
        QFETCH(float, h);
        QFETCH(float, s);
        QFETCH(float, l);
        float H;
        float S;
        float L;
        RGBToHLS(colour.r, colour.g, colour.b, H, S, L);
        QCOMPARE(H, h);
        QCOMPARE(S, s);
        QCOMPARE(L, l);
    }

    void redWinsTiesForTheMaximum() {
        float H;
        float S;
        float L;
        RGBToHLS(255, 255, 0, H, S, L); // red and green tie: hue from red's formula
        QCOMPARE(H, 1.0f);
        RGBToHLS(0, 255, 255, H, S, L); // green and blue tie: green's formula
        QCOMPARE(H, 3.0f);
    }

    void maximumAndMinimum() {
        QCOMPARE(Maximum(1, 2, 3), 3.0f);
        QCOMPARE(Maximum(3, 2, 1), 3.0f);
        QCOMPARE(Maximum(2, 3, 1), 3.0f);
        QCOMPARE(Minimum(1, 2, 3), 1.0f);
        QCOMPARE(Minimum(3, 2, 1), 1.0f);
        QCOMPARE(Minimum(2, 1, 3), 1.0f);
    }

    // The first six rows are the six possible orders of three different channels, so each channel
    // is once the maximum with either of the others as minimum. The last two have channels only
    // one level apart, where the smallest error on the way back shows.
    void hlsToRgbEverySextant_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::newRow("red-yellow") << Rgb{250, 120, 10};
        QTest::newRow("yellow-green") << Rgb{120, 250, 10};
        QTest::newRow("green-cyan") << Rgb{10, 250, 120};
        QTest::newRow("cyan-blue") << Rgb{10, 120, 250};
        QTest::newRow("blue-magenta") << Rgb{120, 10, 250};
        QTest::newRow("magenta-red") << Rgb{250, 10, 120};
        QTest::newRow("dark") << Rgb{3, 1, 2};
        QTest::newRow("light") << Rgb{254, 252, 253};
    }
    void hlsToRgbEverySextant() {
        QFETCH(Rgb, colour);
        float H;
        float S;
        float L;
        RGBToHLS(colour.r, colour.g, colour.b, H, S, L);
        Rgb back;
        HLSToRGB(H, S, L, back.r, back.g, back.b);
        QCOMPARE(back, colour);
    }

    void lighten_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<int>("amount");
        QTest::addColumn<Rgb>("expected");
        // Lightness is multiplied by 1 + amount / 100. Pure red goes from 0.5 to 0.75; at full
        // saturation the low channels then reach 0.5, which is 127.5 as a byte.
        QTest::newRow("red +50, 127.5 to 128") << Rgb{255, 0, 0} << 50 << Rgb{255, 128, 128};
        QTest::newRow("red +20") << Rgb{255, 0, 0} << 20 << Rgb{255, 51, 51};
        // 128 x 1.2 = 153.6, which rounds to 154.
        QTest::newRow("grey +20") << Rgb{128, 128, 128} << 20 << Rgb{154, 154, 154};
        QTest::newRow("grey -50") << Rgb{128, 128, 128} << -50 << Rgb{64, 64, 64};
        QTest::newRow("white -50") << Rgb{255, 255, 255} << -50 << Rgb{128, 128, 128};
        // Twice a lightness of 0 is still 0, so black cannot be lightened.
        QTest::newRow("black +100") << Rgb{0, 0, 0} << 100 << Rgb{0, 0, 0};
        QTest::newRow("black -100") << Rgb{0, 0, 0} << -100 << Rgb{0, 0, 0};
        QTest::newRow("colour -100 is black") << Rgb{200, 30, 90} << -100 << Rgb{0, 0, 0};
        // Doubling would give 400; the result is capped at 255.
        QTest::newRow("grey +100 stops at white") << Rgb{200, 200, 200} << 100 << Rgb{255, 255, 255};
        // depends on max - min being a stored float (a double gives (2, 5, 6) and (0, 2, 2))
        QTest::newRow("float difference (1, 3, 4) +50") << Rgb{1, 3, 4} << 50 << Rgb{2, 4, 6};
        QTest::newRow("float difference (1, 3, 4) -50") << Rgb{1, 3, 4} << -50 << Rgb{0, 1, 2};
    }
    void lighten() {
        QFETCH(Rgb, colour);
        QFETCH(int, amount);
        QFETCH(Rgb, expected);
        // The leading colons are needed: inside the class the plain name means the slot, which
        // takes no arguments.
        QCOMPARE(::lighten(colour, amount), expected);
    }

    // -100 is the lowest amount accepted, as the rows that turn to black above show.
    void lightenBelowMinus100IsRefused() { QCOMPARE(::lighten(Rgb{10, 20, 30}, -101), (Rgb{-1, -1, -1})); }

    void lightenZeroIsIdentityOnEveryColour() {
        // all 2^24 colours in one 4096 x 4096 buffer
        cDIBSection dib;
        QVERIFY(dib.Create(4096, 4096));
        for (int y = 0; y < 4096; ++y) {
            std::uint8_t* p = dib.scanLine(y);
            for (int x = 0; x < 4096; ++x, p += 3) {
                // The pixel's position is its colour: y x 4096 + x runs from 0 to 2^24 - 1 and
                // meets each value once. The check below derives the same number again, so no
                // second buffer is needed for comparison.
                const int colour = y * 4096 + x;
                p[0] = std::uint8_t(colour);
                p[1] = std::uint8_t(colour >> 8);
                p[2] = std::uint8_t(colour >> 16);
            }
        }
        QVERIFY(dib.Lighten(dib, 0));
        for (int y = 0; y < 4096; ++y) {
            const std::uint8_t* p = dib.scanLine(y);
            for (int x = 0; x < 4096; ++x, p += 3) {
                const int colour = y * 4096 + x;
                // Plain comparisons keep the macro's work out of a loop that runs over 16 million
                // times; QFAIL is reached only for the first colour that changed.
                if (p[0] != std::uint8_t(colour) || p[1] != std::uint8_t(colour >> 8) ||
                    p[2] != std::uint8_t(colour >> 16))
                    QFAIL(qPrintable(QStringLiteral("colour %1 changed").arg(colour, 6, 16, QChar('0'))));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestHls)
#include "tst_hls.moc"
