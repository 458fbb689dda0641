/*
 * Generates a project with a script, passes its path to the real executable as a child process,
 * then judges the run from outside by its exit status, its standard output and the preferences
 * file left on disk. Each step needs what the one before produced, so the order matters.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "testenv.h"

// Starts the built program with the example project under the offscreen platform
// and lets it close itself through QUILLOMAR_TEST_CLOSE_MS (see src/app/main.cpp).
class tst_MainWindowLaunch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }
    void startsWithTheExampleAndClosesCleanly();
};

void tst_MainWindowLaunch::startsWithTheExampleAndClosesCleanly() {
    const QString program = QString(QM_BINARY_DIR) + "/src/app/quillomar";
    QVERIFY2(QFile::exists(program), "build the quillomar target first");

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QProcess make;
    make.start(QString(QM_SOURCE_DIR) + "/examples/make-example", {work.path() + "/example"});
    QVERIFY(make.waitForFinished(30000));
    QCOMPARE(make.exitCode(), 0);
    // The script prints the path of the project it made. Trimming drops a trailing newline, which
    // would make the existence check below fail.
    const QString projectPath = QString::fromUtf8(make.readAllStandardOutput()).trimmed();
    QVERIFY2(QFile::exists(projectPath), qPrintable(projectPath));
    QCOMPARE(QDir(work.path() + "/example/images").entryList({"*.jpg"}).size(), 5);

    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The child shares the isolated home of this test, which is where the preferences file is
    // looked for at the end.
    env.insert("QUILLOMAR_HOME", TestEnv::appHome());
    env.insert("QUILLOMAR_TEST_CLOSE_MS", "300");
    app.setProcessEnvironment(env);
    app.start(program, {projectPath});
    QVERIFY(app.waitForFinished(60000));
    const QString out = QString::fromUtf8(app.readAllStandardOutput());
    // An exit code is meaningful only after a normal exit, so the status is compared first.
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    QVERIFY2(out.contains("caption: Quillomar 3.0 - [example.qmp]"), qPrintable(out));
    // A clean shutdown wrote the preferences, and the example opened without an error box.
    QVERIFY(QFile::exists(TestEnv::appHome() + "/quillomar.ini"));
}

QTEST_GUILESS_MAIN(tst_MainWindowLaunch)
#include "tst_mainwindow_launch.moc"
