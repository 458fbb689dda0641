#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "builder/runsteps.h"
#include "testenv.h"

class TestRunSteps : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    // A run pumps before every small unit of work; the windows are brought up to date at a
    // screen's pace, not at the pace of the units.
    void pumpingKeepsPaceWithTheScreenNotTheUnits() {
        int passes = 0;
        QTimer everyPass; // fires once in each pass over the pending events
        everyPass.setInterval(0);
        connect(&everyPass, &QTimer::timeout, this, [&passes] { ++passes; });
        everyPass.start();
        QThread::msleep(30);
        QElapsedTimer clock;
        clock.start();
        int units = 0;
        while (clock.elapsed() < 10 || units < 1000) {
            PumpEvents();
            ++units;
        }
        // The first pump after a pause processes what waits; the rest come too soon.
        QVERIFY2(
            passes >= 1 && passes <= 1 + int(clock.elapsed() / 20),
            qPrintable(QString("%1 passes in %2 units, %3 ms").arg(passes).arg(units).arg(clock.elapsed())));
        passes = 0;
        QThread::msleep(30);
        PumpEvents();
        QCOMPARE(passes, 1);
    }
};

QTEST_MAIN(TestRunSteps)
#include "tst_runsteps.moc"
