#pragma once

#include <QStringList>

// The fixed drop-down lists, in index order; the stored value is the index.
namespace Enumerations {

enum LayoutType { SingleFrame, ThumbFrameLeft, ThumbFrameRight, ThumbFrameTop, ThumbFrameBottom };
enum SlideShowBeginWith { BeginFirstThumbPage, BeginFirstImage };
enum SlideShowAfterImage { AfterNextImage, AfterThumbPageOfImage, AfterFirstThumbPage };
enum SlideShowStartOver { StartOverFirstThumbPage, StartOverFirstImage, StartOverStop };
enum FrameSizingPriority { ThumbFrameSizeSet, ImageFrameSizeSet };
enum CaptionPlacement { CaptionLeftOfImage, CaptionRightOfImage, CaptionAboveImage, CaptionBelowImage };
enum DescriptionPlacement { DescriptionNone, DescriptionLeftOfImage, DescriptionRightOfImage,
                            DescriptionAboveImage, DescriptionBelowImage };
enum WatermarkPosition { TopLeft, TopCenter, TopRight, LeftCenter, Center, RightCenter, BottomLeft,
                         BottomCenter, BottomRight, TopLeftToBottomRight, BottomLeftToTopRight };
enum TableAlignment { FitToPage, TableLeft, TableCenter, TableRight };
enum LinkPlacement { LinksNone, LinksAbove, LinksBelow, LinksAboveAndBelow };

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
