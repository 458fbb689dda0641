#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

#include "builder/imageinformation.h"
#include "imaging/logfont.h"
#include "project/galleryproject.h"

// What one source gives the gallery: a re-encoded gallery image and a thumbnail,
// both from the one decode. Each is written to its scratch file beside its target;
// the run moves it into place in gallery order.
struct MediaJob {
    QString source;
    bool gallery = false; // re-encode the gallery image (resized, filtered or watermarked)
    PixelSize display;
    QString galleryScratch;
    bool thumbnail = false;
    PixelSize thumb;
    QString thumbScratch;
    quint64 noiseSeed = 0;
};

enum class MediaFailure { None, Decode, Resample, Encode };

struct MediaResult {
    MediaFailure gallery = MediaFailure::None;
    MediaFailure thumbnail = MediaFailure::None;
    bool galleryWritten = false;
    bool thumbnailWritten = false;
};

// The settings every job reads; fixed for a run.
struct MediaSettings {
    ModifySettings image;
    ModifySettings thumb;
    LOGFONT imageFont;
    LOGFONT thumbFont;
};

// True when the gallery image must be decoded (resized, filtered or watermarked);
// otherwise it is the source byte for byte.
bool GalleryImageNeedsDecode(const ModifySettings& image);

// The pixel work of one job; touches nothing but its own buffers and scratch files.
MediaResult ProcessMedia(const MediaJob& job, const MediaSettings& settings);

// Runs the jobs on worker threads, a bounded number ahead of the one the run waits
// for, so memory holds a few full-size buffers per worker whatever the image count.
// With one worker every job runs on the calling thread when it is asked for.
class MediaPipeline {
public:
    MediaPipeline(int workers, MediaSettings settings, QList<MediaJob> jobs);
    ~MediaPipeline();
    MediaPipeline(const MediaPipeline&) = delete;
    MediaPipeline& operator=(const MediaPipeline&) = delete;

    const MediaJob& job(int index) const { return m_jobs.at(index); }
    // The result of job index (0-based); waits in an event loop while a worker has it.
    const MediaResult& result(int index);
    // Runs one more piece of work now on this thread (a file that vanished after the
    // plan was made); the result replaces the planned one.
    const MediaResult& redo(int index, const MediaJob& job);

private:
    void launchUpTo(int index);

    int m_workers;
    MediaSettings m_settings;
    QList<MediaJob> m_jobs;
    QList<std::optional<MediaResult>> m_results;
    QList<QFuture<MediaResult>> m_futures;
    int m_launched = 0;
    std::unique_ptr<QThreadPool> m_pool;
};
