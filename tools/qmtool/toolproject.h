#pragma once

#include <QString>

#include "builder/galleryrun.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/preferences.h"
#include "project/projectstate.h"

// The open project of a headless action: opened as the window opens a project from
// its command line, with the preferences of the application folder, and prepared
// as every action begins.
struct ToolProject {
    GalleryProject project;
    ProjectState state;
    ImageList images;
    Preferences preferences;
};

// Opens path (relative to the working folder) into tool; false after the reason was printed.
bool OpenToolProject(const QString& path, ToolProject& tool);

// The run set up for its mode takes the project's snapshot; false, after the "No
// Images" box was printed, when the mode needs images and the project has none.
bool TakeToolProjectSnapshot(GalleryRun& run, ToolProject& tool);
