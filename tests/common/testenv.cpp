/*
 * Points a test process at an emptied application folder, taken from QUILLOMAR_HOME or named after
 * the process id, and reads the calling thread's CPU clock.
 */
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <ctime>

namespace TestEnv {

QString appHome() {
    QString home = qEnvironmentVariable("QUILLOMAR_HOME");
    if (home.isEmpty()) {
        home = QDir::tempPath() + "/quillomar-test-" + QString::number(QCoreApplication::applicationPid());
        // Stored so that later calls and child processes use the same folder.
        qputenv("QUILLOMAR_HOME", home.toUtf8());
    }
    return home;
}

qint64 threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void isolate() {
    QStandardPaths::setTestModeEnabled(true);
    QDir home(appHome());
    if (home.exists())
        home.removeRecursively();
    QDir().mkpath(home.path());
}

} // namespace TestEnv
