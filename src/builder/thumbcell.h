#pragma once

#include <QString>

#include "builder/galleryrun.h"

// Where a caption or description cell stands against the cell that holds the image.
enum class TextCellSide { Left, Right, Above, Below };

// The rows of a two-cell layout table: one row with both cells side by side, or
// two rows, the text cell first when it stands left of or above the image.
QString ArrangeTextCell(TextCellSide side, const QString& textCell, const QString& imageCell);

// Appends the lines of the table cell of image imageIndex on thumbnail page
// pageIndex to page. False when a tag expansion failed (see ExpandTemplateTags);
// the run must then fail.
bool WriteThumbnailCell(QString& page, const GalleryRun& run, int imageIndex, int pageIndex);
