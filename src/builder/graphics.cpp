#include "graphics.h"

#include <QImageReader>

#include "builder/runsteps.h"
#include "project/fileutils.h"

namespace {

StageOutcome copyGraphic(const GalleryRun& run, RunContext& context, const GalleryGraphic& graphic) {
    const QString source = GraphicSourcePath(graphic.setting, run.ProjectFolder);
    const QString target = GraphicTargetName(graphic);
    // A project file names these files; only pictures may reach the gallery or the server.
    const bool isImage = QImageReader(source).canRead();
    if (run.Mode == GalleryMode::Publish) {
        if (isImage && context.uploadFile(source, run.RemoteImagesFolder + target, true))
            return StageOutcome::Continue;
        return FailUpload(context, "Unable to copy the File \"" + source + "\".", "FTP File Error");
    }
    if (isImage && CopyFileChecked(source, run.ImagesFolderPath + target, true))
        return StageOutcome::Continue;
    const QString file = graphic.imagePageLink ? "file" : "File";
    return FailWithMessage(context, "Unable to copy the " + file + " \"" + source + "\".", "File Error");
}

} // namespace

QList<GalleryGraphic> BackdropGraphics(const GalleryProject& project) {
    return {
        {project.ThumbnailPage.Table.Backdrop, "_backdrop_thumbtable"},
        {project.ThumbnailPage.Backdrop, "_backdrop_thumbpage"},
        {project.ImagePage.Backdrop, "_backdrop_imagepage"},
    };
}

QList<GalleryGraphic> PageLinkGraphics(const GalleryProject& project) {
    const PageLinkSet& thumbs = project.ThumbnailPage.Links;
    const PageLinkSet& images = project.ImagePage.Links;
    return {
        {thumbs.First.Graphic, "_thumblink_first"},
        {thumbs.First.DisabledGraphic, "_thumblink_first_first"},
        {thumbs.Previous.Graphic, "_thumblink_previous"},
        {thumbs.Previous.DisabledGraphic, "_thumblink_previous_first"},
        {thumbs.Next.Graphic, "_thumblink_next"},
        {thumbs.Next.DisabledGraphic, "_thumblink_next_last"},
        {thumbs.Last.Graphic, "_thumblink_last"},
        {thumbs.Last.DisabledGraphic, "_thumblink_last_last"},
        {images.First.Graphic, "_imagelink_first", true},
        {images.First.DisabledGraphic, "_imagelink_first_first", true},
        {images.Previous.Graphic, "_imagelink_previous", true},
        {images.Previous.DisabledGraphic, "_imagelink_previous_first", true},
        {images.Next.Graphic, "_imagelink_next", true},
        {images.Next.DisabledGraphic, "_imagelink_next_last", true},
        {images.Last.Graphic, "_imagelink_last", true},
        {images.Last.DisabledGraphic, "_imagelink_last_last", true},
        {images.Index.Graphic, "_imagelink_index", true},
    };
}

QString GraphicSourcePath(const QString& setting, const QString& projectFolder) {
    if (!GetFolderPart(setting).isEmpty())
        return setting;
    if (projectFolder.isEmpty() || projectFolder.endsWith('/'))
        return projectFolder + setting;
    return projectFolder + '/' + setting;
}

QString GraphicTargetName(const GalleryGraphic& graphic) {
    return graphic.stem + GetFileExtension(graphic.setting);
}

StageOutcome CopyBackdrops(GalleryRun& run, RunContext& context) {
    for (const GalleryGraphic& backdrop : BackdropGraphics(run.Project)) {
        if (backdrop.setting.isEmpty())
            continue;
        const QString source = GraphicSourcePath(backdrop.setting, run.ProjectFolder);
        ShowStageText(context, "Copying Backdrop Image File \"" + source + "\"...");
        if (context.checkForCancel())
            return StageOutcome::Cancel;
        if (const StageOutcome outcome = copyGraphic(run, context, backdrop);
            outcome != StageOutcome::Continue)
            return outcome;
    }
    return StageOutcome::Continue;
}

StageOutcome CopyPageLinkGraphics(GalleryRun& run, RunContext& context) {
    ShowStageText(context, "Copying Page Link Image Files...");
    if (context.checkForCancel())
        return StageOutcome::Cancel;
    for (const GalleryGraphic& graphic : PageLinkGraphics(run.Project)) {
        if (graphic.setting.isEmpty())
            continue;
        if (const StageOutcome outcome = copyGraphic(run, context, graphic);
            outcome != StageOutcome::Continue)
            return outcome;
    }
    return StageOutcome::Continue;
}
