/*
 * Checks that roundHalfEven and divideRoundHalfEven send exact halves to the even neighbour and
 * other values to the nearest integer, using tables of chosen cases and std::lrint as the
 * reference.
 */
#include <QTest>

#include <cmath>

#include "imaging/rounding.h"
#include "testenv.h"

class TestRounding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void halvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("10.5") << 10.5 << 10;
        QTest::newRow("25.5") << 25.5 << 26;
        QTest::newRow("127.5") << 127.5 << 128;
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("just above a half") << 0.5000000001 << 1;
        QTest::newRow("just below a half") << 2.4999999999 << 2;
        // Evenness decides on the negative side too: -0.5 goes up to 0 while -1.5 goes down to -2.
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-22.7") << -22.7 << -23;
        QTest::newRow("large") << 1000000.5 << 1000000;
    }
    void halvesToEven() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    void agreesWithLrint() {
        // Steps of a thousandth from -300 to 300 take in every half in that range, such as 500 /
        // 1000, along with its close neighbours. lrint rounds halves to even in the default
        // rounding mode.
        for (int i = -300000; i <= 300000; ++i) {
            const double value = i / 1000.0;
            QCOMPARE(roundHalfEven(value), int(std::lrint(value)));
        }
    }

    void integerDivision_data() {
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("rounded");
        // 1.5 and 2.5 both give 2, which neither rounding halves up nor cutting off the fraction
        // would do.
        QTest::newRow("1500/1000") << 1500 << 1000 << 2;
        QTest::newRow("2500/1000") << 2500 << 1000 << 2;
        QTest::newRow("150/100") << 150 << 100 << 2;
        QTest::newRow("50/100") << 50 << 100 << 0;
        QTest::newRow("7000/100") << 7000 << 100 << 70;
        QTest::newRow("2501/1000") << 2501 << 1000 << 3;
    }
    void integerDivision() {
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, rounded);
        QCOMPARE(divideRoundHalfEven(numerator, denominator), rounded);
        // The same quotient computed in double guards against a wrong number in the table.
        QCOMPARE(divideRoundHalfEven(numerator, denominator),
                 int(std::lrint(double(numerator) / denominator)));
    }
};

QTEST_GUILESS_MAIN(TestRounding)
#include "tst_rounding.moc"
