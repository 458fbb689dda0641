/*
 * Makes the folders of a gallery run and fills them with gallery images and thumbnails. The two
 * write loops share one MediaPipeline, built on first use: planJob notes in m_kept what stays and
 * describes the rest as a MediaJob, and the loop takes the result, moves the scratch file to its
 * target and uploads it in Publish. CreateFolders comes first, because scratch files are written
 * beside their targets. The steps hand back a StageOutcome, and Continue is the one value that
 * lets the run go on.
 */
#include "galleryimages.h"

#include <QFile>
#include <QImage>

#include "builder/filehelpers.h"
#include "builder/mediapipeline.h"
#include "builder/publishsession.h"
#include "builder/runsteps.h"
#include "imaging/jpegfile.h"
#include "platform/inputfile.h"
#include "platform/outputfile.h"
#include "project/fileutils.h"

namespace {

LOGFONT watermarkFont(const WatermarkSettings& watermark) {
    // The pixel density of a one-pixel buffer, as the font height is measured against it.
    const int pixelsPerInch = QImage(1, 1, QImage::Format_RGB888).logicalDpiY();
    return MakeWatermarkFont(watermark.FontName, watermark.FontSize, watermark.FontWeight,
                             watermark.FontItalic, watermark.FontUnderline, watermark.FontStrikeOut,
                             pixelsPerInch);
}

// A failed resample goes out under the out-of-memory error number, with the requested size in the
// text so the user can see which setting was too large.
StageOutcome resampleFailure(RunContext& context, const QString& source, int width, int height) {
    return FailRun(context,
                   "The image \"" + source + "\" cannot be resampled to " + QString::number(width) + " x " +
                       QString::number(height) + " pixels.",
                   OutOfMemoryErrorNumber);
}

// A stage's message with the reason below it, when there is one.
QString withReason(const QString& text, const QString& reason) {
    return reason.isEmpty() ? text : text + "\r\r" + reason;
}

// Why a source cannot be taken as it is, or nothing; opening never waits on a FIFO.
QString sourceProblem(const QString& source) {
    // The file is opened just to learn the error; QFile closes it again when it goes out of scope.
    // An empty text means that the source could be opened.
    QFile file;
    return InputFileErrorText(OpenInputFile(source, file));
}

// The failures that the media work raises as errors: the run's error handler reports them.
std::optional<StageOutcome> raisedFailure(RunContext& context, MediaFailure failure, const QString& reason) {
    // Decode and Resample fall through to nullopt along with success, since the callers word those
    // with their own message or size. A caller that gets nullopt therefore still has to check for
    // both.
    switch (failure) {
    case MediaFailure::NoMemory:
        return FailRun(context, reason, OutOfMemoryErrorNumber);
    case MediaFailure::Overflow:
        return FailRun(context, reason, OverflowErrorNumber);
    case MediaFailure::Encode:
        return FailRun(context, reason, JpegSaveErrorNumber);
    case MediaFailure::Cancelled:
        return StageOutcome::Cancel;
    default:
        return std::nullopt;
    }
}

} // namespace

GalleryMediaStage::GalleryMediaStage(GalleryRun& run, RunContext& context, PublishSession* publish,
                                     QString tempGalleryFolder, int workers, quint64 noiseSeed)
    : m_run(run), m_context(context), m_publish(publish), m_tempGalleryFolder(std::move(tempGalleryFolder)),
      m_workers(workers), m_noiseSeed(noiseSeed) {}

// Defined here because the header only forward-declares MediaPipeline, and unique_ptr needs the
// complete type to delete it.
GalleryMediaStage::~GalleryMediaStage() = default;

// Plain joining works because the folder text already ends with a slash: "/out/images/" and
// "a.jpg" give "/out/images/a.jpg".
QString GalleryMediaStage::localImage(int index) const {
    return m_run.ImagesFolderPath + m_run.ImageInfos.at(index).FileName;
}

// The prefix goes between folder and file name: with "t_" the thumbnail of "a.jpg" is
// "/out/thumbs/t_a.jpg".
QString GalleryMediaStage::localThumbnail(int index) const {
    return m_run.ThumbsFolderPath + m_run.Project.ThumbImageFilePrefix + m_run.ImageInfos.at(index).FileName;
}

// Meaningful in Publish only; in the other modes the remote folder texts are empty and the result
// is a bare file name.
QString GalleryMediaStage::remoteImage(int index) const {
    return m_run.RemoteImagesFolder + m_run.ImageInfos.at(index).FileName;
}

QString GalleryMediaStage::remoteThumbnail(int index) const {
    return m_run.RemoteThumbsFolder + m_run.Project.ThumbImageFilePrefix +
           m_run.ImageInfos.at(index).FileName;
}

QString GalleryMediaStage::imageTarget(int index) const {
    if (m_run.Mode == GalleryMode::Publish)
        return m_tempGalleryFolder + m_run.ImageInfos.at(index).FileName;
    return localImage(index);
}

void GalleryMediaStage::advanceProgress() {
    m_context.progress().SetProgress(m_context.progress().GetProgress() + 1);
}

// Turns one gallery index into the work order for the pipeline and records in m_kept what the
// Overwrite rule spares. Both scratch paths are filled in even when a half is switched off, so a
// loop can later switch that half on and run the job again.
MediaJob GalleryMediaStage::planJob(int index) {
    const bool publish = m_run.Mode == GalleryMode::Publish;
    const ImageInfo& info = m_run.ImageInfos.at(index);
    // A file the Overwrite rule keeps is not made. Locally the loops ask again when they reach
    // it; the server is asked once, here, before anything is decoded for it.
    Kept& kept = m_kept[index];
    // With Overwrite set, both flags keep their default false and no existence check is made.
    if (!m_run.Overwrite) {
        if (publish && m_publish) {
            // The Create flags stand first so that the server is not asked about a kind of file
            // this run does not make.
            kept.image = m_run.CreateImages && m_publish->FileExists(remoteImage(index));
            kept.thumbnail = m_run.CreateThumbnails && m_publish->FileExists(remoteThumbnail(index));
        } else if (!publish) {
            kept.image = m_run.CreateImages && FileExists(localImage(index));
            kept.thumbnail = m_run.CreateThumbnails && FileExists(localThumbnail(index));
        }
    }
    MediaJob job;
    job.source = info.SourcePath;
    job.display = {info.DisplayWidth, info.DisplayHeight};
    job.thumb = {info.ThumbWidth, info.ThumbHeight};
    // The seed depends on the index and not on which worker takes the job, so the noise does not
    // change with the number of workers. Index 0 gets m_noiseSeed itself; quint64 arithmetic
    // wraps, so a large index is well defined.
    job.noiseSeed = m_noiseSeed + quint64(index) * 0x9E3779B97F4A7C15ULL;
    // Stays false when the image settings need no decoding, because WriteGalleryImages then copies
    // or uploads the source file as it is.
    job.gallery = m_run.CreateImages && GalleryImageNeedsDecode(m_run.Project.ImageModify) && !kept.image;
    // Beside its target, so moving it into place is one rename on one file system.
    job.galleryScratch = OutputScratchPath(imageTarget(index));
    job.thumbnail = m_run.CreateThumbnails && !kept.thumbnail;
    // Thumbnails are staged in the local thumbnails folder in Publish too, unlike gallery images,
    // which go to the temporary folder there.
    job.thumbScratch = OutputScratchPath(localThumbnail(index));
    return job;
}

// Built on first use, so a run that neither decodes nor asks for a plan starts no workers.
// ImageCount and ImageInfos must be final by then, as the plans are made from them.
MediaPipeline& GalleryMediaStage::pipeline() {
    if (m_pipeline)
        return *m_pipeline;
    // Sized before the pipeline exists, because planJob writes m_kept[index] as soon as it is
    // called.
    m_kept = QList<Kept>(m_run.ImageCount);
    MediaSettings settings{m_run.Project.ImageModify, m_run.Project.ThumbModify,
                           watermarkFont(m_run.Project.ImageModify.Watermark),
                           watermarkFont(m_run.Project.ThumbModify.Watermark)};
    MediaPipeline::Options options;
    // The budget is taken for the folder that receives the gallery scratch files: the temporary
    // folder in Publish, otherwise the target folder.
    options.scratchBytes = MediaPipeline::DefaultScratchBytes(
        m_run.Mode == GalleryMode::Publish ? m_tempGalleryFolder : m_run.TargetFolder);
    // Each plan asks the server twice: only a few ahead of what the workers take.
    if (m_run.Mode == GalleryMode::Publish && !m_run.Overwrite)
        options.planAhead = 2 * m_workers;
    options.cancelRequested = [this] { return m_context.cancelRequested(); };
    // The callbacks capture this. That holds because m_pipeline is the last member declared and so
    // is destroyed first, while m_kept and the references still exist.
    m_pipeline = std::make_unique<MediaPipeline>(
        m_workers, std::move(settings), m_run.ImageCount, [this](int index) { return planJob(index); },
        std::move(options));
    return *m_pipeline;
}

// The job is requested for its side effect: once it has been planned, m_kept holds the answer for
// the index. Reading m_kept directly could return the default false for an image that was not
// planned yet.
const GalleryMediaStage::Kept& GalleryMediaStage::kept(int index) {
    pipeline().job(index);
    return m_kept.at(index);
}

// Makes both local folders whichever kinds of file the run creates, clears old scratch files and,
// in Publish, makes the remote folders. The clearing has to come before the pipeline starts, or it
// could remove scratch files of this run.
StageOutcome GalleryMediaStage::CreateFolders() {
    ShowStageText(m_context, "Creating Directories...");
    if (m_context.checkForCancel())
        return StageOutcome::Cancel;
    if (!CreatePath(m_run.ImagesFolderPath))
        return FailWithMessage(m_context, "Unable to create Images Subfolder.", "Directory Error");
    if (!CreatePath(m_run.ThumbsFolderPath))
        return FailWithMessage(m_context, "Unable to create Thumbnails Subfolder.", "Directory Error");
    // What an interrupted run left in the folders this one writes goes now, before a
    // folder upload could publish it.
    QStringList written{m_run.TargetFolder, m_run.ImagesFolderPath, m_run.ThumbsFolderPath};
    if (m_run.Mode == GalleryMode::Publish)
        written.append(m_tempGalleryFolder);
    for (const QString& folder : written)
        RemoveScratchLeftovers(folder);
    if (m_run.Mode == GalleryMode::Publish) {
        // A confirmed cancel ends the server's waits, so a remote folder that then
        // fails is the cancel's doing.
        const auto remoteFailure = [this](const QString& message) {
            return m_context.cancelRequested() ? StageOutcome::Cancel
                                               : FailWithMessage(m_context, message, "FTP Directory Error");
        };
        if (!m_publish || !m_publish->CreateRemotePath(m_run.RemoteImagesFolder))
            return remoteFailure("Unable to create Images Subfolder.");
        if (!m_publish->CreateRemotePath(m_run.RemoteThumbsFolder))
            return remoteFailure("Unable to create Thumbnails Subfolder.");
    }
    return StageOutcome::Continue;
}

// Takes the images in gallery order and either keeps, re-encodes or copies each one, recording its
// FileSizeText on the way. The decode choice depends on the project settings, so it is the same
// for the whole run.
StageOutcome GalleryMediaStage::WriteGalleryImages() {
    const bool publish = m_run.Mode == GalleryMode::Publish;
    const bool decode = GalleryImageNeedsDecode(m_run.Project.ImageModify);
    // The temporary folder is needed only for re-encoded images; without decoding, Publish uploads
    // straight from the source.
    if (publish && decode && !CreatePath(m_tempGalleryFolder))
        return FailWithMessage(m_context, "Unable to create Images Subfolder.", "Directory Error");
    for (int i = 0; i < m_run.ImageCount; ++i) {
        ImageInfo& info = m_run.ImageInfos[i];
        const QString& source = info.SourcePath;
        const QString copyFailed = "Unable to copy the File \"" + source + "\".";
        ShowStageText(m_context, "Copying File \"" + m_run.Images.at(i).Name + "\"...");
        if (m_context.checkForCancel())
            return StageOutcome::Cancel;

        // The disk is checked now and not through kept(), so a file that appeared or vanished
        // since planning is treated as it is at this moment.
        if (!m_run.Overwrite && !publish && FileExists(localImage(i))) {
            if (const auto size = FormatFileSize(localImage(i), false))
                info.FileSizeText = *size;
            // Kept images count as a step too, as the maximum set at the start includes them.
            advanceProgress();
            continue;
        }
        // Publishing without overwrite: what lies on the server decides what is kept.
        const QString remote = remoteImage(i);
        // The order of the tests matters: kept() builds the pipeline and may question the server,
        // so it is reached only in Publish without Overwrite.
        if (!m_run.Overwrite && publish && kept(i).image) {
            info.FileSizeText = m_publish->GetFileSizeText(remote);
            advanceProgress();
            continue;
        }

        if (decode) {
            const MediaJob& planned = pipeline().job(i);
            const MediaResult* result = &pipeline().result(i);
            // Reached when the plan found a local file to keep but the file is gone now. The job
            // is run again with the thumbnail half off, so that only the missing gallery image is
            // made.
            if (!planned.gallery) {
                MediaJob again = planned;
                again.gallery = true;
                again.thumbnail = false;
                result = &pipeline().redo(i, again);
            }
            if (result->gallery == MediaFailure::Resample)
                return resampleFailure(m_context, source, info.DisplayWidth, info.DisplayHeight);
            if (const auto raised = raisedFailure(m_context, result->gallery, result->galleryReason))
                return *raised;
            // A read or decode that fails after a confirmed cancel is put down to the cancel, so
            // the user sees no file error for it.
            if (result->gallery == MediaFailure::Decode) {
                if (m_context.cancelRequested())
                    return StageOutcome::Cancel;
                return FailWithMessage(m_context, withReason(copyFailed, result->galleryReason),
                                       "File Error");
            }
            const QString target = imageTarget(i);
            // The worker's output becomes visible under its real name only here, so an image that
            // failed above leaves no half-written target.
            if (!CommitOutputFile(pipeline().job(i).galleryScratch, target)) {
                if (m_context.cancelRequested())
                    return StageOutcome::Cancel;
                if (publish)
                    return FailWithMessage(m_context,
                                           "Unable to create temporary Copy of the File \"" + source + "\".",
                                           "File Error");
                return FailWithMessage(m_context, copyFailed, "File Error");
            }
            // The new file takes over the time of its source, and does so before the upload reads
            // it.
            CopyFileTime(source, target);
            // Measured on the re-encoded file, whose size differs from that of the source.
            if (const auto size = FormatFileSize(target, false))
                info.FileSizeText = *size;
            // Overwriting is passed as true even without the Overwrite option, because images to
            // be kept have already been skipped above.
            if (publish && !m_context.uploadFile(target, remote, true))
                return FailUpload(m_context, copyFailed, "FTP File Error");
        } else {
            // The file goes out unchanged here, so the size of the source is also the size of the
            // copy.
            if (const auto size = FormatFileSize(source, false))
                info.FileSizeText = *size;
            if (publish) {
                // The upload reads the source itself; a FIFO there would hold the connection.
                if (const QString problem = sourceProblem(source); !problem.isEmpty())
                    return FailWithMessage(m_context, withReason(copyFailed, problem), "File Error");
                if (!m_context.uploadFile(source, remote, true))
                    return FailUpload(m_context, copyFailed, "FTP File Error");
            } else if (!CopyFileChecked(source, localImage(i), true)) {
                if (m_context.cancelRequested())
                    return StageOutcome::Cancel;
                // The source is opened once more to find a reason for the failed copy. If it opens
                // well, the message stands without one.
                return FailWithMessage(m_context, withReason(copyFailed, sourceProblem(source)),
                                       "File Error");
            }
        }
        advanceProgress();
    }
    return StageOutcome::Continue;
}

// Works like WriteGalleryImages and uses the same pipeline, so an image whose job covered both
// halves is not decoded again here. When the gallery images were not written, this loop is the
// first to build the pipeline.
StageOutcome GalleryMediaStage::WriteThumbnails() {
    const bool publish = m_run.Mode == GalleryMode::Publish;
    for (int i = 0; i < m_run.ImageCount; ++i) {
        const QString& source = m_run.ImageInfos.at(i).SourcePath;
        const QString failed = "Unable to create Thumbnail for \"" + source + "\".";
        ShowStageText(m_context, "Creating Thumbnail for File \"" + m_run.Images.at(i).Name + "\"...");
        if (m_context.checkForCancel())
            return StageOutcome::Cancel;
        const QString thumbnail = localThumbnail(i);
        const QString remote = remoteThumbnail(i);
        // Publish relies on the answer the server gave at planning; a local run looks at the disk
        // again.
        if (!m_run.Overwrite && (publish ? kept(i).thumbnail : FileExists(thumbnail))) {
            advanceProgress();
            continue;
        }

        const MediaJob& planned = pipeline().job(i);
        const MediaResult* result = &pipeline().result(i);
        // As with the gallery images, the planned thumbnail was to be kept but is no longer there.
        // The gallery half is switched off so that the finished image is left alone.
        if (!planned.thumbnail) {
            MediaJob again = planned;
            again.thumbnail = true;
            again.gallery = false;
            result = &pipeline().redo(i, again);
        }
        if (const auto raised = raisedFailure(m_context, result->thumbnail, result->thumbnailReason))
            return *raised;
        if (result->thumbnail == MediaFailure::Decode)
            return FailWithMessage(
                m_context,
                withReason("Unable to load JPG Image \"" + source + "\".", result->thumbnailReason),
                "File Error");
        if (result->thumbnail == MediaFailure::Resample)
            return resampleFailure(m_context, source, m_run.ImageInfos.at(i).ThumbWidth,
                                   m_run.ImageInfos.at(i).ThumbHeight);
        // Publish commits the thumbnail locally as well, since the upload reads it from there.
        if (!CommitOutputFile(pipeline().job(i).thumbScratch, thumbnail))
            return FailWithMessage(m_context, failed, "File Error");
        if (publish) {
            if (!m_context.uploadFile(thumbnail, remote, true))
                return FailUpload(m_context, failed, "FTP File Error");
            // In Publish the local thumbnail is only a staging copy and goes once the server has
            // it; after a failed upload the return above leaves it in place.
            QFile::remove(thumbnail);
        }
        advanceProgress();
    }
    return StageOutcome::Continue;
}
