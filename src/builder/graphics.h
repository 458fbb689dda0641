#pragma once

#include <QList>
#include <QString>

#include "builder/galleryrun.h"
#include "builder/runcontext.h"

// One picture the stage copies into the images folder under a fixed stem.
struct GalleryGraphic {
    QString setting;            // the path as typed
    QString stem;               // "_backdrop_thumbtable", "_imagelink_next", ...
    bool imagePageLink = false; // its failure message says "file", not "File"
};

// The three backdrops, in the order copied.
QList<GalleryGraphic> BackdropGraphics(const GalleryProject& project);
// The seventeen page-link graphics, in the order copied.
QList<GalleryGraphic> PageLinkGraphics(const GalleryProject& project);

// The source of a graphic: a bare file name is taken from the project folder.
QString GraphicSourcePath(const QString& setting, const QString& projectFolder);
// The stem followed by the setting's own extension.
QString GraphicTargetName(const GalleryGraphic& graphic);

StageOutcome CopyBackdrops(GalleryRun& run, RunContext& context);
StageOutcome CopyPageLinkGraphics(GalleryRun& run, RunContext& context);
