#include "mediapipeline.h"

#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent>

#include "imaging/dibsection.h"
#include "imaging/jpegfile.h"
#include "imaging/pixelrandom.h"
#include "imaging/watermark.h"

namespace {

void applyFilters(cDIBSection& dib, const FilterSettings& filters, quint64 seed) {
    if (filters.Brightness == 1)
        cDIBSection::Lighten(dib, filters.BrightnessValue);
    if (filters.Fade == 1)
        cDIBSection::Fade(dib, filters.FadeValue);
    if (filters.Noise == 1) {
        SeededPixelRandom random(seed);
        cDIBSection::AddNoise(dib, filters.NoiseValue, filters.NoiseRandom == 1, random);
    }
    if (filters.Grayscale == 1)
        cDIBSection::GrayScale(dib);
}

void applyWatermark(cDIBSection& dib, const WatermarkSettings& watermark, LOGFONT font) {
    if (watermark.Enabled == 1)
        DrawWatermarkText(dib, font, watermark.Text, watermark.TextPlacement, watermark.FontColor,
                          quint8(qBound(0, watermark.Alpha, 255)));
}

bool anyFilter(const FilterSettings& filters) {
    return filters.Grayscale == 1 || filters.Brightness == 1 || filters.Fade == 1 || filters.Noise == 1;
}

} // namespace

bool GalleryImageNeedsDecode(const ModifySettings& image) {
    return (image.Resize.KeepSize != 1 && image.Resize.PhysicalResize == 1) || anyFilter(image.Filters) ||
           image.Watermark.Enabled == 1;
}

MediaResult ProcessMedia(const MediaJob& job, const MediaSettings& settings) {
    MediaResult result;
    if (!job.gallery && !job.thumbnail)
        return result;
    cDIBSection source;
    if (!LoadJPG(source, job.source)) {
        if (job.gallery)
            result.gallery = MediaFailure::Decode;
        if (job.thumbnail)
            result.thumbnail = MediaFailure::Decode;
        return result;
    }
    // The thumbnail first, from the untouched source: it never shows the gallery
    // image's filters or watermark.
    if (job.thumbnail) {
        if (std::optional<cDIBSection> thumb = source.Resample(job.thumb.height, job.thumb.width)) {
            applyFilters(*thumb, settings.thumb.Filters, job.noiseSeed * 2 + 1);
            applyWatermark(*thumb, settings.thumb.Watermark, settings.thumbFont);
            if (SaveJPG(*thumb, job.thumbScratch, settings.thumb.Quality))
                result.thumbnailWritten = true;
            else
                result.thumbnail = MediaFailure::Encode;
        } else {
            result.thumbnail = MediaFailure::Resample;
        }
    }
    if (job.gallery) {
        cDIBSection image;
        const ResizeSettings& resize = settings.image.Resize;
        if (resize.KeepSize != 1 && resize.PhysicalResize == 1) {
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
        applyFilters(image, settings.image.Filters, job.noiseSeed * 2);
        applyWatermark(image, settings.image.Watermark, settings.imageFont);
        if (SaveJPG(image, job.galleryScratch, settings.image.Quality))
            result.galleryWritten = true;
        else
            result.gallery = MediaFailure::Encode;
    }
    return result;
}

MediaPipeline::MediaPipeline(int workers, MediaSettings settings, QList<MediaJob> jobs)
    : m_workers(std::max(1, workers)), m_settings(std::move(settings)), m_jobs(std::move(jobs)),
      m_results(m_jobs.size()), m_futures(m_jobs.size()) {
    if (m_workers > 1) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(m_workers);
    }
}

MediaPipeline::~MediaPipeline() {
    // A run that ends early does not wait for work nobody will take.
    for (QFuture<MediaResult>& future : m_futures)
        future.cancel();
    if (m_pool)
        m_pool->waitForDone();
    // Scratch files of results that were never moved into place.
    for (const MediaJob& job : m_jobs) {
        if (job.gallery)
            QFile::remove(job.galleryScratch);
        if (job.thumbnail)
            QFile::remove(job.thumbScratch);
    }
}

void MediaPipeline::launchUpTo(int index) {
    const int last = std::min<int>(index, m_jobs.size() - 1);
    for (; m_launched <= last; ++m_launched) {
        const MediaJob& job = m_jobs.at(m_launched);
        if (!job.gallery && !job.thumbnail) {
            m_results[m_launched] = MediaResult{};
            continue;
        }
        m_futures[m_launched] =
            QtConcurrent::run(m_pool.get(), [&job, this] { return ProcessMedia(job, m_settings); });
    }
}

const MediaResult& MediaPipeline::result(int index) {
    if (m_results.at(index))
        return *m_results.at(index);
    if (!m_pool) {
        m_results[index] = ProcessMedia(m_jobs.at(index), m_settings);
        return *m_results.at(index);
    }
    // Keep the workers busy a little ahead; queued jobs hold no pixels yet.
    launchUpTo(index + 2 * m_workers);
    if (m_results.at(index))
        return *m_results.at(index);
    QFuture<MediaResult>& future = m_futures[index];
    if (!future.isFinished()) {
        QFutureWatcher<MediaResult> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<MediaResult>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!watcher.isFinished())
            loop.exec();
    }
    m_results[index] = future.result();
    future = QFuture<MediaResult>();
    return *m_results.at(index);
}

const MediaResult& MediaPipeline::redo(int index, const MediaJob& job) {
    result(index);
    m_jobs[index] = job;
    m_results[index] = ProcessMedia(job, m_settings);
    return *m_results.at(index);
}
