/*
 * Builds the HTML text of one thumbnail page as a single string. ThumbnailPageText makes sure the
 * run carries the direct links of the requested page and hands over to pageText, which prints
 * head, user code, link bar, image table and footer in document order. The table is filled by
 * WriteThumbnailCell for the image positions that ThumbnailPageImages assigns to the page. A
 * failed tag expansion or cell does not stop the printing: it is remembered in one flag, and the
 * finished text is then dropped in favour of an empty result.
 */
#include "thumbnailpage.h"

#include <algorithm>

#include "builder/htmlcolor.h"
#include "builder/pagearithmetic.h"
#include "builder/pagelinks.h"
#include "builder/pageurl.h"
#include "builder/templatetags.h"
#include "builder/thumbcell.h"
#include "platform/productinfo.h"
#include "project/enumerations.h"

using Enumerations::LayoutType;
using Enumerations::LinkPlacement;
using Enumerations::SlideShowBeginWith;
using Enumerations::TableAlignment;

namespace {

// Where the auto-started slide show goes first: always image 1.
QString autoStartUrl(const GalleryRun& run) {
    // With wrapper pages on, the show starts on the page of image 1. Otherwise it opens the
    // picture itself: the source file in a preview, the file in the images folder in other modes.
    // first() must not be called on an empty list, so pageText comes here only after IsRunImage
    // has accepted image 1.
    if (run.Project.ImagePage.Use == 1)
        return PageUrl(WrapperPageFileName(run, 1));
    if (run.Mode == GalleryMode::Preview)
        return SourceFileUrl(run.Images.first().SourcePath);
    return PageUrl(run.ImagesURLFolder + run.ImageInfos.first().FileName);
}

QString bodyLine(const GalleryRun& run) {
    const ThumbnailPageSettings& settings = run.Project.ThumbnailPage;
    return PageBodyLine(settings.Colors, BackdropAttribute(run, "_backdrop_thumbpage", settings.Backdrop));
}

// The direct links are taken from the run as they stand, so the run passed in must already hold
// those of page pageIndex; ThumbnailPageText sees to that.
QString linkBar(const GalleryRun& run, int pageIndex) {
    const PageLinkSet& links = run.Project.ThumbnailPage.Links;
    const int total = run.ThumbPageCount;
    const auto leading = [&](const PageLink& link, PageLinkKind kind) {
        return LeadingGraphicLinkPiece(link, BuildPageLinkHref(run, kind, pageIndex, total),
                                       BuildPageLinkGraphic(run, kind, pageIndex, total));
    };
    const auto trailing = [&](const PageLink& link, PageLinkKind kind) {
        return TrailingGraphicLinkPiece(link, BuildPageLinkHref(run, kind, pageIndex, total),
                                        BuildPageLinkGraphic(run, kind, pageIndex, total));
    };
    return leading(links.First, PageLinkKind::ThumbnailFirstLink) +
           leading(links.Previous, PageLinkKind::ThumbnailPreviousLink) +
           (links.DirectLinks == 1 ? run.DirectThumbPageLinks : QString()) +
           trailing(links.Next, PageLinkKind::ThumbnailNextLink) +
           trailing(links.Last, PageLinkKind::ThumbnailLastLink);
}

// Fit to page is centred like Center; its full width comes from tableLine. An unknown value gives
// an empty string.
QString divLine(int alignment) {
    switch (static_cast<TableAlignment>(alignment)) {
    case TableAlignment::FitToPage:
    case TableAlignment::Center:
        return "<DIV ALIGN=\"CENTER\">";
    case TableAlignment::Left:
        return "<DIV ALIGN=\"LEFT\">";
    case TableAlignment::Right:
        return "<DIV ALIGN=\"RIGHT\">";
    }
    return QString();
}

QString tableLine(const GalleryRun& run) {
    const ThumbnailTableSettings& table = run.Project.ThumbnailPage.Table;
    const QString color =
        table.UseBGColor == 1 ? "BGCOLOR=\"#" + ColorToHTMLHex(table.BGColor) + "\"" : QString();
    const QString background = BackdropAttribute(run, "_backdrop_thumbtable", table.Backdrop);
    const QString width =
        is(table.Alignment, TableAlignment::FitToPage) ? QStringLiteral(" WIDTH=\"100%\"") : QString();
    return "<TABLE " + color + background + " BORDER=" + table.Border + " CELLSPACING=\"" +
           table.CellSpacing + "\" CELLPADDING=\"" + table.CellPadding + "\"" + width + ">";
}

// Page-wide user code belongs to no single image, so its tags are expanded with -1 as the image
// index.
std::optional<QString> pageText(const GalleryRun& run, int pageIndex) {
    const GalleryProject& project = run.Project;
    const ThumbnailPageSettings& settings = project.ThumbnailPage;
    bool ok = true;
    const auto expand = [&](const QString& text) {
        bool expandedOk = true;
        const QString expanded = ExpandTemplateTags(run, text, -1, pageIndex, &expandedOk);
        // The flag can only go from true to false, so a later success does not hide an earlier
        // failure.
        ok = ok && expandedOk;
        return expanded;
    };
    QString page;
    const auto print = [&page](const QString& line) {
        page += line;
        page += QLatin1StringView("\r\n");
    };
    // A bar needs at least two thumbnail pages, whatever the placement setting says.
    const bool barAbove = run.ThumbPageCount > 1 &&
                          is(settings.Links.Placement, LinkPlacement::Above, LinkPlacement::AboveAndBelow);
    const bool barBelow = run.ThumbPageCount > 1 &&
                          is(settings.Links.Placement, LinkPlacement::Below, LinkPlacement::AboveAndBelow);
    // Built once and printed up to two times, so the bars above and below the table are identical.
    const QString bar = barAbove || barBelow ? linkBar(run, pageIndex) : QString();
    const SlideShowSettings& show = project.SlideShow;
    // All five conditions must hold before a refresh is printed. The IsRunImage test also protects
    // the first() calls in autoStartUrl.
    const bool autoStart = is(project.Layout.LayoutType, LayoutType::SingleFrame) && show.Enabled == 1 &&
                           is(show.BeginWith, SlideShowBeginWith::FirstThumbPage) && show.AutoStart == 1 &&
                           IsRunImage(run, 1);

    print("<HTML>");
    print("<HEAD>");
    print("<TITLE>" + project.Title + " Index Page " + QString::number(pageIndex) + " of " +
          QString::number(run.ThumbPageCount) + "</TITLE>");
    print("<META NAME=\"GENERATOR\" CONTENT=\"" + ProductGenerator + "\">");
    if (autoStart)
        print("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"" + show.AutoStartDelay + "; URL=" + autoStartUrl(run) +
              "\">");
    print("<!-- BEGIN USER DEFINED HEAD CODE -->");
    print(expand(settings.HeadCode));
    print("<!-- END USER DEFINED HEAD CODE -->");
    print("</HEAD>");
    print(bodyLine(run));
    print("");
    print("<!-- BEGIN USER DEFINED BODY HEADER -->");
    print(expand(settings.BodyHeader));
    print("<!-- END USER DEFINED BODY HEADER -->");
    print("");
    print(divLine(settings.Table.Alignment));
    if (barAbove)
        print(bar);
    print(tableLine(run));

    // Either number may be missing; the loop below then does not run and the table is printed
    // without rows.
    const std::optional<int> rows = ThumbTableNumber(settings.Table.Rows);
    const std::optional<int> columns = ThumbTableNumber(settings.Table.Columns);
    const ThumbPageImages images = ThumbnailPageImages(run, pageIndex);
    int i = images.First;
    // One past the last position of the page. With 10 images, 6 per page and 3 columns, page 2 has
    // First 7 and Count 4, so end is 11: the first row takes 7, 8 and 9, the second takes 10 and
    // is closed short, without filler cells.
    const int end = images.First + images.Count;
    for (int r = 1; rows && columns && r <= *rows && i < end; ++r) {
        print("<TR>");
        // The call stands to the left of the && on purpose: with the operands swapped, one failed
        // cell would keep the remaining cells from being written.
        for (int c = 1; c <= *columns && i < end; ++c, ++i)
            ok = WriteThumbnailCell(page, run, i, pageIndex) && ok;
        print("</TR>");
    }

    print("</TABLE>");
    if (barBelow)
        print(bar);
    print("</DIV>");
    print("");
    print("<!-- BEGIN USER DEFINED BODY FOOTER -->");
    print(expand(settings.BodyFooter));
    print("<!-- END USER DEFINED BODY FOOTER -->");
    print("");
    print("</BODY>");
    print("</HTML>");
    // A partly expanded page is never handed out, though all of its lines have been printed by
    // now.
    if (!ok)
        return std::nullopt;
    return page;
}

} // namespace

// Positions count from 1, and a Count of 0 marks a page without images, so callers can loop from
// First to First + Count without a special case.
ThumbPageImages ThumbnailPageImages(const GalleryRun& run, int pageIndex) {
    const qint64 perPage = ThumbImagesPerPage(run.Project);
    // The smallest of the three counts keeps each position valid in both Images and ImageInfos,
    // even when ImageCount is larger than a list.
    const int imageCount = int(std::min<qint64>({run.ImageCount, run.Images.size(), run.ImageInfos.size()}));
    if (perPage <= 0 || pageIndex < 1)
        return {1, 0};
    // perPage is 64 bits wide, so the product is computed in 64 bits and a high page number does
    // not overflow an int.
    const qint64 first = (pageIndex - 1) * perPage + 1;
    // A page past the end starts just after the last image: with 10 images and 6 per page, page 5
    // would start at 25 and yields First 11, Count 0.
    if (first > imageCount)
        return {int(std::min<qint64>(first, imageCount + 1)), 0};
    // The last page may be short: for page 2 of 10 images at 6 per page, the smaller of 6 and 10 -
    // 7 + 1 gives 4.
    return {int(first), int(std::min<qint64>(perPage, imageCount - first + 1))};
}

std::optional<QString> ThumbnailPageText(const GalleryRun& run, int pageIndex) {
    // The direct page-link tag and the link bar show this page's links.
    const QString links = BuildDirectThumbPageLinks(run, pageIndex);
    // When the run already holds the right links, the copy of the whole run below is saved.
    if (run.DirectThumbPageLinks == links)
        return pageText(run, pageIndex);
    // The caller's run is const and stays as it is; the copy lives until pageText has returned.
    GalleryRun pageRun = run;
    pageRun.DirectThumbPageLinks = links;
    return pageText(pageRun, pageIndex);
}
