/*
 * Builds the HTML page that wraps a single image, together with its links and its slide-show
 * refresh. WrapperPageText first asks WrapperRefreshTarget where the page should move on to,
 * builds the link bar, and then prints head, user code, bar and image line in document order. The
 * image line itself comes from WrapperImageLine. Failures from links, tags and the image line meet
 * in one flag that is checked after the last line, whereas a refresh target that cannot be found
 * ends the work before anything is printed.
 */
#include "wrapperpage.h"

#include "builder/htmlcolor.h"
#include "builder/pagearithmetic.h"
#include "builder/pagelinks.h"
#include "builder/pageurl.h"
#include "builder/templatetags.h"
#include "builder/wrapperimage.h"
#include "platform/productinfo.h"
#include "project/enumerations.h"

using Enumerations::LayoutType;
using Enumerations::LinkPlacement;
using Enumerations::SlideShowAfterImage;
using Enumerations::SlideShowStartOver;

namespace {

QString bodyLine(const GalleryRun& run) {
    const ImagePageSettings& settings = run.Project.ImagePage;
    // The same backdrop as the thumbnail pages is used under their name.
    const QString stem = settings.Backdrop == run.Project.ThumbnailPage.Backdrop ? "_backdrop_thumbpage"
                                                                                 : "_backdrop_imagepage";
    return PageBodyLine(settings.Colors, BackdropAttribute(run, stem, settings.Backdrop));
}

// ok is only ever lowered here, so the caller may pass a flag that already records an earlier
// failure. A run with one image gets no bar at all, which leaves out the index link as well.
QString linkBar(const GalleryRun& run, int imageIndex, bool& ok) {
    const PageLinkSet& links = run.Project.ImagePage.Links;
    const int total = run.ImageCount;
    if (total == 1)
        return QString();
    // The returned text is an opened anchor, which the user of it must close. Finding the target
    // can fail, which is why href reports into ok and graphic does not.
    const auto href = [&](PageLinkKind kind) {
        bool hrefOk = true;
        const QString anchor = BuildPageLinkHref(run, kind, imageIndex, total, &hrefOk);
        ok = ok && hrefOk;
        return anchor;
    };
    const auto graphic = [&](PageLinkKind kind) {
        return BuildPageLinkGraphic(run, kind, imageIndex, total);
    };
    const auto leading = [&](const PageLink& link, PageLinkKind kind) {
        return LeadingGraphicLinkPiece(link, href(kind), graphic(kind));
    };
    const auto trailing = [&](const PageLink& link, PageLinkKind kind) {
        return TrailingGraphicLinkPiece(link, href(kind), graphic(kind));
    };
    // The index link shows its graphic on both sides of its label.
    QString index;
    // Only this layout gets an index link; in the others index stays empty and adds nothing to the
    // bar.
    if (is(run.Project.Layout.LayoutType, LayoutType::SingleFrame)) {
        const PageLink& link = links.Index;
        const QString h = href(PageLinkKind::ImageIndexLink);
        const QString g = graphic(PageLinkKind::ImageIndexLink);
        if (link.Graphic.isEmpty()) {
            index = h + link.Label + "</A>";
        } else {
            // Every part is an anchor of its own to the same target. With a label the result is
            // graphic, label, graphic, parted by non-breaking spaces; without one it is a single
            // graphic and a space.
            index = h + g + "</A>&nbsp;";
            if (!link.Label.isEmpty())
                index += h + link.Label + "</A>&nbsp;" + h + g + "</A>";
        }
    }
    return leading(links.First, PageLinkKind::ImageFirstLink) +
           leading(links.Previous, PageLinkKind::ImagePreviousLink) + index +
           trailing(links.Next, PageLinkKind::ImageNextLink) +
           trailing(links.Last, PageLinkKind::ImageLastLink);
}

} // namespace

// An empty string and an empty optional mean different things here: the first is a page that
// simply does not refresh, the second an error that must stop the page.
std::optional<QString> WrapperRefreshTarget(const GalleryRun& run, int imageIndex) {
    const GalleryProject& project = run.Project;
    const SlideShowSettings& show = project.SlideShow;
    if (!is(project.Layout.LayoutType, LayoutType::SingleFrame) || show.Enabled != 1)
        return QString();
    // Looked up only when a setting asks for it, so an image without a thumbnail page does no harm
    // to the other choices.
    const auto thumbPageOfImage = [&]() -> std::optional<QString> {
        const int page = GetThumbPageOfImage(project, imageIndex);
        if (page < 1)
            return std::nullopt;
        return ThumbPageFileName(project, page);
    };
    // Every image but the last. With NextImage, image 3 of 10 leads to the wrapper page of image
    // 4; a setting that is neither of the two tested leads to the first thumbnail page.
    if (imageIndex < run.ImageCount) {
        if (is(show.AfterImage, SlideShowAfterImage::NextImage))
            return WrapperPageFileName(run, imageIndex + 1);
        if (is(show.AfterImage, SlideShowAfterImage::ThumbPageOfImage))
            return thumbPageOfImage();
        return ThumbPageFileName(project, 1);
    }
    // For the last image the two thumbnail-page choices of AfterImage still win. StartOverWith
    // counts only when neither applies, as with NextImage, where no next image exists.
    if (is(show.AfterImage, SlideShowAfterImage::ThumbPageOfImage))
        return thumbPageOfImage();
    if (is(show.AfterImage, SlideShowAfterImage::FirstThumbPage))
        return ThumbPageFileName(project, 1);
    if (is(show.StartOverWith, SlideShowStartOver::FirstThumbPage))
        return ThumbPageFileName(project, 1);
    if (is(show.StartOverWith, SlideShowStartOver::FirstImage))
        return WrapperPageFileName(run, 1);
    // No new round is wanted, so the show comes to rest on the last image.
    return QString();
}

std::optional<QString> WrapperPageText(const GalleryRun& run, int imageIndex) {
    const GalleryProject& project = run.Project;
    const ImagePageSettings& settings = project.ImagePage;
    bool ok = true;
    // Wrapper pages have no thumbnail page number, so -1 is passed in its place.
    const auto expandTemplate = [&](const QString& text) {
        bool expandedOk = true;
        const QString expanded = ExpandTemplateTags(run, text, imageIndex, -1, &expandedOk);
        ok = ok && expandedOk;
        return expanded;
    };
    // expandTemplate records its own failure in ok, so only the description step has to be added
    // here.
    const auto expandBoth = [&](const QString& text) {
        bool expandedOk = true;
        const QString expanded =
            ExpandDescriptionTags(run, expandTemplate(text), imageIndex, -1, &expandedOk);
        ok = ok && expandedOk;
        return expanded;
    };
    QString page;
    const auto print = [&page](const QString& line) {
        page += line;
        page += QLatin1StringView("\r\n");
    };

    const std::optional<QString> refresh = WrapperRefreshTarget(run, imageIndex);
    if (!refresh)
        return std::nullopt;
    const bool barAbove = is(settings.Links.Placement, LinkPlacement::Above, LinkPlacement::AboveAndBelow);
    const bool barBelow = is(settings.Links.Placement, LinkPlacement::Below, LinkPlacement::AboveAndBelow);
    // Built before the printing and used for both places. A link that cannot be resolved lowers
    // ok, but only when a bar is wanted.
    const QString bar = barAbove || barBelow ? linkBar(run, imageIndex, ok) : QString();

    print("<HTML>");
    print("<HEAD>");
    print("<TITLE>" + project.Title + " Image " + QString::number(imageIndex) + " of " +
          QString::number(run.ImageCount) + "</TITLE>");
    print("<META NAME=\"GENERATOR\" CONTENT=\"" + ProductGenerator + "\">");
    // The target is a bare file name, so it becomes a URL only here.
    if (!refresh->isEmpty())
        print("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"" + project.SlideShow.Delay +
              "; URL=" + PageUrl(*refresh) + "\">");
    print("  <!-- BEGIN USER DEFINED HEAD CODE -->");
    // The head code gets template tags only; the body and image code below also gets description
    // tags.
    print(expandTemplate(settings.HeadCode));
    print("  <!-- END USER DEFINED HEAD CODE -->");
    print("</HEAD>");
    print("");
    print(bodyLine(run));
    print("<!-- BEGIN USER DEFINED BODY HEADER -->");
    print(expandBoth(settings.BodyHeader));
    print("<!-- END USER DEFINED BODY HEADER -->");
    print("");
    if (barAbove) {
        print(bar);
        print("<BR>");
    }
    print("<!-- BEGIN USER DEFINED IMAGE HEADER -->");
    print(expandBoth(settings.ImageHeader));
    print("<!-- END USER DEFINED IMAGE HEADER -->");
    print("");
    // WrapperImageLine overwrites its flag with true on success, so it gets one of its own.
    // Passing ok directly would erase a failure recorded earlier.
    bool imageOk = true;
    print(WrapperImageLine(run, imageIndex, &imageOk));
    ok = ok && imageOk;
    print("");
    print("<!-- BEGIN USER DEFINED IMAGE FOOTER -->");
    print(expandBoth(settings.ImageFooter));
    print("<!-- END USER DEFINED IMAGE FOOTER -->");
    print("");
    if (barBelow) {
        print("<BR>");
        print(bar);
    }
    print("");
    print("");
    print("<!-- BEGIN USER DEFINED BODY FOOTER -->");
    print(expandBoth(settings.BodyFooter));
    print("<!-- END USER DEFINED BODY FOOTER -->");
    print("");
    print("</BODY>");
    print("</HTML>");
    // Checked last because the user code up to the body footer can still lower the flag.
    if (!ok)
        return std::nullopt;
    return page;
}
