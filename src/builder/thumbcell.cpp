/*
 * Builds the HTML table cell of one thumbnail and appends it to the page. WriteThumbnailCell works
 * from the inside out: it makes the linked image, wraps it in a caption table if one is set, and
 * wraps that in a description table if one is set. Both tables take their alignment from
 * besideOrStacked and their cell order from ArrangeTextCell. User text goes through the tag
 * expansion on the way, and its failures are gathered into the return value.
 */
#include "thumbcell.h"

#include "builder/pageurl.h"
#include "builder/templatetags.h"
#include "project/enumerations.h"

using Enumerations::CaptionPlacement;
using Enumerations::DescriptionPlacement;

namespace {

// Indexed by Align, so the two lists must keep the same order.
const char* const cellAlign[] = {
    "ALIGN=\"LEFT\" VALIGN=\"TOP\"",      "ALIGN=\"LEFT\" VALIGN=\"CENTER\"",
    "ALIGN=\"LEFT\" VALIGN=\"BOTTOM\"",   "ALIGN=\"CENTER\" VALIGN=\"TOP\"",
    "ALIGN=\"CENTER\" VALIGN=\"BOTTOM\"", "ALIGN=\"RIGHT\" VALIGN=\"TOP\"",
    "ALIGN=\"RIGHT\" VALIGN=\"CENTER\"",  "ALIGN=\"RIGHT\" VALIGN=\"BOTTOM\"",
};
enum Align { LT, LC, LB, CT, CB, RT, RC, RB };

// Attributes for the two cells of one table: the text cell and the cell that holds the image.
struct CellAttributes {
    QString text;
    QString image;
};

CellAttributes attributes(Align text, Align image) {
    return {QLatin1StringView(cellAlign[text]), QLatin1StringView(cellAlign[image])};
}

// Beside the image the text cell follows the alignment's vertical position; above
// and below it the text leans left, centre or right.
CellAttributes besideOrStacked(bool stacked, bool above, bool leftImage, int alignment) {
    // An alignment outside 0 to 2 gives both cells no attributes, and the browser's defaults
    // apply.
    if (alignment < 0 || alignment > 2)
        return {};
    static const Align beside[] = {LT, LC, LB};
    static const Align besideRight[] = {RT, RC, RB};
    static const Align bottom[] = {LB, CB, RB};
    static const Align top[] = {LT, CT, RT};
    // leftImage moves the image cell to the right edge and leaves the text cell on the left:
    // alignment 1 gives LC for the text and RC for the image.
    if (!stacked)
        return attributes(beside[alignment], leftImage ? besideRight[alignment] : beside[alignment]);
    // Both cells lean towards the edge they share. With the text above and alignment 2, the text
    // gets RB and the image RT.
    return above ? attributes(bottom[alignment], top[alignment])
                 : attributes(top[alignment], bottom[alignment]);
}

} // namespace

QString ArrangeTextCell(TextCellSide side, const QString& textCell, const QString& imageCell) {
    switch (side) {
    case TextCellSide::Left:
        return "<TR>" + textCell + imageCell + "</TR>";
    case TextCellSide::Right:
        return "<TR>" + imageCell + textCell + "</TR>";
    case TextCellSide::Above:
        return "<TR>" + textCell + "</TR><TR>" + imageCell + "</TR>";
    case TextCellSide::Below:
        break;
    }
    // Serves Below and also a side value outside the enumeration, so there is always a complete
    // pair of rows.
    return "<TR>" + imageCell + "</TR><TR>" + textCell + "</TR>";
}

// imageIndex counts from 1 and must be an image of the run, since the rows are read without a
// check. On a false result the cell has still been written in full; the caller has to fail the
// run.
bool WriteThumbnailCell(QString& page, const GalleryRun& run, int imageIndex, int pageIndex) {
    const GalleryProject& project = run.Project;
    const ImageEntry& row = run.Images[imageIndex - 1];
    const ImageInfo& info = run.ImageInfos[imageIndex - 1];
    const bool preview = run.Mode == GalleryMode::Preview;
    bool ok = true;
    // General tags go first and description tags second. The description parts are expanded on
    // their own as they are inserted, so they do not pass through the general step twice.
    const auto expandBoth = [&](const QString& text, int pageContext) {
        bool first = true;
        bool second = true;
        const QString expanded =
            ExpandDescriptionTags(run, ExpandTemplateTags(run, text, imageIndex, pageContext, &first),
                                  imageIndex, pageContext, &second);
        ok = ok && first && second;
        return expanded;
    };
    const auto print = [&page](const QString& line) {
        page += line;
        page += QLatin1StringView("\r\n");
    };
    const QString sourceUrl = SourceFileUrl(info.SourcePath);

    QString href;
    // The link goes to the image's own page if the project uses them: name "lake" with extension
    // ".htm" leads to "lake.htm". Otherwise it goes to the image file, which in a preview is the
    // source file itself.
    if (project.ImagePage.Use == 1)
        href = PageUrl(row.Name + project.ImagePage.FileExtension);
    else if (!preview)
        href = PageUrl(run.ImagesURLFolder + info.FileName);
    else
        href = sourceUrl;

    const QString alt = project.ThumbCaptions.PopupEnabled == 1
                            ? "ALT=\"" + expandBoth(project.ThumbCaptions.PopupCaption, pageIndex) + "\""
                            : QString();
    QString image = "<A HREF=\"" + href + "\" TARGET=\"" + project.Layout.ImageFrameName + "\"><IMG SRC=\"";
    // A preview shows the source picture scaled by WIDTH and HEIGHT instead of a thumbnail file,
    // so the size has to be written out here.
    if (!preview) {
        image +=
            PageUrl(run.ThumbsURLFolder + project.ThumbImageFilePrefix + info.FileName) + "\" BORDER=\"0\" ";
    } else {
        image += sourceUrl + "\" BORDER=\"0\" WIDTH=\"" + QString::number(info.ThumbWidth) + "\" HEIGHT=\"" +
                 QString::number(info.ThumbHeight) + "\" ";
    }
    image += alt + "></A>";

    // The regular caption table around the thumbnail.
    const CaptionSettings& caption = project.ThumbCaptions;
    if (caption.RegularEnabled == 1 &&
        between(caption.RegularPlacement, CaptionPlacement::LeftOfImage, CaptionPlacement::BelowImage)) {
        const int placement = caption.RegularPlacement;
        QString text = expandBoth(caption.RegularCaption, pageIndex);
        const bool beside = is(placement, CaptionPlacement::LeftOfImage, CaptionPlacement::RightOfImage);
        if (beside) {
            if (caption.RegularAlignment == 0)
                text = text + "&nbsp;";
            else if (caption.RegularAlignment == 1)
                text = "&nbsp;" + text + "&nbsp;";
            else if (caption.RegularAlignment == 2)
                text = "&nbsp;" + text;
        }
        const CellAttributes cell = besideOrStacked(!beside, is(placement, CaptionPlacement::AboveImage),
                                                    false, caption.RegularAlignment);
        // The text cell asks for the full width or height, so the image cell shrinks towards its
        // content.
        const QString size = beside ? " WIDTH=\"100%\"" : " HEIGHT=\"100%\"";
        // image now holds the whole caption table, which the description table below treats as its
        // image. The cast needs CaptionPlacement to number its four sides as TextCellSide does.
        image = "<TABLE BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"0\">" +
                ArrangeTextCell(TextCellSide(placement), "<TD " + cell.text + size + ">" + text + "</TD>",
                                "<TD " + cell.image + ">" + image + "</TD>") +
                "</TABLE>";
    }

    // The description table around caption and thumbnail.
    const DescriptionFrameSettings& description = project.ThumbDescriptions;
    if (between(description.Placement, DescriptionPlacement::LeftOfImage, DescriptionPlacement::BelowImage)) {
        const int placement = description.Placement;
        bool descriptionOk = true;
        // The page is passed as -1, so page tags in description texts stay as typed, unlike those
        // in captions. The description itself gets the general tags alone, so a description tag
        // inside it is not expanded.
        const QString text = expandBoth(description.Header, -1) +
                             ExpandTemplateTags(run, row.ThumbDescription, imageIndex, -1, &descriptionOk) +
                             expandBoth(description.Footer, -1);
        ok = ok && descriptionOk;
        // Beside the image its cell is as wide as the widest thumbnail.
        const bool beside =
            is(placement, DescriptionPlacement::LeftOfImage, DescriptionPlacement::RightOfImage);
        const CellAttributes cell =
            besideOrStacked(!beside, is(placement, DescriptionPlacement::AboveImage),
                            is(placement, DescriptionPlacement::LeftOfImage), description.Alignment);
        const QString textCell =
            "<TD " + cell.text + (beside ? "" : " HEIGHT=\"100%\"") + ">" + text + "</TD>";
        const QString width = beside ? "WIDTH=\"" + QString::number(run.MaxThumbWidth) + "\"" : QString();
        const QString imageCell = "<TD " + width + cell.image + ">" + image + "</TD>";
        // DescriptionPlacement numbers the sides one higher than TextCellSide, hence the
        // subtraction: placement 1 becomes side 0.
        image = "<TABLE WIDTH=\"100%\" BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"0\">" +
                ArrangeTextCell(TextCellSide(placement - 1), textCell, imageCell) + "</TABLE>";
    }

    print("<TD ALIGN=CENTER VALIGN=CENTER>");
    // Names the cell after the image, so a link ending in "#" and that name lands here.
    print("<A NAME=\"" + row.Name + "\">");
    print("<!-- BEGIN USER DEFINED THUMBNAIL IMAGE HEADER -->");
    // The marker comments are written even when the user's header or footer is empty.
    print(expandBoth(project.ThumbnailPage.ThumbHeader, pageIndex));
    print("<!-- END USER DEFINED THUMBNAIL IMAGE HEADER -->");
    print("");
    print(image);
    print("<!-- BEGIN USER DEFINED THUMBNAIL IMAGE FOOTER -->");
    print(expandBoth(project.ThumbnailPage.ThumbFooter, pageIndex));
    print("<!-- END USER DEFINED THUMBNAIL IMAGE FOOTER -->");
    print("");
    print("</TD>");
    return ok;
}
