/*
 * Builds the HTML for moving between gallery pages: opening anchors, link pictures, and the row of
 * numbered thumbnail page links. The kind of a link selects its settings record, its target page
 * and its picture's file stem, while the current position and the total decide whether it has a
 * target at all. The two piece functions at the end join an anchor, a picture and a label into
 * finished markup, closing the anchors that BuildPageLinkHref leaves open.
 */
#include "pagelinks.h"

#include <algorithm>
#include <cmath>

#include "builder/pagearithmetic.h"
#include "builder/pageurl.h"
#include "project/settingsrules.h"

namespace {

bool isFirstKind(PageLinkKind kind) {
    return kind == PageLinkKind::ImageFirstLink || kind == PageLinkKind::ImagePreviousLink ||
           kind == PageLinkKind::ThumbnailFirstLink || kind == PageLinkKind::ThumbnailPreviousLink;
}

bool isLastKind(PageLinkKind kind) {
    return kind == PageLinkKind::ImageNextLink || kind == PageLinkKind::ImageLastLink ||
           kind == PageLinkKind::ThumbnailNextLink || kind == PageLinkKind::ThumbnailLastLink;
}

bool isKnownKind(PageLinkKind kind) {
    // A kind cast from a number outside 0 to 8 fails here, so BuildPageLinkHref returns before its
    // switch.
    return int(kind) >= 0 && int(kind) <= 8;
}

// First and previous have no target on position 1, next and last on the last one.
bool hasNoTarget(PageLinkKind kind, int current, int total) {
    return (isFirstKind(kind) && current == 1) || (isLastKind(kind) && current == total);
}

// The second suffix names the end of the gallery where the link is disabled. The index link has
// one stem, as it is never disabled.
const char* graphicStem(PageLinkKind kind, bool disabled) {
    switch (kind) {
    case PageLinkKind::ImageFirstLink:
        return disabled ? "_imagelink_first_first" : "_imagelink_first";
    case PageLinkKind::ImagePreviousLink:
        return disabled ? "_imagelink_previous_first" : "_imagelink_previous";
    case PageLinkKind::ImageNextLink:
        return disabled ? "_imagelink_next_last" : "_imagelink_next";
    case PageLinkKind::ImageLastLink:
        return disabled ? "_imagelink_last_last" : "_imagelink_last";
    case PageLinkKind::ImageIndexLink:
        return "_imagelink_index";
    case PageLinkKind::ThumbnailFirstLink:
        return disabled ? "_thumblink_first_first" : "_thumblink_first";
    case PageLinkKind::ThumbnailPreviousLink:
        return disabled ? "_thumblink_previous_first" : "_thumblink_previous";
    case PageLinkKind::ThumbnailNextLink:
        return disabled ? "_thumblink_next_last" : "_thumblink_next";
    case PageLinkKind::ThumbnailLastLink:
        return disabled ? "_thumblink_last_last" : "_thumblink_last";
    }
    return "";
}

QString anchorOf(const QString& href) {
    return QStringLiteral("<A HREF=\"") + href + QStringLiteral("\">");
}

// The opening anchor of a link to a page file.
QString anchor(const QString& page) {
    return anchorOf(PageUrl(page));
}

// The opening anchor of a link to the anchor name in a page file.
QString anchor(const QString& page, const QString& name) {
    // Page and name are encoded separately, so the # between them stays a separator.
    return anchorOf(PageUrl(page) + u'#' + PageUrl(name));
}

} // namespace

// Points into the project, so the result is valid only as long as the project is; null for an
// unknown kind.
const PageLink* PageLinkRecord(const GalleryProject& project, PageLinkKind kind) {
    switch (kind) {
    case PageLinkKind::ImageFirstLink:
        return &project.ImagePage.Links.First;
    case PageLinkKind::ImagePreviousLink:
        return &project.ImagePage.Links.Previous;
    case PageLinkKind::ImageNextLink:
        return &project.ImagePage.Links.Next;
    case PageLinkKind::ImageLastLink:
        return &project.ImagePage.Links.Last;
    case PageLinkKind::ImageIndexLink:
        return &project.ImagePage.Links.Index;
    case PageLinkKind::ThumbnailFirstLink:
        return &project.ThumbnailPage.Links.First;
    case PageLinkKind::ThumbnailPreviousLink:
        return &project.ThumbnailPage.Links.Previous;
    case PageLinkKind::ThumbnailNextLink:
        return &project.ThumbnailPage.Links.Next;
    case PageLinkKind::ThumbnailLastLink:
        return &project.ThumbnailPage.Links.Last;
    }
    return nullptr;
}

QString ThumbPageFileName(const GalleryProject& project, int page) {
    return project.ThumbnailPage.FilePrefix + QString::number(page) + project.ThumbnailPage.FileExtension;
}

// Both lists are checked, since an index valid in one may lie past the end of the other.
bool IsRunImage(const GalleryRun& run, int imageIndex) {
    return imageIndex >= 1 && imageIndex <= run.Images.size() && imageIndex <= run.ImageInfos.size();
}

// The index is 1-based; outside the list the name is empty and only the extension comes back.
QString WrapperPageFileName(const GalleryRun& run, int imageIndex) {
    const QString name =
        imageIndex >= 1 && imageIndex <= run.Images.size() ? run.Images[imageIndex - 1].Name : QString();
    return name + run.Project.ImagePage.FileExtension;
}

// An empty result has two meanings, told apart by ok: true when the link simply has no target,
// false when the thumbnail page of an image could not be found. ok may be null.
QString BuildPageLinkHref(const GalleryRun& run, PageLinkKind kind, int current, int total, bool* ok) {
    if (ok)
        *ok = true;
    if (!isKnownKind(kind))
        return QString();
    // A single page has no neighbours to link to, but the index link still leads back to the
    // thumbnails.
    if (total == 1 && kind != PageLinkKind::ImageIndexLink)
        return QString();
    if (hasNoTarget(kind, current, total))
        return QString();

    const GalleryProject& project = run.Project;
    switch (kind) {
    case PageLinkKind::ImageFirstLink:
        return anchor(WrapperPageFileName(run, 1));
    case PageLinkKind::ImagePreviousLink:
        return anchor(WrapperPageFileName(run, current - 1));
    case PageLinkKind::ImageNextLink:
        return anchor(WrapperPageFileName(run, current + 1));
    case PageLinkKind::ImageLastLink:
        return anchor(WrapperPageFileName(run, total));
    case PageLinkKind::ImageIndexLink: {
        const int page = GetThumbPageOfImage(project, current);
        // A current below 1 is caught too, because the page lookup gives 0 for it; the list access
        // below relies on both tests.
        if (page < 1 || current > run.Images.size()) {
            if (ok)
                *ok = false;
            return QString();
        }
        return anchor(ThumbPageFileName(project, page), run.Images[current - 1].Name);
    }
    case PageLinkKind::ThumbnailFirstLink:
        return anchor(ThumbPageFileName(project, 1));
    case PageLinkKind::ThumbnailPreviousLink:
        return anchor(ThumbPageFileName(project, current - 1));
    case PageLinkKind::ThumbnailNextLink:
        return anchor(ThumbPageFileName(project, current + 1));
    case PageLinkKind::ThumbnailLastLink:
        return anchor(ThumbPageFileName(project, total));
    }
    return QString();
}

QString BuildPageLinkGraphic(const GalleryRun& run, PageLinkKind kind, int current, int total) {
    const PageLink* link = PageLinkRecord(run.Project, kind);
    if (total == 1 || !link)
        return QString();
    const bool disabled = kind != PageLinkKind::ImageIndexLink && hasNoTarget(kind, current, total);
    // There is no fallback from one picture to the other: a disabled link without its own picture
    // shows nothing.
    const QString& configured = disabled ? link->DisabledGraphic : link->Graphic;
    // Without a configured picture no file is copied, so there is nothing to show.
    if (configured.isEmpty())
        return QString();
    return QStringLiteral("<IMG SRC=\"") +
           CopiedPictureUrl(run, QLatin1String(graphicStem(kind, disabled)), configured) +
           QStringLiteral("\" BORDER=\"0\" ALIGN=\"MIDDLE\">");
}

QString BuildDirectThumbPageLinks(const GalleryRun& run, int currentPage) {
    const GalleryProject& project = run.Project;
    const qint64 pageCount = run.ThumbPageCount;
    qint64 first = 1;
    qint64 last = pageCount;

    // An empty or unreadable box lists every page, as a limit below 1 does.
    const std::optional<double> limit = ReadNumberText(project.ThumbnailPage.Links.MaxDirectLinks);
    if (limit && *limit >= 1) {
        // The cap keeps a huge number within what a 64-bit integer can hold, with room for the
        // sums below.
        const double rounded = std::min(std::nearbyint(*limit), 1e12);
        const qint64 m = qint64(rounded);
        // An even limit puts the extra page after the current one: 10 gives 4 before and 5 after,
        // so page 10 of 30 lists 6 to 15. An odd 5 gives 2 on each side.
        const qint64 before = m % 2 == 0 ? m / 2 - 1 : m / 2;
        const qint64 after = m / 2;
        first = currentPage - before;
        last = currentPage + after;
        // Pages missing at the start are added at the end: page 2 of 30 with limit 10 gives -2 to
        // 7, which becomes 1 to 10.
        if (first < 1) {
            last += 1 - first;
            first = 1;
        }
        // The same at the other end: page 29 of 30 gives 25 to 34, which becomes 21 to 30.
        if (last > pageCount) {
            first -= last - pageCount;
            last = pageCount;
        }
        // Needed when there are fewer pages than the limit: with 4 pages the shift above can push
        // first below 1, and the row is then 1 to 4.
        first = std::max<qint64>(first, 1);
        last = std::min(last, pageCount);
    }

    QString links;
    for (qint64 p = first; p <= last; ++p) {
        const QString number = QString::number(p);
        // The current page is plain text, without an anchor.
        if (p == currentPage)
            links += number + u' ';
        else
            links += anchor(ThumbPageFileName(project, int(p))) + number + QStringLiteral("</A> ");
    }
    // The last separator goes, because the dots after the row bring their own space.
    if (links.endsWith(u' '))
        links.chop(1);
    // The dots lead to the nearest page not listed: for a row of 6 to 15 they link to 5 and, at
    // the other end, to 16.
    if (first > 1)
        links.prepend(anchor(ThumbPageFileName(project, int(first - 1))) + QStringLiteral("...</A> "));
    if (last < pageCount)
        links += u' ' + anchor(ThumbPageFileName(project, int(last + 1))) + QStringLiteral("...</A>");
    return links;
}

// href must be an opening anchor, since each part adds its own closing tag. With a picture and a
// label, both get a separate anchor to the same target, picture first.
QString LeadingGraphicLinkPiece(const PageLink& link, const QString& href, const QString& graphic) {
    if (link.Graphic.isEmpty())
        return href + link.Label + "</A>&nbsp;";
    QString piece = href + graphic + "</A>&nbsp;";
    if (!link.Label.isEmpty())
        piece += href + link.Label + "</A>&nbsp;";
    return piece;
}

// Mirrors the leading piece: the space comes in front and the label before the picture, so the
// picture stands at the outer end.
QString TrailingGraphicLinkPiece(const PageLink& link, const QString& href, const QString& graphic) {
    if (link.Graphic.isEmpty())
        return "&nbsp;" + href + link.Label + "</A>";
    QString piece = "&nbsp;";
    if (!link.Label.isEmpty())
        piece += href + link.Label + "</A>&nbsp;";
    return piece + href + graphic + "</A>";
}
