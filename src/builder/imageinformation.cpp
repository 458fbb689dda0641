/*
 * Works out each gallery image's file name, write time, display size and thumbnail size, and later
 * the text of its file size. CollectImageInformation fills run.ImageInfos in the order of
 * run.Images, takes each thumbnail from the display size just found, and stores the counts and
 * maxima at the end. ReadImageSizeTexts counts up to run.ImageCount and indexes both lists, so it
 * has to come after a collecting pass that finished.
 */
#include "imageinformation.h"

#include <cmath>
#include <limits>

#include "builder/pagearithmetic.h"
#include "builder/publishsession.h"
#include "builder/runsteps.h"
#include "imaging/jpegfile.h"
#include "project/fileutils.h"

namespace {

// A size box: a whole number, halves to even, as the page arithmetic reads its boxes.
std::optional<int> boxValue(const QString& text) {
    return ThumbTableNumber(text);
}

} // namespace

std::optional<int> ScaledSide(double first, double second, double third) {
    if (second == 0)
        return std::nullopt;
    // In the default rounding mode a half goes to the even neighbour: 5 / 2 x 1 is 2.5 and gives
    // 2, while 7 / 2 x 1 is 3.5 and gives 4.
    const double value = std::nearbyint(first / second * third);
    // The range is tested while the value is still a double, because converting one that does not
    // fit an int is undefined.
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// KeepSize wins over the other settings. Without KeepAspectRatio both boxes count as typed; with
// it one box leads and the other side follows from the source: 1600 x 1200 with a width of 400
// gives 1200 / 1600 x 400 = 300 for the height.
PixelSize DisplaySize(const ResizeSettings& resize, std::optional<PixelSize> source) {
    PixelSize size;
    if (resize.KeepSize == 1) {
        if (source)
            size = *source;
        return size;
    }
    if (resize.KeepAspectRatio != 1) {
        size.width = boxValue(resize.Width).value_or(0);
        size.height = boxValue(resize.Height).value_or(0);
        return size;
    }
    // Without the source there is no ratio, so even a side typed in its box stays 0.
    if (!source)
        return size;
    if (resize.SetWidth == 1) {
        if (const auto width = boxValue(resize.Width)) {
            size.width = *width;
            size.height = ScaledSide(source->height, source->width, size.width).value_or(0);
        }
    } else if (const auto height = boxValue(resize.Height)) {
        size.height = *height;
        size.width = ScaledSide(source->width, source->height, size.height).value_or(0);
    }
    return size;
}

// The ratio is that of the display size, so a stretched display gives an equally stretched
// thumbnail. For a display of 0 x 0 and a width box of 100, ScaledSide returns nothing and the
// result is 100 x 0.
PixelSize ThumbnailSize(const ResizeSettings& resize, PixelSize display) {
    PixelSize size;
    if (resize.KeepAspectRatio != 1) {
        size.width = boxValue(resize.Width).value_or(0);
        size.height = boxValue(resize.Height).value_or(0);
    } else if (resize.SetWidth == 1) {
        if (const auto width = boxValue(resize.Width)) {
            size.width = *width;
            size.height = ScaledSide(display.height, display.width, size.width).value_or(0);
        }
    } else if (const auto height = boxValue(resize.Height)) {
        size.height = *height;
        size.width = ScaledSide(display.width, display.height, size.height).value_or(0);
    }
    return size;
}

QString ImageFileName(const ImageEntry& row) {
    return row.Name + GetFileExtension(row.SourcePath);
}

StageOutcome CollectImageInformation(GalleryRun& run, RunContext& context) {
    ShowStageText(context, "Collecting Image Information...");
    PumpEvents();

    const int count = int(run.Images.size());
    run.ImageInfos = QList<ImageInfo>(count);
    int maxImageWidth = 0, maxImageHeight = 0, maxThumbWidth = 0, maxThumbHeight = 0;
    for (int i = 1; i <= count; ++i) {
        PumpEvents();
        // Leaving here keeps the run's earlier counts and maxima, while ImageInfos is already
        // replaced and only partly filled.
        if (context.cancelRequested())
            return StageOutcome::Cancel;
        const ImageEntry& row = run.Images.at(i - 1);
        ImageInfo& info = run.ImageInfos[i - 1];
        info.SourcePath = row.SourcePath;
        info.FileName = ImageFileName(row);
        info.FileTime = GetFileWriteTime(info.SourcePath).value_or(QDateTime());

        // A header that cannot be read does not stop the pass; the image just gets a display size
        // of 0 x 0.
        const PixelSize display =
            DisplaySizeFor(run.Project.ImageModify.Resize, [&]() -> std::optional<PixelSize> {
                int width = 0, height = 0;
                if (!GetJPGDimensions(info.SourcePath, width, height))
                    return std::nullopt;
                return PixelSize{width, height};
            });
        info.DisplayWidth = display.width;
        info.DisplayHeight = display.height;
        maxImageWidth = std::max(maxImageWidth, display.width);
        maxImageHeight = std::max(maxImageHeight, display.height);

        const PixelSize thumb = ThumbnailSize(run.Project.ThumbModify.Resize, display);
        info.ThumbWidth = thumb.width;
        info.ThumbHeight = thumb.height;
        maxThumbWidth = std::max(maxThumbWidth, thumb.width);
        maxThumbHeight = std::max(maxThumbHeight, thumb.height);

        info.FileSizeText = "0KB";
        // The call after the loop covers the remainder: 250 images report 100, 200 and then 250.
        if (i % 100 == 0) {
            context.progress().SetProgress(i);
            ShowStageText(context,
                          QString("Collecting Image Information (%1 out of %2)...").arg(i).arg(count));
        }
    }
    context.progress().SetProgress(count);
    ShowStageText(context, "Collecting Image Information (complete)...");
    PumpEvents();

    run.ImageCount = count;
    run.ThumbPageCount = GetThumbPageCount(run.Project, count);
    run.MaxThumbWidth = maxThumbWidth;
    run.MaxThumbHeight = maxThumbHeight;
    run.MaxImageWidth = maxImageWidth;
    run.MaxImageHeight = maxImageHeight;
    return StageOutcome::Continue;
}

StageOutcome ReadImageSizeTexts(GalleryRun& run, RunContext& context, PublishSession* publish) {
    for (int i = 1; i <= run.ImageCount; ++i) {
        ImageInfo& info = run.ImageInfos[i - 1];
        ShowStageText(context, "Getting Image File Size for \"" + run.Images.at(i - 1).Name + "\"...");
        PumpEvents();
        if (context.checkForCancel())
            return StageOutcome::Cancel;
        // Where no size can be had, because there is no session or the local file gives none, the
        // text set by the collecting pass stays.
        if (run.Mode == GalleryMode::Publish) {
            if (publish)
                info.FileSizeText = publish->GetFileSizeText(run.RemoteImagesFolder + info.FileName);
        } else if (const auto size = FormatFileSize(run.ImagesFolderPath + info.FileName, false)) {
            info.FileSizeText = *size;
        }
    }
    return StageOutcome::Continue;
}
