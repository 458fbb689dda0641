#include "mediapipeline.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTimer>

#include <new>

#include "imaging/dibsection.h"
#include "imaging/filterchain.h"
#include "imaging/jpegfile.h"
#include "imaging/watermark.h"
#include "imaging/workermemory.h"

namespace {

// How often a waiting run looks whether a cancel was confirmed, to stop the workers.
constexpr int CancelPollMs = 100;

QString megabytes(qint64 bytes) {
    return QString::number((bytes + (qint64(1) << 20) - 1) >> 20);
}

QString overflow(const char* amount, int value, const char* range, const char* whose) {
    return QStringLiteral("Overflow: the %1 amount %2 of the %3 is %4.")
        .arg(QLatin1String(amount))
        .arg(value)
        .arg(QLatin1String(whose), QLatin1String(range));
}

// The amounts a pixel can take: beyond them a channel no longer fits a byte, so the filter
// refuses and the run fails instead of writing an image the settings did not describe.
QString applyFilters(cDIBSection& dib, const FilterSettings& filters, quint64 seed, const char* whose) {
    switch (ApplyFilterChain(dib, filters, FilterOrder::Gallery, seed)) {
    case FilterFailure::Brightness:
        return overflow("Brightness", filters.BrightnessValue, "below -100", whose);
    case FilterFailure::Fade:
        return overflow("Fade", filters.FadeValue, "outside 0 to 255", whose);
    case FilterFailure::None:
        break;
    }
    return {};
}

bool anyFilter(const FilterSettings& filters) {
    return filters.Grayscale == 1 || filters.Brightness == 1 || filters.Fade == 1 || filters.Noise == 1;
}

// What became of one picture.
struct Made {
    MediaFailure failure = MediaFailure::None;
    QString reason;
    bool written = false;
};

// Filters, watermark and encoding of one picture into its scratch file.
Made finish(cDIBSection& dib, const ModifySettings& modify, LOGFONT font, quint64 seed, const char* whose,
            const QString& source, const QString& scratch) {
    Made made;
    made.reason = applyFilters(dib, modify.Filters, seed, whose);
    if (!made.reason.isEmpty()) {
        made.failure = MediaFailure::Overflow;
        return made;
    }
    const WatermarkSettings& watermark = modify.Watermark;
    if (watermark.Enabled == 1) {
        // The alpha is taken as a byte; a value that is none cannot be stamped.
        if (watermark.Alpha < 0 || watermark.Alpha > 255) {
            made.failure = MediaFailure::Overflow;
            made.reason = overflow("watermark Alpha", watermark.Alpha, "outside 0 to 255", whose);
            return made;
        }
        if (!DrawWatermarkText(dib, font, watermark.Text, watermark.TextPlacement, watermark.FontColor,
                               quint8(watermark.Alpha))) {
            made.failure = MediaFailure::NoMemory;
            made.reason = "Out of memory: the watermark cannot be drawn on the image \"" + source + "\".";
            return made;
        }
    }
    JpegSaveError saveError;
    made.written = SaveJPG(dib, scratch, modify.Quality, &saveError);
    if (!made.written) {
        made.failure = MediaFailure::Encode;
        made.reason = saveError.Description;
        if (!saveError.Detail.isEmpty())
            made.reason += " (" + saveError.Detail + ")";
    }
    return made;
}

bool resizesGalleryImage(const ResizeSettings& resize) {
    return resize.KeepSize != 1 && resize.PhysicalResize == 1;
}

void failBoth(const MediaJob& job, MediaResult& result, MediaFailure failure, const QString& reason) {
    if (job.gallery) {
        result.gallery = failure;
        result.galleryReason = reason;
    }
    if (job.thumbnail) {
        result.thumbnail = failure;
        result.thumbnailReason = reason;
    }
}

MediaResult processMedia(const MediaJob& job, const MediaSettings& settings, const MediaLimits& limits) {
    MediaResult result;
    // Taken once the header is known, before any memory: the whole job's need at once, so a
    // job never waits for more while it holds some.
    std::optional<MemoryBudget::Lease> lease;
    QString refusal;
    JpegCodec::DecodeLimits decodeLimits;
    decodeLimits.cancelled = [&limits] { return limits.stop.stop_requested(); };
    decodeLimits.admit = [&](const JpegCodec::Header& header) {
        if (!limits.budget)
            return true;
        const qint64 need = MediaJobBytes(job, settings, header);
        if (!limits.budget->fits(need)) {
            refusal = "Out of memory: the image \"" + job.source + "\" needs " + megabytes(need) +
                      " MB, more than the " + megabytes(limits.budget->total()) + " MB this run may use.";
            return false;
        }
        // A worker's kept blocks are part of what it holds, so they count once.
        if (limits.worker)
            return limits.worker->reserve(need, limits.stop);
        lease = limits.budget->acquire(need, limits.stop);
        return lease.has_value();
    };

    cDIBSection source;
    const JpegCodec::DecodeResult decoded = LoadJPG(source, job.source, decodeLimits);
    switch (decoded.status) {
    case JpegCodec::DecodeStatus::Ok:
        break;
    case JpegCodec::DecodeStatus::Refused:
        if (refusal.isEmpty())
            failBoth(job, result, MediaFailure::Cancelled, {});
        else
            failBoth(job, result, MediaFailure::NoMemory, refusal);
        return result;
    case JpegCodec::DecodeStatus::Cancelled:
        failBoth(job, result, MediaFailure::Cancelled, {});
        return result;
    case JpegCodec::DecodeStatus::OutOfMemory:
        failBoth(job, result, MediaFailure::NoMemory,
                 "Out of memory: the image \"" + job.source + "\" cannot be decoded. " + decoded.reason);
        return result;
    default:
        failBoth(job, result, MediaFailure::Decode, decoded.reason);
        return result;
    }

    // The thumbnail first, from the untouched source: it never shows the gallery
    // image's filters or watermark.
    if (job.thumbnail) {
        if (std::optional<cDIBSection> thumb = source.Resample(job.thumb.height, job.thumb.width)) {
            const Made made = finish(*thumb, settings.thumb, settings.thumbFont, job.noiseSeed * 2 + 1,
                                     "thumbnails", job.source, job.thumbScratch);
            result.thumbnail = made.failure;
            result.thumbnailReason = made.reason;
            result.thumbnailWritten = made.written;
        } else {
            result.thumbnail = MediaFailure::Resample;
        }
    }
    if (job.gallery) {
        cDIBSection image;
        if (resizesGalleryImage(settings.image.Resize)) {
            std::optional<cDIBSection> resized = source.Resample(job.display.height, job.display.width);
            source.ClearUp();
            if (!resized) {
                result.gallery = MediaFailure::Resample;
                return result;
            }
            image = std::move(*resized);
        } else {
            image = std::move(source);
        }
        const Made made = finish(image, settings.image, settings.imageFont, job.noiseSeed * 2,
                                 "gallery images", job.source, job.galleryScratch);
        result.gallery = made.failure;
        result.galleryReason = made.reason;
        result.galleryWritten = made.written;
    }
    return result;
}

} // namespace

bool GalleryImageNeedsDecode(const ModifySettings& image) {
    return resizesGalleryImage(image.Resize) || anyFilter(image.Filters) || image.Watermark.Enabled == 1;
}

qint64 MediaJobBytes(const MediaJob& job, const MediaSettings& settings, const JpegCodec::Header& source) {
    QList<ImageOutput> outputs;
    if (job.thumbnail)
        outputs.append({job.thumb.width, job.thumb.height, true, settings.thumb.Watermark.Enabled == 1});
    if (job.gallery) {
        const bool resized = resizesGalleryImage(settings.image.Resize);
        outputs.append({resized ? job.display.width : source.width,
                        resized ? job.display.height : source.height, resized,
                        settings.image.Watermark.Enabled == 1});
    }
    return ImageWorkBytes(source, outputs);
}

MediaResult ProcessMedia(const MediaJob& job, const MediaSettings& settings, const MediaLimits& limits) {
    if (!job.gallery && !job.thumbnail)
        return {};
    // An allocation the figures did not foresee (a library's own) still ends as a message.
    try {
        return processMedia(job, settings, limits);
    } catch (const std::bad_alloc&) {
        MediaResult result;
        failBoth(job, result, MediaFailure::NoMemory,
                 "Out of memory while making the images of \"" + job.source + "\".");
        return result;
    }
}

MediaPipeline::MediaPipeline(int workers, MediaSettings settings, int count,
                             std::function<MediaJob(int index)> plan, Options options)
    : m_workers(std::max(1, workers)), m_settings(std::move(settings)), m_plan(std::move(plan)),
      m_options(std::move(options)), m_budget(m_options.memoryBytes),
      m_schedule(m_workers, count, m_options.scratchBytes), m_jobs(std::max(0, count)),
      m_results(std::max(0, count)) {
    // The calling thread only waits, so it keeps the windows painted and takes a cancel.
    m_pool.setMaxThreadCount(m_workers);
}

MediaPipeline::MediaPipeline(int workers, MediaSettings settings, QList<MediaJob> jobs, qint64 memoryBytes,
                             std::function<bool()> cancelRequested)
    : MediaPipeline(
          workers, std::move(settings), int(jobs.size()), [jobs](int index) { return jobs.at(index); },
          Options{memoryBytes, ScratchCap, 0, std::move(cancelRequested)}) {}

MediaPipeline::~MediaPipeline() {
    // A run that ends early does not wait for work nobody will take.
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_stop.request_stop();
    m_workToTake.notify_all();
    m_pool.waitForDone();
    // Scratch files of results that were never moved into place.
    for (int i = 0; i < m_schedule.planned(); ++i) {
        const MediaJob& job = m_jobs.at(i);
        if (job.gallery)
            QFile::remove(job.galleryScratch);
        if (job.thumbnail)
            QFile::remove(job.thumbScratch);
    }
}

qint64 MediaPipeline::DefaultScratchBytes(const QString& folder) {
    const QStorageInfo storage(folder);
    const qint64 available = storage.isValid() ? storage.bytesAvailable() : -1;
    return available < 0 ? ScratchCap : std::min(ScratchCap, available / 4);
}

qint64 MediaPipeline::ScratchEstimate(const MediaJob& job) {
    // About a byte a pixel: more than a photo at the usual qualities takes.
    const auto pixels = [](PixelSize size) {
        return qint64(std::max(size.width, 0)) * std::max(size.height, 0);
    };
    return (job.gallery ? pixels(job.display) : 0) + (job.thumbnail ? pixels(job.thumb) : 0);
}

bool MediaPipeline::planOne() {
    int index = 0;
    {
        std::lock_guard lock(m_mutex);
        index = m_schedule.planned();
        if (index >= m_schedule.count())
            return false;
    }
    const MediaJob job = m_plan(index);
    const bool work = job.gallery || job.thumbnail;
    // The source's size stands for the work: decoding is most of it.
    const qint64 weight = work ? QFileInfo(job.source).size() : 0;
    {
        std::lock_guard lock(m_mutex);
        m_jobs[index] = job;
        if (!work)
            m_results[index] = MediaResult{};
        m_schedule.plan(weight, ScratchEstimate(job), work);
    }
    if (work)
        offerWork();
    return true;
}

void MediaPipeline::offerWork() {
    // A worker for each job that waits, up to the worker count; each one stays for as long
    // as the pipeline does.
    if (m_startedWorkers < m_workers) {
        ++m_startedWorkers;
        m_pool.start([this] { work(); });
    }
    m_workToTake.notify_one();
}

void MediaPipeline::planThrough(int index) {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            const int next = m_schedule.planned();
            if (next >= m_schedule.count())
                return;
            if (next > index) {
                // Ahead of what the run asks for: only as far as the workers can use, and
                // not once the user confirmed a cancel.
                const bool wanted = m_schedule.roomToPlan() &&
                                    (m_options.planAhead <= 0 || m_schedule.waiting() < m_options.planAhead);
                if (!wanted || (m_options.cancelRequested && m_options.cancelRequested()))
                    return;
            }
        }
        planOne();
    }
}

void MediaPipeline::work() {
    WorkerMemory memory(m_budget);
    const PixelMemoryPool::Use pool(memory.pool());
    const MediaLimits limits{&m_budget, m_stop.get_token(), &memory};
    std::unique_lock lock(m_mutex);
    while (!m_closing) {
        const std::optional<int> index = m_schedule.take();
        if (!index) {
            if (memory.heldBytes() > 0) {
                // Nothing to start: what this worker keeps could serve another's job.
                lock.unlock();
                memory.release();
                lock.lock();
                continue;
            }
            m_workToTake.wait(lock, [this] { return m_closing || m_schedule.canTake(); });
            continue;
        }
        const MediaJob job = m_jobs.at(*index);
        lock.unlock();
        MediaResult result = ProcessMedia(job, m_settings, limits);
        memory.endJob();
        lock.lock();
        if (!m_schedule.canTake()) {
            // The last job for now: the memory goes before the run hears of the result, so a
            // run that has all its results holds no budget.
            lock.unlock();
            memory.release();
            lock.lock();
        }
        m_results[*index] = std::move(result);
        m_schedule.finish(*index);
        wakeWaiting();
        // Finishing may open the window for jobs another worker could take.
        m_workToTake.notify_all();
    }
}

void MediaPipeline::wakeWaiting() {
    if (m_waiting)
        QMetaObject::invokeMethod(m_waiting, &QEventLoop::quit, Qt::QueuedConnection);
}

const MediaResult& MediaPipeline::waitFor(int index) {
    const auto stopOnCancel = [this] {
        if (m_options.cancelRequested && m_options.cancelRequested())
            m_stop.request_stop();
    };
    stopOnCancel();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, stopOnCancel);
    poll.start(CancelPollMs);
    for (;;) {
        // Jobs further on are planned while this one is made.
        planThrough(index);
        std::unique_lock lock(m_mutex);
        if (m_schedule.isDone(index)) {
            m_schedule.setAwaited(std::nullopt);
            return *m_results.at(index);
        }
        m_schedule.setAwaited(index);
        m_workToTake.notify_one();
        m_waiting = &loop;
        lock.unlock();
        loop.exec();
        lock.lock();
        m_waiting = nullptr;
    }
}

const MediaJob& MediaPipeline::job(int index) {
    planThrough(index);
    return m_jobs.at(index);
}

const MediaResult& MediaPipeline::result(int index) {
    {
        std::lock_guard lock(m_mutex);
        m_schedule.setFront(index);
    }
    return waitFor(index);
}

const MediaResult& MediaPipeline::redo(int index, const MediaJob& job) {
    result(index);
    {
        std::lock_guard lock(m_mutex);
        m_jobs[index] = job;
        m_results[index].reset();
        m_schedule.replan(index, QFileInfo(job.source).size(), ScratchEstimate(job));
    }
    offerWork();
    return waitFor(index);
}
