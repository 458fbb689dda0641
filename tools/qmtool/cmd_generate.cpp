#include <QDir>
#include <QTextStream>

#include "builder/cancelcontroller.h"
#include "builder/generator.h"
#include "builder/runsetup.h"
#include "command.h"
#include "consoleprogress.h"
#include "toolproject.h"

namespace {

struct ToolOptions {
    QStringList positional;
    bool overwrite = false;
    bool quiet = false;
    int jobs = 0;
    bool ok = true;
};

ToolOptions parseOptions(const QStringList& arguments) {
    ToolOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == "--overwrite") {
            options.overwrite = true;
        } else if (argument == "--quiet") {
            options.quiet = true;
        } else if (argument == "--jobs" && i + 1 < arguments.size()) {
            options.jobs = arguments.at(++i).toInt(&options.ok);
            options.ok = options.ok && options.jobs >= 0;
        } else if (argument.startsWith("--")) {
            options.ok = false;
        } else {
            options.positional.append(argument);
        }
    }
    return options;
}

int runGallery(GalleryRun& run, ToolProject& tool, const ToolOptions& options) {
    if (!TakeToolProjectSnapshot(run, tool))
        return 1;
    ConsoleMessageService messages;
    ConsoleMainWindow mainWindow;
    CancelController cancel(messages);
    GeneratorServices services;
    services.createProgress = [&] {
        return std::make_unique<ConsoleProgressWindow>(messages, options.quiet);
    };
    services.messages = &messages;
    services.mainWindow = &mainWindow;
    services.cancel = &cancel;
    services.tempFolderLocation = tool.preferences.TempFolderLocation;
    services.jobs = options.jobs;
    const bool ok = GenerateGallery(run, services);
    QTextStream out(stdout);
    if (ok)
        out << "Gallery written: " << run.TargetFolder + run.IndexFileName << '\n';
    else
        out << "Gallery not completed"
            << (messages.shown.isEmpty() ? QString() : ": " + messages.shown.last()) << '\n';
    return ok ? 0 : 1;
}

int runGenerate(const QStringList& arguments) {
    const ToolOptions options = parseOptions(arguments);
    if (!options.ok || options.positional.size() != 2) {
        QTextStream(stderr)
            << "usage: qmtool generate PROJECT.qmp OUTDIR [--overwrite] [--jobs N] [--quiet]\n";
        return 2;
    }
    ToolProject tool;
    if (!OpenToolProject(options.positional.at(0), tool))
        return 1;
    // The create dialog's answers for a local gallery with every part written.
    CreateDialogAnswers answers;
    answers.Cancelled = false;
    answers.Mode = CreateGalleryOption::CreateGallery;
    answers.CreateFilePath = QDir(options.positional.at(1)).absoluteFilePath("index.htm");
    answers.Overwrite = options.overwrite;
    GalleryRun run = SetUpCreateRun(answers, tool.preferences);
    return runGallery(run, tool, options);
}

int runPreview(const QStringList& arguments) {
    const ToolOptions options = parseOptions(arguments);
    if (!options.ok || options.positional.size() != 1) {
        QTextStream(stderr) << "usage: qmtool preview PROJECT.qmp [--jobs N] [--quiet]\n";
        return 2;
    }
    ToolProject tool;
    if (!OpenToolProject(options.positional.at(0), tool))
        return 1;
    GalleryRun run = SetUpPreviewRun(tool.preferences);
    return runGallery(run, tool, options);
}

const QmCommand generate("generate", "PROJECT.qmp OUTDIR [--overwrite] [--jobs N] [--quiet]", runGenerate);
const QmCommand preview("preview", "PROJECT.qmp [--jobs N] [--quiet]", runPreview);

} // namespace
