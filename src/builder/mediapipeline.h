#pragma once

#include <QList>
#include <QString>
#include <QThreadPool>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

#include "builder/imageinformation.h"
#include "builder/mediaschedule.h"
#include "imaging/logfont.h"
#include "imaging/memorybudget.h"
#include "project/galleryproject.h"

class QEventLoop;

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

class WorkerMemory;

// What the work of a job may use: the run's shared memory (none: only the decoder's own
// limits), the run's request to stop, and the worker's own memory (its kept pixel blocks and
// its part of the budget; none: the job takes its part of the budget alone).
struct MediaLimits {
    MemoryBudget* budget = nullptr;
    std::stop_token stop;
    WorkerMemory* worker = nullptr;
};

// True when the gallery image must be decoded (resized, filtered or watermarked);
// otherwise it is the source byte for byte.
bool GalleryImageNeedsDecode(const ModifySettings& image);

// The most memory the job holds at once, once its source's header is known.
qint64 MediaJobBytes(const MediaJob& job, const MediaSettings& settings, const JpegCodec::Header& source);

// The pixel work of one job; touches nothing but its own buffers and scratch files. The
// budget (or the worker's part of it) is taken after the source's header is read, before any
// pixel memory, and held until the job ends; running out of memory is a failure, never an
// exception.
MediaResult ProcessMedia(const MediaJob& job, const MediaSettings& settings, const MediaLimits& limits = {});

// Runs the jobs on worker threads within one memory budget, so memory holds what the budget
// allows whatever the image count. Each worker keeps its pixel memory from one image to the
// next. The results are taken in gallery order on the calling thread, but the workers run
// ahead of it as far as the scratch files waiting to be taken stay within their bound, and
// start the largest jobs early enough that no worker idles at the end (MediaSchedule).
class MediaPipeline {
public:
    // The most scratch bytes waiting to be taken, whatever the free space.
    static constexpr qint64 ScratchCap = qint64(1) << 30;

    // What a run may set; the defaults suit a gallery.
    struct Options {
        qint64 memoryBytes = MemoryBudget::DefaultTotal();
        // The scratch files of finished jobs that wait to be taken (ScratchEstimate).
        qint64 scratchBytes = ScratchCap;
        // The most planned jobs that wait for a worker (0: as many as the scratch bound
        // allows); for plans that cost a question to a server.
        int planAhead = 0;
        // Asked on the calling thread while it waits for a result; once it says yes, decodes
        // and budget waits stop, and no more jobs are planned ahead.
        std::function<bool()> cancelRequested;
    };

    // plan gives the job of an index; it is called on the calling thread, in gallery order,
    // once for each index, as far ahead as the workers can use.
    MediaPipeline(int workers, MediaSettings settings, int count, std::function<MediaJob(int index)> plan,
                  Options options);
    MediaPipeline(int workers, MediaSettings settings, QList<MediaJob> jobs,
                  qint64 memoryBytes = MemoryBudget::DefaultTotal(),
                  std::function<bool()> cancelRequested = {});
    ~MediaPipeline();
    MediaPipeline(const MediaPipeline&) = delete;
    MediaPipeline& operator=(const MediaPipeline&) = delete;

    // The bound on waiting scratch files for a folder: a quarter of its file system's free
    // space, at most 1 GiB.
    static qint64 DefaultScratchBytes(const QString& folder);
    // What the scratch files of a job's results are taken to be, from their sizes.
    static qint64 ScratchEstimate(const MediaJob& job);

    // The job of index, planned now when it was not yet.
    const MediaJob& job(int index);
    const MemoryBudget& budget() const { return m_budget; }
    // The result of job index (0-based); waits in an event loop while a worker has it.
    const MediaResult& result(int index);
    // Runs one more piece of work (a file that vanished after the plan was made); the
    // result replaces the planned one.
    const MediaResult& redo(int index, const MediaJob& job);

private:
    void planThrough(int index);
    bool planOne();
    void offerWork();
    const MediaResult& waitFor(int index);
    void work();
    void wakeWaiting();

    int m_workers;
    MediaSettings m_settings;
    std::function<MediaJob(int)> m_plan;
    Options m_options;
    MemoryBudget m_budget;
    std::stop_source m_stop;

    // Shared with the workers, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_workToTake;
    MediaSchedule m_schedule;
    QList<MediaJob> m_jobs;
    QList<std::optional<MediaResult>> m_results;
    QEventLoop* m_waiting = nullptr; // the calling thread's wait, woken when a job ends
    bool m_closing = false;

    int m_startedWorkers = 0; // on the calling thread
    QThreadPool m_pool;
};
