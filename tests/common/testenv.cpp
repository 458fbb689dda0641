#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace TestEnv {

QString appHome() {
    QString home = qEnvironmentVariable("QUILLOMAR_HOME");
    if (home.isEmpty()) {
        home = QDir::tempPath() + "/quillomar-test-" + QString::number(QCoreApplication::applicationPid());
        qputenv("QUILLOMAR_HOME", home.toUtf8());
    }
    return home;
}

void isolate() {
    QStandardPaths::setTestModeEnabled(true);
    QDir home(appHome());
    if (home.exists())
        home.removeRecursively();
    QDir().mkpath(home.path());
}

} // namespace TestEnv
