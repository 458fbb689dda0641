/*
 * Builds the HTML pages of a gallery run and puts them in place: the index page, the thumbnail
 * pages and the image wrapper pages. A page passes through the same steps in each stage: step
 * text, cancel check, name check, page text, local write and, in Publish, an upload that removes
 * the local copy. The helpers show their own message and return a StageOutcome; Continue lets the
 * stage go on, and the stages hand back anything else at once. Pages written before such an ending
 * stay where they are.
 */
#include "pagestages.h"

#include <QFile>

#include "builder/indexpage.h"
#include "builder/pagearithmetic.h"
#include "builder/pagelinks.h"
#include "builder/pathsafety.h"
#include "builder/thumbnailpage.h"
#include "builder/wrapperpage.h"
#include "platform/outputfile.h"

namespace {

// The number the run's error handler shows for a page file that cannot be written.
constexpr int PageFileErrorNumber = 75;

// Shows the message and gives Failure, so a caller can report and leave in a single return
// statement.
StageOutcome failRun(RunContext& context, const QString& description, qint64 number) {
    context.messages().show("An Error has occurred during Creation of this Gallery:\r\r" + description +
                                "\r\rError #" + QString::number(number),
                            "Failure", MessageIcon::Critical);
    return StageOutcome::Failure;
}

// Shared by the thumbnail and wrapper stages, whose page text comes back empty when a link needs a
// thumbnail page that cannot be worked out.
StageOutcome failThumbPageLookup(RunContext& context) {
    return failRun(context,
                   "The thumbnail page of an image cannot be found: the thumbnail table has no cells.",
                   ThumbPageOfImageErrorNumber);
}

// The run checks its names at the start; this keeps a page that would still lead
// out of the gallery folder (or the remote folder) from being written.
StageOutcome refuseFileName(RunContext& context, const QString& name) {
    context.messages().show(
        "The page file name \"" + name +
            "\" cannot be used: a gallery page must stay inside the gallery folder, so its "
            "name may not hold \"/\", \"\\\", a line break or a NUL character, nor be \".\" or \"..\".",
        "File Error", MessageIcon::Critical);
    return StageOutcome::Failure;
}

// The page goes out whole and replaces whatever had its name (a link included): a
// failed write leaves no half page behind.
bool writePage(const QString& path, const QString& text, QString& error) {
    // The text is encoded before the write so that the size compared below is in bytes; a
    // character outside ASCII takes more than one byte in UTF-8.
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure. The lambda refers to bytes, which must live until
    // WriteOutputFile returns.
    const auto write = [&bytes](QFile& file) { return file.write(bytes) == bytes.size(); };
    QString reason;
    if (WriteOutputFile(path, write, true, &reason))
        return true;
    error = "Unable to write \"" + path + "\": " + reason;
    return false;
}

// fileName is appended to TargetFolder as it stands, so the folder must end in a separator and the
// name must have passed IsSafeFileName before the call.
StageOutcome writeLocalPage(const GalleryRun& run, RunContext& context, const QString& fileName,
                            const QString& text) {
    QString error;
    if (!writePage(run.TargetFolder + fileName, text, error))
        return failRun(context, error, PageFileErrorNumber);
    return StageOutcome::Continue;
}

// Publish: the written page goes up and its local copy is removed. uploadFailure
// is the message of a failed upload.
StageOutcome uploadPage(const GalleryRun& run, RunContext& context, const QString& fileName,
                        const QString& remoteFileName, const QString& uploadFailure) {
    // In the other modes the local page is the finished result and must not be removed.
    if (run.Mode != GalleryMode::Publish)
        return StageOutcome::Continue;
    const QString localPath = run.TargetFolder + fileName;
    // The upload comes before the removal, so a failed or cancelled transfer leaves the local page
    // in place.
    if (!context.uploadFile(localPath, run.RemoteFolder + remoteFileName, true)) {
        // An aborted transfer after a confirmed cancel is the cancel, not a failure.
        if (context.cancelRequested())
            return StageOutcome::Cancel;
        context.messages().show(uploadFailure, "FTP File Error", MessageIcon::Critical);
        return StageOutcome::Failure;
    }
    // A local copy that cannot be removed ends the run as a failure, even though the page is
    // already on the server.
    if (!QFile::remove(localPath))
        return failRun(context, "Unable to delete \"" + localPath + "\".", PageFileErrorNumber);
    return StageOutcome::Continue;
}

void showStep(RunContext& context, const QString& text) {
    context.setStatusText(text);
    context.progress().SetText2(text);
}

} // namespace

StageOutcome WriteIndexPageStage(GalleryRun& run, RunContext& context) {
    // Success is an ending, not a step to the next stage: without HTML files the run has no pages
    // left to write.
    if (!run.CreateHTMLFiles)
        return StageOutcome::Success;

    showStep(context, "Creating Gallery Index File...");
    // The check comes before the name check and the write, so a cancel confirmed here leaves no
    // index page from this stage.
    if (context.checkForCancel())
        return StageOutcome::Cancel;
    if (!IsSafeFileName(run.IndexFileName))
        return refuseFileName(context, run.IndexFileName);
    // The index page can have a different name on the server, so that name needs its own check;
    // outside Publish it is not used by this stage.
    if (run.Mode == GalleryMode::Publish && !IsSafeFileName(run.RemoteIndexFileName))
        return refuseFileName(context, run.RemoteIndexFileName);

    const StageOutcome written = writeLocalPage(run, context, run.IndexFileName, IndexPageText(run));
    if (written != StageOutcome::Continue)
        return written;
    return uploadPage(run, context, run.IndexFileName, run.RemoteIndexFileName,
                      "Unable to create the Gallery Index File.");
}

StageOutcome WriteThumbnailPagesStage(GalleryRun& run, RunContext& context) {
    if (!run.CreateHTMLFiles)
        return StageOutcome::Success;

    for (int page = 1; page <= run.ThumbPageCount; ++page) {
        // The links depend on the current page, so they are rebuilt on the run for each page,
        // before ThumbnailPageText is given that run.
        run.DirectThumbPageLinks = BuildDirectThumbPageLinks(run, page);
        const QString fileName = ThumbPageFileName(run.Project, page);
        showStep(context, "Creating Thumbnail Page File \"" + fileName + "\"...");
        if (context.checkForCancel())
            return StageOutcome::Cancel;
        if (!IsSafeFileName(fileName))
            return refuseFileName(context, fileName);

        const std::optional<QString> text = ThumbnailPageText(run, page);
        if (!text)
            return failThumbPageLookup(context);
        const StageOutcome written = writeLocalPage(run, context, fileName, *text);
        if (written != StageOutcome::Continue)
            return written;
        ProgressSink& progress = context.progress();
        // Progress counts images, not pages: a page showing 12 images moves it by 12. It moves
        // after the local write and before the upload, so a failed upload has already been
        // counted.
        progress.SetProgress(progress.GetProgress() + ThumbnailPageImages(run, page).Count);
        const StageOutcome uploaded =
            uploadPage(run, context, fileName, fileName,
                       "Unable to create the File \"" + run.RemoteFolder + fileName + "\".");
        if (uploaded != StageOutcome::Continue)
            return uploaded;
    }
    return StageOutcome::Continue;
}

StageOutcome WriteImageWrapperPagesStage(GalleryRun& run, RunContext& context) {
    if (!run.CreateHTMLFiles)
        return StageOutcome::Success;
    // Only the value 1 asks for wrapper pages. Otherwise this stage has nothing to do, but the run
    // goes on, hence Continue and not Success.
    if (run.Project.ImagePage.Use != 1)
        return StageOutcome::Continue;

    // IsRunImage is tested before the row is read, which keeps image - 1 inside Images. The loop
    // ends at the first image that fails the test: with ImageCount 5 and no ImageInfo for image 4,
    // pages are written for images 1 to 3.
    for (int image = 1; image <= run.ImageCount && IsRunImage(run, image); ++image) {
        const QString& name = run.Images[image - 1].Name;
        showStep(context, "Creating Image Wrapper File for \"" + name + "\"...");
        if (context.checkForCancel())
            return StageOutcome::Cancel;
        const QString fileName = WrapperPageFileName(run, image);
        if (!IsSafeFileName(fileName))
            return refuseFileName(context, fileName);

        // The wrapper text fails in the same way as a thumbnail page, when its link back to the
        // thumbnail page has no target.
        const std::optional<QString> text = WrapperPageText(run, image);
        if (!text)
            return failThumbPageLookup(context);
        const StageOutcome written = writeLocalPage(run, context, fileName, *text);
        if (written != StageOutcome::Continue)
            return written;
        const StageOutcome uploaded =
            uploadPage(run, context, fileName, fileName,
                       "Unable to create the File \"" + run.RemoteFolder + fileName + "\".");
        if (uploaded != StageOutcome::Continue)
            return uploaded;
        // One step per image, taken here only after the upload has succeeded, unlike in the
        // thumbnail stage.
        ProgressSink& progress = context.progress();
        progress.SetProgress(progress.GetProgress() + 1);
    }
    return StageOutcome::Continue;
}
