#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

#include "builder/cancelcontroller.h"
#include "builder/ftppublishsession.h"
#include "builder/generator.h"
#include "builder/runsetup.h"
#include "command.h"
#include "consoleprogress.h"
#include "toolproject.h"

// The server side of a headless publish or folder upload. The password comes from
// standard input only, so it never shows in a process list or a shell history, nor
// on the screen.
struct FtpToolOptions {
    QString local; // project file or folder
    QString server;
    QString user;
    QString folder;
    int port = 21;
    bool ok = true;
};

FtpToolOptions ParseFtpToolOptions(const QStringList& arguments) {
    FtpToolOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--server" && hasValue) {
            options.server = arguments.at(++i);
        } else if (argument == "--user" && hasValue) {
            options.user = arguments.at(++i);
        } else if (argument == "--folder" && hasValue) {
            options.folder = arguments.at(++i);
        } else if (argument == "--port" && hasValue) {
            options.port = arguments.at(++i).toInt(&options.ok);
            options.ok = options.ok && options.port > 0 && options.port <= 65535;
        } else if (argument.startsWith("--") || !options.local.isEmpty()) {
            options.ok = false;
        } else {
            options.local = argument;
        }
    }
    options.ok = options.ok && !options.local.isEmpty() && !options.server.isEmpty();
    return options;
}

namespace {

// The terminal's settings while the password is typed without echo, put back by a
// signal that ends the program there as well.
termios savedTerminal{};

void restoreTerminal(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

// One line of standard input without its line end; blanks are part of a password.
// Typed at a terminal, it is asked for on standard error and not echoed.
static QString readPassword() {
    bool echoOff = false;
    if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &savedTerminal) == 0) {
        termios quiet = savedTerminal;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        std::signal(SIGINT, restoreTerminal);
        std::signal(SIGTERM, restoreTerminal);
        std::signal(SIGHUP, restoreTerminal);
        echoOff = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        QTextStream(stderr) << "Password: " << Qt::flush;
    }
    QTextStream in(stdin);
    QString line = in.readLine();
    if (echoOff) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        // The typed line end was not echoed either.
        QTextStream(stderr) << '\n';
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Runs the gallery action with a console progress window and the real FTP session.
int RunFtpGallery(GalleryRun& run, const FtpToolOptions& options, const QString& tempFolderLocation) {
    run.ServerURL = options.server;
    run.UserName = options.user;
    run.Password = readPassword();
    ConsoleMessageService messages;
    ConsoleMainWindow mainWindow;
    CancelController cancel(messages);
    FtpPublishSession session(options.port);
    session.setCancelNoticeFlag(cancel.UploadCancelNoticeShown);
    GeneratorServices services;
    services.createProgress = [&] { return std::make_unique<ConsoleProgressWindow>(messages, false); };
    services.messages = &messages;
    services.mainWindow = &mainWindow;
    services.cancel = &cancel;
    services.publish = &session;
    services.tempFolderLocation = tempFolderLocation;
    const bool ok = GenerateGallery(run, services);
    run.Password.clear();
    QTextStream out(stdout);
    out << (ok ? "Upload completed" : "Upload not completed") << '\n';
    return ok ? 0 : 1;
}

static int runPublish(const QStringList& arguments) {
    const FtpToolOptions options = ParseFtpToolOptions(arguments);
    if (!options.ok) {
        QTextStream(stderr)
            << "usage: qmtool publish PROJECT.qmp --server HOST --user U --folder REMOTE [--port P]"
               " (password on standard input)\n";
        return 2;
    }
    ToolProject tool;
    if (!OpenToolProject(options.local, tool))
        return 1;
    // The create dialog's answers for a published gallery with every part written.
    CreateDialogAnswers answers;
    answers.Cancelled = false;
    answers.Mode = CreateGalleryOption::UploadGallery;
    answers.IndexPath = options.folder;
    answers.IndexFile = "index.htm";
    GalleryRun run = SetUpPublishRun(answers, tool.preferences);
    if (!TakeToolProjectSnapshot(run, tool))
        return 1;
    return RunFtpGallery(run, options, tool.preferences.TempFolderLocation);
}

static const QmCommand
    publish("publish", "PROJECT.qmp --server HOST --user U --folder REMOTE [--port P] (password on stdin)",
            runPublish);
