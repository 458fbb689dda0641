/*
 * Turns the rows and columns boxes into images per page, and from that derives the page count and
 * the page of an image. A table that cannot be read gives 0 all the way through, which also keeps
 * the divisions from dividing by zero.
 */
#include "pagearithmetic.h"

#include <cmath>
#include <limits>

#include "project/settingsrules.h"

std::optional<int> ThumbTableNumber(const QString& text) {
    const std::optional<double> value = ReadNumberText(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default rounding mode: halves to even
    // Checked before the cast, because converting a double outside the range of int is undefined.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

qint64 ThumbImagesPerPage(const GalleryProject& project) {
    const std::optional<int> rows = ThumbTableNumber(project.ThumbnailPage.Table.Rows);
    const std::optional<int> columns = ThumbTableNumber(project.ThumbnailPage.Table.Columns);
    if (!rows || !columns || *rows <= 0 || *columns <= 0)
        return 0;
    return qint64(*rows) * qint64(*columns);
}

int GetThumbPageCount(const GalleryProject& project, int imageCount) {
    const qint64 perPage = ThumbImagesPerPage(project);
    if (perPage <= 0 || imageCount <= 0)
        return 0;
    // Rounds up: 13 images at 12 per page give (13 + 11) / 12 = 2.
    return int((imageCount + perPage - 1) / perPage);
}

int GetThumbPageOfImage(const GalleryProject& project, int imageIndex) {
    const qint64 perPage = ThumbImagesPerPage(project);
    if (perPage <= 0 || imageIndex < 1)
        return 0;
    // At 12 per page, image 12 gives 11 / 12 + 1 = 1 and image 13 gives 2.
    return int((imageIndex - 1) / perPage + 1);
}
