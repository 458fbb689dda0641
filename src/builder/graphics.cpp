/*
 * Puts the backdrop and page-link pictures a project names into the gallery's images folder, or
 * uploads them when the run publishes. BackdropGraphics and PageLinkGraphics turn the project into
 * lists of setting and stem. CopyBackdrops and CopyPageLinkGraphics walk these lists, skip empty
 * settings and hand the rest to copyGraphic, which settles the source and target names, decodes
 * the file and only then copies or uploads it. The first outcome other than Continue ends the walk
 * and goes back to the caller; pictures already copied stay where they are.
 */
#include "graphics.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include "builder/runsteps.h"
#include "platform/inputfile.h"
#include "project/fileutils.h"

namespace {

// No page needs a bigger picture behind it or in a link bar.
constexpr qint64 MaxGraphicFileBytes = qint64(64) << 20;

// The formats pages show. The text formats a reader also knows (XBM, XPM, the PBM
// family) are left out: browsers do not show them, and an ordinary text file can pass
// for one (a C header that starts with "#define name_width").
bool isPageFormat(const QByteArray& format) {
    static const QList<QByteArray> formats = {"jpeg", "png",  "gif", "bmp", "ico",
                                              "webp", "tiff", "svg", "svgz"};
    return formats.contains(format);
}

// Why the open file is no picture the gallery can use; "" when it is one. The whole
// picture is decoded, as a header alone proves nothing about the rest of the file.
QString pictureProblem(QFile& file) {
    QImageReader reader(&file);
    // The format is checked first, so a file of another format is turned away before its pixels
    // are decoded. A file the reader does not recognise gives an empty format, which is not in the
    // list either.
    if (!isPageFormat(reader.format()) || reader.read().isNull())
        return "The file is not a picture this program can read (JPEG, PNG, GIF, BMP, ICO, WebP, TIFF or "
               "SVG).";
    return {};
}

QString withReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + "\r\r" + reason;
}

StageOutcome copyGraphic(const GalleryRun& run, RunContext& context, const GalleryGraphic& graphic) {
    const QString source = GraphicSourcePath(graphic.setting, run.ProjectFolder);
    const QString target = GraphicTargetName(graphic);
    // A project file names these files; only pictures may reach the gallery or the server.
    QFile file;
    const InputFileError opened = OpenInputFile(source, file, MaxGraphicFileBytes);
    // pictureProblem needs an open file, so it runs only after a successful open; otherwise the
    // text of the open error becomes the problem. From here on an empty problem means the picture
    // may be used.
    const QString problem =
        opened == InputFileError::None ? pictureProblem(file) : InputFileErrorText(opened);
    if (run.Mode == GalleryMode::Publish) {
        const QString failed = "Unable to copy the File \"" + source + "\".";
        if (!problem.isEmpty())
            return FailWithMessage(context, withReason(failed, problem), "FTP File Error");
        // Folder and name are joined as they are, so RemoteImagesFolder has to end with its own
        // separator; the same holds for ImagesFolderPath below.
        if (context.uploadFile(source, run.RemoteImagesFolder + target, true))
            return StageOutcome::Continue;
        return FailUpload(context, failed, "FTP File Error");
    }
    // The test of problem comes first, so a rejected file is never copied. If the copy itself
    // fails, problem is still empty and the message below goes out without a reason.
    if (problem.isEmpty() && CopyFileChecked(file, run.ImagesFolderPath + target, true))
        return StageOutcome::Continue;
    const QString word = graphic.imagePageLink ? "file" : "File";
    return FailWithMessage(
        context, withReason("Unable to copy the " + word + " \"" + source + "\".", problem), "File Error");
}

} // namespace

QList<GalleryGraphic> BackdropGraphics(const GalleryProject& project) {
    return {
        {project.ThumbnailPage.Table.Backdrop, "_backdrop_thumbtable"},
        {project.ThumbnailPage.Backdrop, "_backdrop_thumbpage"},
        {project.ImagePage.Backdrop, "_backdrop_imagepage"},
    };
}

// Disabled graphics of First and Previous end in a further "_first", those of Next and Last in
// "_last". Each stem differs from the others, so two settings with the same extension cannot
// overwrite each other in the images folder.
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
    // An empty project folder must not gain a slash, or a bare name would become a path at the
    // root. "back.gif" in "D:/gallery" and in "D:/gallery/" both give "D:/gallery/back.gif".
    if (projectFolder.isEmpty() || projectFolder.endsWith('/'))
        return projectFolder + setting;
    return projectFolder + '/' + setting;
}

QString GraphicTargetName(const GalleryGraphic& graphic) {
    // No dot is added here, so the extension must bring its own: "back.gif" with the stem
    // "_backdrop_thumbpage" becomes "_backdrop_thumbpage.gif".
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
    // Asked once for the whole set, while CopyBackdrops asks before each file; this loop does not
    // ask again between graphics.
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
