#include <QGuiApplication>
#include <QTextStream>

#include <csignal>

#include "command.h"
#include "platform/productinfo.h"

QList<QmCommandEntry>& qmCommands() {
    static QList<QmCommandEntry> commands;
    return commands;
}

QmCommand::QmCommand(const char* name, const char* usage, Run run) {
    qmCommands().append({QString::fromLatin1(name), QString::fromLatin1(usage), std::move(run)});
}

int main(int argc, char** argv) {
    // Past a file-size limit a write should fail and the run end through its failure
    // message; the default action of SIGXFSZ would kill the program instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Text drawing for watermarks needs a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("quillomar");
    QGuiApplication::setApplicationVersion(ProductVersion);

    QStringList arguments = app.arguments().mid(1);
    const QString name = arguments.isEmpty() ? QString() : arguments.takeFirst();
    for (const QmCommandEntry& command : qmCommands()) {
        if (command.name == name)
            return command.run(arguments);
    }
    QTextStream err(stderr);
    err << "usage: qmtool COMMAND ARGUMENTS\n";
    for (const QmCommandEntry& command : qmCommands())
        err << "  qmtool " << command.name << ' ' << command.usage << '\n';
    return 2;
}
