/*
 * Builds galleries from a project file without a window, either into a folder given on the command
 * line or as a preview in the temporary gallery folder. Both commands parse their options, load
 * the project into a GalleryRun, then add target, index file and mode before runGallery connects
 * the console services and starts the generator. The exit code is 2 for a bad command line, 1 when
 * the project cannot be read or the gallery is not completed, and 0 on success.
 */
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "builder/cancelcontroller.h"
#include "builder/generator.h"
#include "consoleprogress.h"
#include "command.h"
#include "project/emptysettings.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/preferences.h"
#include "project/projectreader.h"
#include "project/projectstate.h"
#include "project/tempfolder.h"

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
            // toInt gives 0 for text that is no number, so its flag tells "--jobs x" from a valid
            // "--jobs 0"; -2 is a number but fails the range test.
            options.ok = options.ok && options.jobs >= 0;
        } else if (argument.startsWith("--")) {
            // Reached by unknown options and also by --jobs as the last argument, which has no
            // value to take.
            options.ok = false;
        } else {
            options.positional.append(argument);
        }
    }
    return options;
}

// Reads the project as the window would before an action; false after printing why.
bool loadProject(const QString& path, GalleryRun& run) {
    GalleryProject project;
    ProjectState state;
    ImageList images;
    const ReadProjectResult result =
        ReadProjectFile(QFileInfo(path).absoluteFilePath(), project, state, images);
    if (!result.Ok) {
        QTextStream(stderr) << "qmtool: cannot read " << path << ": " << result.Message.Text << '\n';
        return false;
    }
    FillEmptySettingsWithDefaults(project, state);
    run.Project = project;
    run.Images = images.entries();
    run.ProjectFolder = state.CurrentProjectFolder;
    return true;
}

int runGallery(GalleryRun& run, const ToolOptions& options, const QString& tempFolderLocation) {
    // The services hold pointers and references to these locals, so they must live until
    // GenerateGallery returns.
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
    services.tempFolderLocation = tempFolderLocation;
    services.jobs = options.jobs;
    const bool ok = GenerateGallery(run, services);
    // A failed run ends with the last message shown as its reason, if there was one.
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
    GalleryRun run;
    if (!loadProject(options.positional.at(0), run))
        return 1;
    // The file name is appended directly to the target, so it must end in a slash: "out" in
    // /home/me becomes /home/me/out/, while the root already ends in one.
    QString target = QDir(options.positional.at(1)).absolutePath();
    if (!target.endsWith(u'/'))
        target += u'/';
    run.TargetFolder = target;
    run.IndexFileName = "index.htm";
    run.Mode = GalleryMode::Create;
    run.Overwrite = options.overwrite;
    const Preferences preferences = ReadPreferences(GetIniFilePath());
    return runGallery(run, options, preferences.TempFolderLocation);
}

int runPreview(const QStringList& arguments) {
    const ToolOptions options = parseOptions(arguments);
    if (!options.ok || options.positional.size() != 1) {
        QTextStream(stderr) << "usage: qmtool preview PROJECT.qmp [--jobs N] [--quiet]\n";
        return 2;
    }
    GalleryRun run;
    if (!loadProject(options.positional.at(0), run))
        return 1;
    Preferences preferences = ReadPreferences(GetIniFilePath());
    // Filled in before its three uses below, so the temporary folder, the target and the
    // generator's services agree on one location.
    if (preferences.TempFolderLocation.isEmpty())
        preferences.TempFolderLocation = GetAppPath();
    CreateTempFolder(preferences.TempFolderLocation);
    run.TargetFolder = TempGalleryFolder(preferences.TempFolderLocation);
    run.IndexFileName = "index.htm";
    run.Mode = GalleryMode::Preview;
    // Fixed here, so --overwrite, which the shared parser accepts too, makes no difference to a
    // preview.
    run.Overwrite = true;
    return runGallery(run, options, preferences.TempFolderLocation);
}

const QmCommand generate("generate", "PROJECT.qmp OUTDIR [--overwrite] [--jobs N] [--quiet]", runGenerate);
const QmCommand preview("preview", "PROJECT.qmp [--jobs N] [--quiet]", runPreview);

} // namespace
