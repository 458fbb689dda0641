/*
 * Replaces template tags in user text with values of the run. ExpandTemplateTags handles the
 * general tags in a fixed order through one TagReplacer working on a copy of the text, and takes
 * the page links from two tables. ExpandDescriptionTags handles the four description tags and
 * sends each description part through ExpandTemplateTags before inserting it. It leaves the
 * general tags in its own text alone, so a caller who wants both kinds calls both functions. A
 * failed link does not stop the work; it is gathered into the ok flag while the text is still
 * completed.
 */
#include "templatetags.h"

#include "builder/pagelinks.h"
#include "builder/templatetaglist.h"
#include "project/fileutils.h"

namespace {

// Keeps a reference to the caller's string and changes it in place, so the string must outlive the
// replacer. Each call sees what earlier calls inserted: a tag inside an inserted value is expanded
// if its own turn comes later, and stays if its turn has passed.
class TagReplacer {
public:
    explicit TagReplacer(QString& text) : text(text) {}

    // Replaces every occurrence of the tag in one scan; the value is only worked
    // out when the tag is there.
    template <typename ValueFn> void replace(QLatin1StringView tag, ValueFn value) {
        // The test comes first so that value() runs once at most, however often the tag occurs.
        // For links this also means that a tag nobody typed cannot fail the run.
        if (text.contains(tag, Qt::CaseInsensitive))
            text.replace(tag, value(), Qt::CaseInsensitive);
    }

private:
    QString& text;
};

// One link in its two forms, which share a kind and therefore a target.
struct LinkTags {
    QLatin1StringView textTag;
    QLatin1StringView graphicTag;
    PageLinkKind kind;
};

// current and total are both image numbers or both thumbnail page numbers, to suit the link's
// kind. The record is dereferenced unchecked, so each kind in the tables must have one in the
// project.
void replaceLinkTags(TagReplacer& tags, const GalleryRun& run, const LinkTags& link, int current, int total,
                     bool& ok) {
    const PageLink& record = *PageLinkRecord(run.Project, link.kind);
    // Yields the opening anchor, which the callers close with "</A>". It runs only for a tag that
    // is present and has a label or graphic, and one failure keeps ok false whatever later links
    // return.
    const auto href = [&] {
        bool hrefOk = true;
        const QString anchor = BuildPageLinkHref(run, link.kind, current, total, &hrefOk);
        ok = ok && hrefOk;
        return anchor;
    };
    tags.replace(link.textTag, [&] {
        // A link without a label removes its tag, leaving no empty anchor behind.
        return record.Label.isEmpty() ? QString() : href() + record.Label + QStringLiteral("</A>");
    });
    tags.replace(link.graphicTag, [&] {
        if (record.Graphic.isEmpty())
            return QString();
        return href() + BuildPageLinkGraphic(run, link.kind, current, total) + QStringLiteral("</A>");
    });
}

// Expanded with the image index against ImageCount.
const LinkTags imageLinkTags[] = {
    {TemplateTag::FirstImage, TemplateTag::FirstImageGraphic, PageLinkKind::ImageFirstLink},
    {TemplateTag::PreviousImage, TemplateTag::PreviousImageGraphic, PageLinkKind::ImagePreviousLink},
    {TemplateTag::NextImage, TemplateTag::NextImageGraphic, PageLinkKind::ImageNextLink},
    {TemplateTag::LastImage, TemplateTag::LastImageGraphic, PageLinkKind::ImageLastLink},
    {TemplateTag::IndexPage, TemplateTag::IndexPageGraphic, PageLinkKind::ImageIndexLink},
};

// Expanded with the page index against ThumbPageCount.
const LinkTags thumbLinkTags[] = {
    {TemplateTag::FirstThumbnailPage, TemplateTag::FirstThumbnailPageGraphic,
     PageLinkKind::ThumbnailFirstLink},
    {TemplateTag::PreviousThumbnailPage, TemplateTag::PreviousThumbnailPageGraphic,
     PageLinkKind::ThumbnailPreviousLink},
    {TemplateTag::NextThumbnailPage, TemplateTag::NextThumbnailPageGraphic, PageLinkKind::ThumbnailNextLink},
    {TemplateTag::LastThumbnailPage, TemplateTag::LastThumbnailPageGraphic, PageLinkKind::ThumbnailLastLink},
};

QString number(qint64 value) {
    return QString::number(value);
}

} // namespace

QString ExpandTemplateTags(const GalleryRun& run, const QString& text, int imageIndex, int pageIndex,
                           bool* ok) {
    bool linksOk = true;
    QString result = text;
    // Text without a tag start is returned unchanged, which spares it the many searches below. ok
    // must still be set here, since the caller may read it.
    if (!result.contains(QLatin1StringView("<QUILLOMAR_"), Qt::CaseInsensitive)) {
        if (ok)
            *ok = true;
        return result;
    }

    TagReplacer tags(result);
    // An index outside the run counts as no image, so the list accesses below stay within range.
    const bool hasImage = imageIndex != -1 && IsRunImage(run, imageIndex);
    const bool hasPage = pageIndex != -1;
    // Converted once, so the four creation tags show the same moment in local time.
    const QDateTime created = run.CreationDate.toLocalTime();

    if (hasImage) {
        // Positions count from 1 and the lists from 0: image 3 is Images[2] and ImageInfos[2].
        const ImageEntry& row = run.Images[imageIndex - 1];
        const ImageInfo& info = run.ImageInfos[imageIndex - 1];
        tags.replace(TemplateTag::ImageIndex, [&] { return number(imageIndex); });
        // Works on a copy, so the row keeps its name: "Blue_Lake" is shown as "Blue Lake".
        tags.replace(TemplateTag::ImageTitle, [&] { return QString(row.Name).replace(u'_', u' '); });
        tags.replace(TemplateTag::ImageFileName, [&] { return info.FileName; });
        tags.replace(TemplateTag::ImageFileDateShort,
                     [&] { return FileTimeToText(info.FileTime, ShortDate); });
        tags.replace(TemplateTag::ImageFileDateLong, [&] { return FileTimeToText(info.FileTime, LongDate); });
        tags.replace(TemplateTag::ImageFileTimeShort,
                     [&] { return FileTimeToText(info.FileTime, ShortTime); });
        tags.replace(TemplateTag::ImageFileTimeLong, [&] { return FileTimeToText(info.FileTime, LongTime); });
        tags.replace(TemplateTag::ImageFileSize, [&] { return info.FileSizeText; });
        tags.replace(TemplateTag::ImageWidth, [&] { return number(info.DisplayWidth); });
        tags.replace(TemplateTag::ImageHeight, [&] { return number(info.DisplayHeight); });
        tags.replace(TemplateTag::ThumbnailWidth, [&] { return number(info.ThumbWidth); });
        tags.replace(TemplateTag::ThumbnailHeight, [&] { return number(info.ThumbHeight); });
        tags.replace(TemplateTag::ImageWidthMaximum, [&] { return number(run.MaxImageWidth); });
        tags.replace(TemplateTag::ImageHeightMaximum, [&] { return number(run.MaxImageHeight); });
        tags.replace(TemplateTag::ThumbnailWidthMaximum, [&] { return number(run.MaxThumbWidth); });
        tags.replace(TemplateTag::ThumbnailHeightMaximum, [&] { return number(run.MaxThumbHeight); });
    }
    tags.replace(TemplateTag::ImageCount, [&] { return number(run.ImageCount); });
    if (hasPage)
        tags.replace(TemplateTag::ThumbnailPageIndex, [&] { return number(pageIndex); });
    tags.replace(TemplateTag::ThumbnailPageCount, [&] { return number(run.ThumbPageCount); });
    tags.replace(TemplateTag::GalleryTitle, [&] { return run.Project.Title; });
    tags.replace(TemplateTag::GalleryCreationDateShort, [&] { return DateTimeToText(created, ShortDate); });
    tags.replace(TemplateTag::GalleryCreationDateLong, [&] { return DateTimeToText(created, LongDate); });
    tags.replace(TemplateTag::GalleryCreationTimeShort, [&] { return DateTimeToText(created, ShortTime); });
    tags.replace(TemplateTag::GalleryCreationTimeLong, [&] { return DateTimeToText(created, LongTime); });
    if (hasImage) {
        for (const LinkTags& link : imageLinkTags)
            replaceLinkTags(tags, run, link, imageIndex, run.ImageCount, linksOk);
    }
    if (hasPage) {
        // Goes in before the page link tags, so such a tag inside the inserted links is expanded
        // too.
        tags.replace(TemplateTag::DirectThumbnailPageLinks, [&] { return run.DirectThumbPageLinks; });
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
    // Uses the caller's image and page for each part and gathers the failures of them all.
    const auto expand = [&](const QString& part) {
        bool partOk = true;
        const QString expanded = ExpandTemplateTags(run, part, imageIndex, pageIndex, &partOk);
        allOk = allOk && partOk;
        return expanded;
    };
    // The prefix is the plain tag without its ">", so one search finds the plain and the full
    // form, and the three parts are expanded only when one of them is there. The plain tag gets
    // the description alone, the full tag gets header, description and footer. With "A", "b" and
    // "C" they become "b" and "AbC".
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
        replaceBlock(TemplateTag::ImageDescription.chopped(1), TemplateTag::ImageDescription,
                     TemplateTag::ImageDescriptionFull, project.ImageDescriptions.Header, row.Description,
                     project.ImageDescriptions.Footer);
        // Runs on the result of the first block, so a thumbnail description tag inside an inserted
        // image description is replaced as well.
        replaceBlock(TemplateTag::ThumbnailDescription.chopped(1), TemplateTag::ThumbnailDescription,
                     TemplateTag::ThumbnailDescriptionFull, project.ThumbDescriptions.Header,
                     row.ThumbDescription, project.ThumbDescriptions.Footer);
    }
    if (ok)
        *ok = allOk;
    return result;
}
