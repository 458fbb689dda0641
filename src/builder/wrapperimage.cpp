/*
 * Builds the one HTML line that shows an image on its wrapper page. WrapperImageLine starts with
 * the IMG tag and wraps the line built so far first in the caption table and then in the
 * description table, so the description ends up outside the caption. The helpers turn the numeric
 * placement and alignment settings into cell attributes, and ArrangeTextCell puts the two cells in
 * order. Failed tag expansions are gathered in one flag while the line is still completed.
 */
#include "wrapperimage.h"

#include "builder/pageurl.h"
#include "builder/templatetags.h"
#include "builder/thumbcell.h"
#include "project/enumerations.h"

using Enumerations::CaptionPlacement;
using Enumerations::DescriptionPlacement;

namespace {

// Without size attributes the browser shows the picture at its own size, which is what KeepSize
// asks for.
QString sizeAttributes(const ResizeSettings& resize) {
    if (resize.KeepSize == 1)
        return QString();
    const QString unit = resize.SizesInPercent == 1 ? QStringLiteral("%") : QString();
    // Only one dimension is written here, and the browser derives the other from the picture. A
    // Width of 50 in percent gives WIDTH="50%" and no HEIGHT.
    if (resize.KeepAspectRatio == 1) {
        if (resize.SetWidth == 1)
            return "WIDTH=\"" + resize.Width + unit + "\"";
        return " HEIGHT=\"" + resize.Height + unit + "\"";
    }
    return "WIDTH=\"" + resize.Width + unit + "\" HEIGHT=\"" + resize.Height + unit + "\"";
}

// The attribute text for the two TD tags of a caption table; both stay empty for a placement or
// alignment out of range.
struct CaptionCells {
    QString caption;
    QString image;
};

// A caption beside the image is pushed towards it; above or below it the caption
// cell leans towards the image and the image cell away from the caption.
CaptionCells captionCells(int placement, int alignment) {
    static const char* const vertical[] = {"TOP", "CENTER", "BOTTOM"};
    static const char* const horizontal[] = {"LEFT", "CENTER", "RIGHT"};
    // The alignment is used as an index into the three-entry arrays below, so it must be tested
    // first.
    if (alignment < 0 || alignment > 2 ||
        !between(placement, CaptionPlacement::LeftOfImage, CaptionPlacement::BelowImage))
        return {};
    const auto cell = [](const char* align, const char* valign) {
        return QStringLiteral("ALIGN=\"") + QLatin1StringView(align) + QStringLiteral("\" VALIGN=\"") +
               QLatin1StringView(valign) + u'"';
    };
    switch (static_cast<CaptionPlacement>(placement)) {
    case CaptionPlacement::LeftOfImage:
        return {cell("RIGHT", vertical[alignment]), cell("RIGHT", vertical[alignment])};
    case CaptionPlacement::RightOfImage:
        return {cell("LEFT", vertical[alignment]), cell("LEFT", vertical[alignment])};
    // The alignment picks the horizontal position here and the vertical one beside the image.
    // Alignment 2 above the image gives the caption RIGHT and BOTTOM, the image RIGHT and TOP.
    case CaptionPlacement::AboveImage:
        return {cell(horizontal[alignment], "BOTTOM"), cell(horizontal[alignment], "TOP")};
    default:
        return {cell(horizontal[alignment], "TOP"), cell(horizontal[alignment], "BOTTOM")};
    }
}

// Beside the image the alignment moves the text vertically and the text stays left-aligned:
// alignment 1 gives VALIGN="CENTER" ALIGN="LEFT". Above or below the image it moves the text
// horizontally, and the vertical side is the one next to the image.
QString descriptionCell(int placement, int alignment) {
    static const char* const vertical[] = {"TOP", "CENTER", "BOTTOM"};
    static const char* const horizontal[] = {"LEFT", "CENTER", "RIGHT"};
    if (alignment < 0 || alignment > 2)
        return QString();
    const auto cell = [](const char* valign, const char* align) {
        return QStringLiteral("VALIGN=\"") + QLatin1StringView(valign) + QStringLiteral("\" ALIGN=\"") +
               QLatin1StringView(align) + u'"';
    };
    switch (static_cast<DescriptionPlacement>(placement)) {
    case DescriptionPlacement::LeftOfImage:
    case DescriptionPlacement::RightOfImage:
        return cell(vertical[alignment], "LEFT");
    case DescriptionPlacement::AboveImage:
        return cell("BOTTOM", horizontal[alignment]);
    case DescriptionPlacement::BelowImage:
        return cell("TOP", horizontal[alignment]);
    case DescriptionPlacement::None:
        break;
    }
    return QString();
}

} // namespace

QString WrapperImageLine(const GalleryRun& run, int imageIndex, bool* ok) {
    const GalleryProject& project = run.Project;
    // imageIndex counts from 1 and is not checked here; it must lie within both lists.
    const ImageEntry& row = run.Images[imageIndex - 1];
    const ImageInfo& info = run.ImageInfos[imageIndex - 1];
    bool allOk = true;
    // Template tags are expanded first and description tags in the result, so a description tag
    // that a template tag brings in is expanded too. Both calls get -1 as the page index because
    // no thumbnail page is being built.
    const auto expandBoth = [&](const QString& text) {
        bool first = true;
        bool second = true;
        const QString expanded = ExpandDescriptionTags(
            run, ExpandTemplateTags(run, text, imageIndex, -1, &first), imageIndex, -1, &second);
        allOk = allOk && first && second;
        return expanded;
    };

    const QString sizes = sizeAttributes(project.ImageModify.Resize);
    const CaptionSettings& captions = project.ImageCaptions;
    const QString alt =
        captions.PopupEnabled == 1 ? "ALT=\"" + expandBoth(captions.PopupCaption) + "\"" : QString();
    const QString source = run.Mode == GalleryMode::Preview ? SourceFileUrl(row.SourcePath)
                                                            : PageUrl(run.ImagesURLFolder + info.FileName);
    QString line = "<IMG SRC=\"" + source + "\" BORDER=\"0\" " + sizes + " " + alt + ">";

    const QString table = QStringLiteral("<TABLE CELLSPACING=\"2\" CELLPADDING=\"0\" BORDER=\"0\">");
    if (captions.RegularEnabled == 1 &&
        between(captions.RegularPlacement, CaptionPlacement::LeftOfImage, CaptionPlacement::BelowImage)) {
        const QString caption = expandBoth(captions.RegularCaption);
        const CaptionCells cells = captionCells(captions.RegularPlacement, captions.RegularAlignment);
        // The line so far becomes the content of the image cell. The cast needs the caption
        // placements to be numbered like TextCellSide: left 0, right 1, above 2, below 3.
        line = table +
               ArrangeTextCell(TextCellSide(captions.RegularPlacement),
                               "<TD " + cells.caption + ">" + caption + "</TD>",
                               "<TD " + cells.image + ">" + line + "</TD>") +
               "</TABLE>";
    }

    const DescriptionFrameSettings& description = project.ImageDescriptions;
    // None lies outside this range, so the line then stays without a description table.
    if (between(description.Placement, DescriptionPlacement::LeftOfImage, DescriptionPlacement::BelowImage)) {
        bool descriptionOk = true;
        // The image's own description gets the template tags only, while the header and footer
        // around it get both kinds.
        const QString block = expandBoth(description.Header) +
                              ExpandTemplateTags(run, row.Description, imageIndex, -1, &descriptionOk) +
                              expandBoth(description.Footer);
        allOk = allOk && descriptionOk;
        const QString blockCell =
            "<TD " + descriptionCell(description.Placement, description.Alignment) + ">" + block + "</TD>";
        // Description placements are numbered one higher than TextCellSide, hence the - 1: left 1
        // becomes 0 and below 4 becomes 3.
        line = table +
               ArrangeTextCell(TextCellSide(description.Placement - 1), blockCell,
                               "<TD ALIGN=\"CENTER\">" + line + "</TD>") +
               "</TABLE>";
    }
    // The line is returned even after a failure, so a caller that cares has to pass ok and look at
    // it.
    if (ok)
        *ok = allOk;
    return line;
}
