#include "templatetags.h"

#include "builder/pagelinks.h"
#include "project/fileutils.h"

namespace {

class TagReplacer {
public:
    explicit TagReplacer(QString& text) : text(text) {}

    // Replaces every occurrence of the tag in one scan; the value is only worked
    // out when the tag is there.
    template <typename ValueFn> void replace(QLatin1StringView tag, ValueFn value) {
        if (text.contains(tag, Qt::CaseInsensitive))
            text.replace(tag, value(), Qt::CaseInsensitive);
    }

private:
    QString& text;
};

struct LinkTags {
    QLatin1StringView textTag;
    QLatin1StringView graphicTag;
    PageLinkKind kind;
};

void replaceLinkTags(TagReplacer& tags, const GalleryRun& run, const LinkTags& link, int current, int total,
                     bool& ok) {
    const PageLink& record = *PageLinkRecord(run.Project, link.kind);
    const auto href = [&] {
        bool hrefOk = true;
        const QString anchor = BuildPageLinkHref(run, link.kind, current, total, &hrefOk);
        ok = ok && hrefOk;
        return anchor;
    };
    tags.replace(link.textTag, [&] {
        return record.Label.isEmpty() ? QString() : href() + record.Label + QStringLiteral("</A>");
    });
    tags.replace(link.graphicTag, [&] {
        if (record.Graphic.isEmpty())
            return QString();
        return href() + BuildPageLinkGraphic(run, link.kind, current, total) + QStringLiteral("</A>");
    });
}

const LinkTags imageLinkTags[] = {
    {QLatin1StringView("<QUILLOMAR_PAGELINK_FIRSTIMAGE_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_FIRSTIMAGE_GRAPHIC>"), PageLinkKind::ImageFirstLink},
    {QLatin1StringView("<QUILLOMAR_PAGELINK_PREVIMAGE_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>"), PageLinkKind::ImagePreviousLink},
    {QLatin1StringView("<QUILLOMAR_PAGELINK_NEXTIMAGE_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_NEXTIMAGE_GRAPHIC>"), PageLinkKind::ImageNextLink},
    {QLatin1StringView("<QUILLOMAR_PAGELINK_LASTIMAGE_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_LASTIMAGE_GRAPHIC>"), PageLinkKind::ImageLastLink},
    {QLatin1StringView("<QUILLOMAR_PAGELINK_INDEX_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_INDEX_GRAPHIC>"), PageLinkKind::ImageIndexLink},
};

const LinkTags thumbLinkTags[] = {
    {QLatin1StringView("<QUILLOMAR_PAGELINK_FIRSTTHUMBPAGE_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_FIRSTTHUMBPAGE_GRAPHIC>"), PageLinkKind::ThumbnailFirstLink},
    {QLatin1StringView("<QUILLOMAR_PAGELINK_PREVTHUMBPAGE_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_PREVTHUMBPAGE_GRAPHIC>"), PageLinkKind::ThumbnailPreviousLink},
    {QLatin1StringView("<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_GRAPHIC>"), PageLinkKind::ThumbnailNextLink},
    {QLatin1StringView("<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_TEXT>"),
     QLatin1StringView("<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_GRAPHIC>"), PageLinkKind::ThumbnailLastLink},
};

QString number(qint64 value) {
    return QString::number(value);
}

} // namespace

QString ExpandTemplateTags(const GalleryRun& run, const QString& text, int imageIndex, int pageIndex,
                           bool* ok) {
    bool linksOk = true;
    QString result = text;
    if (!result.contains(QLatin1StringView("<QUILLOMAR_"), Qt::CaseInsensitive)) {
        if (ok)
            *ok = true;
        return result;
    }

    TagReplacer tags(result);
    const bool hasImage = imageIndex != -1 && IsRunImage(run, imageIndex);
    const bool hasPage = pageIndex != -1;
    const QDateTime created = run.CreationDate.toLocalTime();

    if (hasImage) {
        const ImageEntry& row = run.Images[imageIndex - 1];
        const ImageInfo& info = run.ImageInfos[imageIndex - 1];
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_INDEX>"), [&] { return number(imageIndex); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_TITLE>"),
                     [&] { return QString(row.Name).replace(u'_', u' '); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_FILENAME>"), [&] { return info.FileName; });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_FILEDATE_SHORT>"),
                     [&] { return FileTimeToText(info.FileTime, ShortDate); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_FILEDATE_LONG>"),
                     [&] { return FileTimeToText(info.FileTime, LongDate); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_FILETIME_SHORT>"),
                     [&] { return FileTimeToText(info.FileTime, ShortTime); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_FILETIME_LONG>"),
                     [&] { return FileTimeToText(info.FileTime, LongTime); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_FILESIZE>"), [&] { return info.FileSizeText; });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_WIDTH>"), [&] { return number(info.DisplayWidth); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_HEIGHT>"),
                     [&] { return number(info.DisplayHeight); });
        tags.replace(QLatin1StringView("<QUILLOMAR_THUMB_WIDTH>"), [&] { return number(info.ThumbWidth); });
        tags.replace(QLatin1StringView("<QUILLOMAR_THUMB_HEIGHT>"), [&] { return number(info.ThumbHeight); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_WIDTH_MAX>"),
                     [&] { return number(run.MaxImageWidth); });
        tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_HEIGHT_MAX>"),
                     [&] { return number(run.MaxImageHeight); });
        tags.replace(QLatin1StringView("<QUILLOMAR_THUMB_WIDTH_MAX>"),
                     [&] { return number(run.MaxThumbWidth); });
        tags.replace(QLatin1StringView("<QUILLOMAR_THUMB_HEIGHT_MAX>"),
                     [&] { return number(run.MaxThumbHeight); });
    }
    tags.replace(QLatin1StringView("<QUILLOMAR_IMAGE_COUNT>"), [&] { return number(run.ImageCount); });
    if (hasPage)
        tags.replace(QLatin1StringView("<QUILLOMAR_THUMBPAGE_INDEX>"), [&] { return number(pageIndex); });
    tags.replace(QLatin1StringView("<QUILLOMAR_THUMBPAGE_COUNT>"),
                 [&] { return number(run.ThumbPageCount); });
    tags.replace(QLatin1StringView("<QUILLOMAR_GALLERY_TITLE>"), [&] { return run.Project.Title; });
    tags.replace(QLatin1StringView("<QUILLOMAR_GALLERY_CREATIONDATE_SHORT>"),
                 [&] { return DateTimeToText(created, ShortDate); });
    tags.replace(QLatin1StringView("<QUILLOMAR_GALLERY_CREATIONDATE_LONG>"),
                 [&] { return DateTimeToText(created, LongDate); });
    tags.replace(QLatin1StringView("<QUILLOMAR_GALLERY_CREATIONTIME_SHORT>"),
                 [&] { return DateTimeToText(created, ShortTime); });
    tags.replace(QLatin1StringView("<QUILLOMAR_GALLERY_CREATIONTIME_LONG>"),
                 [&] { return DateTimeToText(created, LongTime); });
    if (hasImage) {
        for (const LinkTags& link : imageLinkTags)
            replaceLinkTags(tags, run, link, imageIndex, run.ImageCount, linksOk);
    }
    if (hasPage) {
        tags.replace(QLatin1StringView("<QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>"),
                     [&] { return run.DirectThumbPageLinks; });
        for (const LinkTags& link : thumbLinkTags)
            replaceLinkTags(tags, run, link, pageIndex, run.ThumbPageCount, linksOk);
    }
    if (ok)
        *ok = linksOk;
    return result;
}

QString ExpandDescriptionTags(const GalleryRun& run, const QString& text, int imageIndex, int pageIndex,
                              bool* ok) {
    bool allOk = true;
    QString result = text;
    const auto expand = [&](const QString& part) {
        bool partOk = true;
        const QString expanded = ExpandTemplateTags(run, part, imageIndex, pageIndex, &partOk);
        allOk = allOk && partOk;
        return expanded;
    };
    const auto replaceBlock = [&](QLatin1StringView prefix, QLatin1StringView tag, QLatin1StringView fullTag,
                                  const QString& header, const QString& body, const QString& footer) {
        if (!result.contains(prefix, Qt::CaseInsensitive))
            return;
        const QString h = expand(header);
        const QString d = expand(body);
        const QString f = expand(footer);
        result.replace(tag, d, Qt::CaseInsensitive);
        result.replace(fullTag, h + d + f, Qt::CaseInsensitive);
    };

    if (IsRunImage(run, imageIndex)) {
        const ImageEntry& row = run.Images[imageIndex - 1];
        const GalleryProject& project = run.Project;
        replaceBlock(QLatin1StringView("<QUILLOMAR_IMAGE_DESCRIPTION"),
                     QLatin1StringView("<QUILLOMAR_IMAGE_DESCRIPTION>"),
                     QLatin1StringView("<QUILLOMAR_IMAGE_DESCRIPTION_FULL>"),
                     project.ImageDescriptions.Header, row.Description, project.ImageDescriptions.Footer);
        replaceBlock(QLatin1StringView("<QUILLOMAR_THUMB_DESCRIPTION"),
                     QLatin1StringView("<QUILLOMAR_THUMB_DESCRIPTION>"),
                     QLatin1StringView("<QUILLOMAR_THUMB_DESCRIPTION_FULL>"),
                     project.ThumbDescriptions.Header, row.ThumbDescription,
                     project.ThumbDescriptions.Footer);
    }
    if (ok)
        *ok = allOk;
    return result;
}
