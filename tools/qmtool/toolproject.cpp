#include "toolproject.h"

#include <QFileInfo>
#include <QTextStream>

#include "builder/runsetup.h"
#include "consoleprogress.h"
#include "project/fileutils.h"
#include "project/headlessprojectwindow.h"

bool OpenToolProject(const QString& path, ToolProject& tool) {
    ConsoleMessageService messages;
    HeadlessProjectWindow window;
    ProjectLifecycle lifecycle(tool.project, tool.images, tool.state, window, messages);
    // An absolute path, so bare picture names are found beside the project from any working folder.
    lifecycle.OpenProjectFromCommandLine(QFileInfo(path).absoluteFilePath());
    // A failed open leaves the project untitled; a successful one names it.
    if (tool.state.IsUntitled) {
        QTextStream(stderr) << "qmtool: cannot read " << path << '\n';
        return false;
    }
    tool.preferences = ReadPreferences(GetIniFilePath());
    PrepareGalleryAction(tool.project, tool.state, tool.preferences);
    return true;
}

bool TakeToolProjectSnapshot(GalleryRun& run, ToolProject& tool) {
    const QString noImages = NoImagesText(run.Mode);
    if (tool.images.isEmpty() && !noImages.isEmpty()) {
        QTextStream(stderr) << "No Images: " << noImages << '\n';
        return false;
    }
    TakeProjectSnapshot(run, tool.project, tool.state, tool.images);
    return true;
}
