#include "mediapipeline.h"

#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

#include <new>

#include "imaging/dibsection.h"
#include "imaging/jpegfile.h"
#include "imaging/pixelrandom.h"
#include "imaging/watermark.h"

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
    if (filters.Brightness == 1 && !cDIBSection::Lighten(dib, filters.BrightnessValue))
        return overflow("Brightness", filters.BrightnessValue, "below -100", whose);
    if (filters.Fade == 1 && !cDIBSection::Fade(dib, filters.FadeValue))
        return overflow("Fade", filters.FadeValue, "outside 0 to 255", whose);
    if (filters.Noise == 1) {
        SeededPixelRandom random(seed);
        cDIBSection::AddNoise(dib, filters.NoiseValue, filters.NoiseRandom == 1, random);
    }
    if (filters.Grayscale == 1)
        cDIBSection::GrayScale(dib);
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

MediaPipeline::MediaPipeline(int workers, MediaSettings settings, QList<MediaJob> jobs, qint64 memoryBytes,
                             std::function<bool()> cancelRequested)
    : m_workers(std::max(1, workers)), m_settings(std::move(settings)), m_jobs(std::move(jobs)),
      m_results(m_jobs.size()), m_futures(m_jobs.size()), m_budget(memoryBytes),
      m_cancelRequested(std::move(cancelRequested)) {
    // The calling thread only waits, so it keeps the windows painted and takes a cancel.
    m_pool.setMaxThreadCount(m_workers);
}

MediaPipeline::~MediaPipeline() {
    // A run that ends early does not wait for work nobody will take.
    m_stop.request_stop();
    for (QFuture<MediaResult>& future : m_futures)
        future.cancel();
    m_pool.waitForDone();
    // Scratch files of results that were never moved into place.
    for (const MediaJob& job : m_jobs) {
        if (job.gallery)
            QFile::remove(job.galleryScratch);
        if (job.thumbnail)
            QFile::remove(job.thumbScratch);
    }
}

void MediaPipeline::launch(int index) {
    const MediaJob job = m_jobs.at(index);
    if (!job.gallery && !job.thumbnail) {
        m_results[index] = MediaResult{};
        return;
    }
    const MediaLimits limits{&m_budget, m_stop.get_token()};
    m_futures[index] =
        QtConcurrent::run(&m_pool, [job, limits, this] { return ProcessMedia(job, m_settings, limits); });
}

void MediaPipeline::launchUpTo(int index) {
    const int last = std::min<int>(index, m_jobs.size() - 1);
    for (; m_launched <= last; ++m_launched)
        launch(m_launched);
}

const MediaResult& MediaPipeline::waitFor(int index) {
    if (m_results.at(index))
        return *m_results.at(index);
    QFuture<MediaResult>& future = m_futures[index];
    const auto stopOnCancel = [this] {
        if (m_cancelRequested && m_cancelRequested())
            m_stop.request_stop();
    };
    stopOnCancel();
    if (!future.isFinished()) {
        QFutureWatcher<MediaResult> watcher;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&watcher, &QFutureWatcher<MediaResult>::finished, &loop, &QEventLoop::quit);
        QObject::connect(&poll, &QTimer::timeout, &loop, stopOnCancel);
        watcher.setFuture(future);
        poll.start(CancelPollMs);
        if (!watcher.isFinished())
            loop.exec();
    }
    m_results[index] = future.result();
    future = QFuture<MediaResult>();
    return *m_results.at(index);
}

const MediaResult& MediaPipeline::result(int index) {
    if (m_results.at(index))
        return *m_results.at(index);
    // Keep the workers busy a little ahead; queued jobs hold no pixels or budget yet.
    launchUpTo(index + 2 * m_workers);
    return waitFor(index);
}

const MediaResult& MediaPipeline::redo(int index, const MediaJob& job) {
    result(index);
    m_jobs[index] = job;
    m_results[index].reset();
    launch(index);
    return waitFor(index);
}
