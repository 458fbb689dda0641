/*
 * Runs PreviewLoader through scripted loads and discards and checks that only the result of the
 * last load still wanted is delivered. Each loaded signal is recorded as a Delivery, and the last
 * one is compared with the file its key names. Two real JPEGs and a text file named C.jpg cover
 * the decode that succeeds and the one that fails.
 */
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "fixturejpeg.h"
#include "testenv.h"
#include "ui/imagelist/previewloader.h"

namespace {

struct Delivery {
    QString key;
    QString path;
    bool decoded = false;
    QSize size;
    bool onWindowThread = false;
};

} // namespace

class tst_PreviewLoader : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
        for (const char* name : {"A.jpg", "B.jpg"})
            QVERIFY(FixtureJpeg::write(m_dir.filePath(name), {.width = 64, .height = 48}));
        QFile text(m_dir.filePath("C.jpg"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("this is no JPEG");
    }

    // Each step is "load X" (the image X.jpg under the key "key_X") or "discard".
    void onlyTheLatestLoadArrives_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("arrived");
        QTest::newRow("one load") << QStringList{"load A"} << QStringList{"key_A"};
        QTest::newRow("a second load makes the first stale")
            << QStringList{"load A", "load B"} << QStringList{"key_B"};
        QTest::newRow("three loads in a row")
            << QStringList{"load A", "load B", "load C"} << QStringList{"key_C"};
        QTest::newRow("a discard makes the load stale") << QStringList{"load A", "discard"} << QStringList{};
        QTest::newRow("a load after a discard arrives")
            << QStringList{"load A", "discard", "load B"} << QStringList{"key_B"};
    }
    void onlyTheLatestLoadArrives() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, arrived);
        PreviewLoader loader;
        QList<Delivery> deliveries;
        connect(&loader, &PreviewLoader::loaded, this,
                [&deliveries](const QString& key, const QString& path, const PreviewPicture& picture) {
                    deliveries << Delivery{key, path, picture.Decoded, picture.Image.size(),
                                           QThread::currentThread() ==
                                               QCoreApplication::instance()->thread()};
                });
        for (const QString& step : steps) {
            if (step == "discard") {
                loader.discardPending();
            } else {
                // Everything after the first space is the name: "load B" gives "B", and so the key
                // "key_B" and the file B.jpg.
                const QString name = step.section(' ', 1);
                loader.load("key_" + name, m_dir.filePath(name + ".jpg"), QSize(80, 60));
            }
        }
        // An expected delivery may take up to five seconds. Where none is expected there is no
        // signal to wait for, and the fixed wait below has to do.
        if (!arrived.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(!deliveries.isEmpty(), 5000);
        // The stale decodes of these small files are long done by then.
        QTest::qWait(300);
        QStringList keys;
        for (const Delivery& delivery : deliveries)
            keys << delivery.key;
        // The whole list is compared, so a stale delivery ahead of the right one fails the test,
        // and so does a repeated one.
        QCOMPARE(keys, arrived);
        if (arrived.isEmpty())
            return;
        const Delivery& last = deliveries.last();
        const QString name = last.key.section('_', 1);
        QCOMPARE(last.path, m_dir.filePath(name + ".jpg"));
        QVERIFY(last.onWindowThread);
        QCOMPARE(last.decoded, name != "C");
        // The fixtures of 64 x 48 have the same 4:3 shape as the requested 80 x 60, so a picture
        // scaled by 1.25 fills the size exactly.
        QCOMPARE(last.size, name != "C" ? QSize(80, 60) : QSize(0, 0)); // no picture for no JPEG
    }
};

QTEST_MAIN(tst_PreviewLoader)
#include "tst_previewloader.moc"
