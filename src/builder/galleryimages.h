#pragma once

#include <QList>
#include <QString>

#include <memory>

#include "builder/galleryrun.h"
#include "builder/runcontext.h"

class MediaPipeline;
struct MediaJob;
class PublishSession;

// The media stage of a run: the images and thumbnails folders, the gallery images
// and the thumbnails. Decoding and encoding run on workers; files, texts, progress,
// messages and uploads follow gallery order on the calling thread.
class GalleryMediaStage {
public:
    // tempGalleryFolder: where Publish keeps re-encoded gallery images for upload.
    GalleryMediaStage(GalleryRun& run, RunContext& context, PublishSession* publish,
                      QString tempGalleryFolder, int workers, quint64 noiseSeed);
    ~GalleryMediaStage();

    StageOutcome CreateFolders();
    StageOutcome WriteGalleryImages();
    StageOutcome WriteThumbnails();

private:
    // What the Overwrite rule keeps of an image, as asked when its job was planned.
    struct Kept {
        bool image = false;
        bool thumbnail = false;
    };

    MediaPipeline& pipeline();
    MediaJob planJob(int index);
    const Kept& kept(int index);
    QString localImage(int index) const;
    QString localThumbnail(int index) const;
    QString remoteImage(int index) const;
    QString remoteThumbnail(int index) const;
    QString imageTarget(int index) const; // the local image, or the temporary copy in Publish
    void advanceProgress();

    GalleryRun& m_run;
    RunContext& m_context;
    PublishSession* m_publish;
    QString m_tempGalleryFolder;
    int m_workers;
    quint64 m_noiseSeed;
    QList<Kept> m_kept;
    std::unique_ptr<MediaPipeline> m_pipeline;
};
