#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <stop_token>

#include "builder/imageinformation.h"
#include "imaging/logfont.h"
#include "imaging/memorybudget.h"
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

enum class MediaFailure {
    None,
    Decode,    // the source cannot be read or decoded; the reason says why
    NoMemory,  // the work does not fit the memory it may use
    Overflow,  // a filter or watermark amount outside what it can take
    Resample,  // the resampled buffer cannot be made (a size below 1 x 1)
    Encode,    // the JPEG encoder failed; the reason is its error's description
    Cancelled, // a confirmed cancel stopped the work
};

struct MediaResult {
    MediaFailure gallery = MediaFailure::None;
    MediaFailure thumbnail = MediaFailure::None;
    bool galleryWritten = false;
    bool thumbnailWritten = false;
    // The words of a failure for the run's message.
    QString galleryReason;
    QString thumbnailReason;
};

// The settings every job reads; fixed for a run.
struct MediaSettings {
    ModifySettings image;
    ModifySettings thumb;
    LOGFONT imageFont;
    LOGFONT thumbFont;
};

// What the work of a job may use: the run's shared memory (none: only the decoder's own
// limits) and the run's request to stop.
struct MediaLimits {
    MemoryBudget* budget = nullptr;
    std::stop_token stop;
};

// True when the gallery image must be decoded (resized, filtered or watermarked);
// otherwise it is the source byte for byte.
bool GalleryImageNeedsDecode(const ModifySettings& image);

// The most memory the job holds at once, once its source's header is known.
qint64 MediaJobBytes(const MediaJob& job, const MediaSettings& settings, const JpegCodec::Header& source);

// The pixel work of one job; touches nothing but its own buffers and scratch files. The
// budget is taken after the source's header is read, before any pixel memory, and held until
// the job ends; running out of memory is a failure, never an exception.
MediaResult ProcessMedia(const MediaJob& job, const MediaSettings& settings, const MediaLimits& limits = {});

// Runs the jobs on worker threads, a bounded number ahead of the one the run waits for, all
// within one memory budget, so memory holds what the budget allows whatever the image count.
class MediaPipeline {
public:
    // cancelRequested is asked on the calling thread while it waits for a result; once it says
    // yes, decodes and budget waits stop.
    MediaPipeline(int workers, MediaSettings settings, QList<MediaJob> jobs,
                  qint64 memoryBytes = MemoryBudget::DefaultTotal(),
                  std::function<bool()> cancelRequested = {});
    ~MediaPipeline();
    MediaPipeline(const MediaPipeline&) = delete;
    MediaPipeline& operator=(const MediaPipeline&) = delete;

    const MediaJob& job(int index) const { return m_jobs.at(index); }
    const MemoryBudget& budget() const { return m_budget; }
    // The result of job index (0-based); waits in an event loop while a worker has it.
    const MediaResult& result(int index);
    // Runs one more piece of work (a file that vanished after the plan was made); the
    // result replaces the planned one.
    const MediaResult& redo(int index, const MediaJob& job);

private:
    void launch(int index);
    void launchUpTo(int index);
    const MediaResult& waitFor(int index);

    int m_workers;
    MediaSettings m_settings;
    QList<MediaJob> m_jobs;
    QList<std::optional<MediaResult>> m_results;
    QList<QFuture<MediaResult>> m_futures;
    int m_launched = 0;
    MemoryBudget m_budget;
    std::stop_source m_stop;
    std::function<bool()> m_cancelRequested;
    QThreadPool m_pool;
};
