/*
 * Builds the index page that holds the gallery's frames. IndexPageText writes the head and then,
 * by layout type, either a single frame or a thumbnail frame and an image frame; a type outside
 * these cases gets no FRAMESET. imageFrameSource chooses what the image frame shows first. The
 * page is put together in memory and returned to the caller.
 */
#include "indexpage.h"

#include "builder/pagelinks.h"
#include "builder/pageurl.h"
#include "builder/templatetags.h"
#include "platform/productinfo.h"
#include "project/enumerations.h"

using Enumerations::FrameSizingPriority;
using Enumerations::LayoutType;
using Enumerations::SlideShowBeginWith;

namespace {

// The image frame shows the first wrapper page, the first gallery image or, in a
// preview (which copies no images), the source file itself.
QString imageFrameSource(const GalleryRun& run) {
    const GalleryProject& project = run.Project;
    // Tested before the mode, so a preview with wrapper pages shows the first wrapper too, not the
    // source file.
    if (project.ImagePage.Use == 1)
        return PageUrl(WrapperPageFileName(run, 1));
    if (run.Mode == GalleryMode::Preview)
        return SourceFileUrl(run.Images.isEmpty() ? QString() : run.Images.first().SourcePath);
    // The name comes from the information pass, which must have run before. With no images the
    // address is that of the images folder alone.
    const QString fileName = run.ImageInfos.isEmpty() ? QString() : run.ImageInfos.first().FileName;
    return PageUrl(run.ImagesURLFolder + fileName);
}

} // namespace

QString IndexPageText(const GalleryRun& run) {
    const GalleryProject& project = run.Project;
    const FrameLayout& layout = project.Layout;
    QString page;
    const auto print = [&page](const QString& line) {
        page += line;
        page += QLatin1StringView("\r\n");
    };

    print("<HTML>");
    print("");
    print("<HEAD>");
    print("<TITLE>" + project.Title + "</TITLE>");
    print("<META NAME=\"GENERATOR\" CONTENT=\"" + ProductGenerator + "\">");
    print("<!-- BEGIN USER DEFINED HEAD CODE -->");
    print(ExpandTemplateTags(run, project.HeadCode, -1, -1));
    print("<!-- END USER DEFINED HEAD CODE -->");
    print("</HEAD>");
    print("");

    const QString firstThumbPage = PageUrl(ThumbPageFileName(project, 1));
    if (is(layout.LayoutType, LayoutType::SingleFrame)) {
        // BeginWith counts only while the slide show is on; otherwise the frame opens with the
        // first thumbnail page.
        const bool beginWithImage =
            project.SlideShow.Enabled == 1 && is(project.SlideShow.BeginWith, SlideShowBeginWith::FirstImage);
        const QString source = beginWithImage ? PageUrl(WrapperPageFileName(run, 1)) : firstThumbPage;
        // The first row takes the full height and leaves nothing for the second, so one FRAME is
        // enough.
        print("<FRAMESET ROWS=\"100%,*\" BORDER=\"0\">");
        print("<FRAME NAME=\"" + layout.ThumbFrameName + "\" SRC=\"" + source +
              "\" NORESIZE FRAMEBORDER=\"0\">");
        print("</FRAMESET>");
    } else if (between(layout.LayoutType, LayoutType::ThumbFrameLeft, LayoutType::ThumbFrameBottom)) {
        // Only one frame gets a written size; the other takes "*", the space left over. With a
        // ThumbFrameSize of 20 in percent and the priority not on the image frame, ThumbFrameLeft
        // gives COLS="20%,*" and ThumbFrameRight gives COLS="*,20%".
        const bool imageSizeSet = is(layout.FrameSizingPriority, FrameSizingPriority::ImageFrameSizeSet);
        const QString size = QString::number(imageSizeSet ? project.ImageFrameSize : project.ThumbFrameSize) +
                             (layout.FrameSizeInPercent == 1 ? "%" : "");
        const QString thumbSize = imageSizeSet ? QStringLiteral("*") : size;
        const QString imageSize = imageSizeSet ? size : QStringLiteral("*");
        // These attributes are written only to switch something off, and carry their own blanks so
        // that they can be joined directly.
        const QString resize = layout.FramesResizable == 1 ? QString() : QStringLiteral(" NORESIZE ");
        const QString frameBorder =
            layout.FrameBorders == 1 ? QString() : QStringLiteral(" FRAMEBORDER=\"0\" ");
        const QString border = layout.FrameBorders == 1 ? QString() : QStringLiteral(" BORDER=\"0\" ");

        const bool thumbFirst = is(layout.LayoutType, LayoutType::ThumbFrameLeft, LayoutType::ThumbFrameTop);
        const QString kind = is(layout.LayoutType, LayoutType::ThumbFrameLeft, LayoutType::ThumbFrameRight)
                                 ? QStringLiteral("COLS")
                                 : QStringLiteral("ROWS");
        const QString sizes = thumbFirst ? thumbSize + "," + imageSize : imageSize + "," + thumbSize;
        const auto frame = [&](const QString& name, const QString& source) {
            print("<FRAME NAME=\"" + name + "\" SRC=\"" + source + "\" " + resize + frameBorder + ">");
        };
        print("<FRAMESET " + kind + "=\"" + sizes + "\"" + border + ">");
        // Browsers match FRAME lines to the sizes by position, so this order has to follow the one
        // used for sizes; otherwise each page would land in the other's space.
        if (thumbFirst) {
            frame(layout.ThumbFrameName, firstThumbPage);
            frame(layout.ImageFrameName, imageFrameSource(run));
        } else {
            frame(layout.ImageFrameName, imageFrameSource(run));
            frame(layout.ThumbFrameName, firstThumbPage);
        }
        print("</FRAMESET>");
    }
    print("</HTML>");
    return page;
}
