/*
 * Supplies the label lists for the gallery settings that are stored as an index. A label's
 * position is what a project keeps, so reordering or inserting labels changes the meaning of saved
 * values, and where the header has a matching enum both must change together. Two lists depend on
 * another setting: the alignment labels follow the placement index passed in.
 */
#include "enumerations.h"

namespace Enumerations {

QStringList LayoutTypeItems() {
    return {"single frame", "thumbnail frame left", "thumbnail frame right", "thumbnail frame top",
            "thumbnail frame bottom"};
}

QStringList SlideShowBeginWithItems() {
    return {"first thumbnail page", "first image"};
}

QStringList SlideShowAfterImageItems() {
    return {"go to next image", "back to thumbnail page of image", "back to first thumbnail page"};
}

QStringList SlideShowStartOverItems() {
    return {"back to first thumbnail page", "back to first image", "stop"};
}

QStringList FrameSizingPriorityItems() {
    return {"set thumbnail frame size, image frame follows", "set image frame size, thumbnail frame follows"};
}

QStringList CaptionPlacementItems() {
    return {"place left to image", "place right to image", "place above image", "place below image"};
}

// Beside the image a caption aligns vertically, otherwise horizontally. Both lists have three
// entries with the centre at index 1, so a stored alignment stays in range when the placement
// changes. A placement outside 0 to 3 gets the horizontal list.
QStringList CaptionAlignmentItems(int captionPlacement) {
    if (captionPlacement == int(CaptionPlacement::LeftOfImage) ||
        captionPlacement == int(CaptionPlacement::RightOfImage))
        return {"align top", "align center", "align bottom"};
    return {"align left", "align center", "align right"};
}

QStringList DescriptionPlacementItems() {
    return {"no automatic placement", "place left to image", "place right to image", "place above image",
            "place below image"};
}

// None shifts the indexes by one against CaptionPlacement: left of the image is 1 here but 0
// there, so the two functions cannot share their test. Placement 0 gets the horizontal labels.
QStringList DescriptionAlignmentItems(int descriptionPlacement) {
    if (descriptionPlacement == int(DescriptionPlacement::LeftOfImage) ||
        descriptionPlacement == int(DescriptionPlacement::RightOfImage))
        return {"align top", "align center", "align bottom"};
    return {"align left", "align center", "align right"};
}

QStringList WatermarkPositionItems() {
    return {"Top Left",
            "Top Center",
            "Top Right",
            "Left Center",
            "Center",
            "Right Center",
            "Bottom Left",
            "Bottom Center",
            "Bottom Right",
            "Top Left to Bottom Right",
            "Bottom Left to Top Right"};
}

QStringList ImageSortOrderItems() {
    return {"unsorted",
            "sort by name (asc)",
            "sort by name (desc)",
            "sort by path (asc)",
            "sort by path (desc)",
            "sort by size (asc)",
            "sort by size (desc)",
            "sort by date/time (asc)",
            "sort by date/time (desc)"};
}

QStringList TableAlignmentItems() {
    return {"fit to page", "left", "center", "right"};
}

// Shares LinkPlacement with ImageLinkPlacementItems, so index 2 has to mean below in both lists.
QStringList ThumbnailLinkPlacementItems() {
    return {"no automatic placement", "above thumbnail table", "below thumbnail table",
            "above and below thumbnail table"};
}

QStringList ImageLinkPlacementItems() {
    return {"no automatic placement", "above image", "below image", "above and below image"};
}

} // namespace Enumerations
