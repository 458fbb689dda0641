#include "pagearithmetic.h"

#include "project/settingsrules.h"

namespace {

long long imagesPerPage(const GalleryProject& project)
{
    return NumberTextValue(project.ThumbnailPage.Table.Rows) * NumberTextValue(project.ThumbnailPage.Table.Columns);
}

} // namespace

int GetThumbPageCount(const GalleryProject& project, int imageCount)
{
    const long long perPage = imagesPerPage(project);
    if (perPage <= 0 || imageCount <= 0)
        return 0;
    return int((imageCount + perPage - 1) / perPage);
}

int GetThumbPageOfImage(const GalleryProject& project, int imageIndex)
{
    const long long perPage = imagesPerPage(project);
    if (perPage <= 0 || imageIndex < 1)
        return 0;
    return int((imageIndex - 1) / perPage + 1);
}
