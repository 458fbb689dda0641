#pragma once

#include <QStringList>

// The fixed drop-down lists, in index order; the stored value is the index.
namespace Enumerations {

// Stored as int in the model; the names say what each index means.
enum class LayoutType { SingleFrame, ThumbFrameLeft, ThumbFrameRight, ThumbFrameTop, ThumbFrameBottom };
enum class SlideShowBeginWith { FirstThumbPage, FirstImage };
enum class SlideShowAfterImage { NextImage, ThumbPageOfImage, FirstThumbPage };
enum class SlideShowStartOver { FirstThumbPage, FirstImage, Stop };
enum class FrameSizingPriority { ThumbFrameSizeSet, ImageFrameSizeSet };
enum class CaptionPlacement { LeftOfImage, RightOfImage, AboveImage, BelowImage };
enum class DescriptionPlacement { None, LeftOfImage, RightOfImage, AboveImage, BelowImage };
enum class WatermarkPosition {
    TopLeft,
    TopCenter,
    TopRight,
    LeftCenter,
    Center,
    RightCenter,
    BottomLeft,
    BottomCenter,
    BottomRight,
    TopLeftToBottomRight,
    BottomLeftToTopRight
};
enum class TableAlignment { FitToPage, Left, Center, Right };
enum class LinkPlacement { None, Above, Below, AboveAndBelow };

// The model keeps each choice as its list index, so the file format stays a number;
// these read a stored index against the names.
template <typename E, typename... More> constexpr bool is(int value, E entry, More... more) {
    return value == static_cast<int>(entry) || ((value == static_cast<int>(more)) || ...);
}
// True when a stored index lies from first to last, both included.
template <typename E> constexpr bool between(int value, E first, E last) {
    return value >= static_cast<int>(first) && value <= static_cast<int>(last);
}

QStringList LayoutTypeItems();
QStringList SlideShowBeginWithItems();
QStringList SlideShowAfterImageItems();
QStringList SlideShowStartOverItems();
QStringList FrameSizingPriorityItems();
QStringList CaptionPlacementItems();
// The alignment list depends on the caption placement (0..3).
QStringList CaptionAlignmentItems(int captionPlacement);
QStringList DescriptionPlacementItems();
// The alignment list depends on the description placement (0..4).
QStringList DescriptionAlignmentItems(int descriptionPlacement);
QStringList WatermarkPositionItems();
QStringList ImageSortOrderItems();
QStringList TableAlignmentItems();
QStringList ThumbnailLinkPlacementItems();
QStringList ImageLinkPlacementItems();

} // namespace Enumerations
