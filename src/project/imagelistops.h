#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ImageList;

// Row operations of the image list that need no window: names, sorting, moves of a
// selection, removal, rename and shuffle. Rows count from 0. None of them drops a row.

// True for ".jpg", ".jpeg" and ".jfif" in any letter case (the dot included).
bool IsSupportedImageExtension(const QString& extension);

// The file dialog's filter when image files are chosen.
QString GetImageFileFilter();

// The name an image taken from a file gets: the file name without its extension.
// Characters a gallery file name cannot hold (line breaks, NUL) become "_", and a
// name that is empty or only dots becomes underscores, so the name is always usable.
QString ImageNameFromFile(const QString& path);

// "" when name can be an image name; otherwise the message text that refuses it. An
// image name becomes page and picture file names, so it may not leave the gallery folder.
QString UnsafeImageNameMessage(const QString& name);

// A sort choice of the sort box (1 to 8): column 0 Name, 1 SourcePath, 2 SizeKey,
// 3 DateKey, ascending or descending.
struct ImageSortOrder {
    int Column = 0;
    bool Descending = false;
    bool operator==(const ImageSortOrder&) const = default;
};
std::optional<ImageSortOrder> ImageSortOrderOfChoice(int choice);

// Sorts the rows by the column's text (letter case ignored); rows with equal texts
// keep their order.
void SortImageRows(ImageList& list, ImageSortOrder order);

// Moves the row to where the order puts it among the others (after rows that compare
// equal); returns its new index.
int PlaceRowSorted(ImageList& list, int row, ImageSortOrder order);

// Every selected row moves one place down (up); the rows passed over move the other
// way. When the selection holds the last (first) row nothing moves. The rows are moved
// through MoveListItem, so their sort keys are read anew; a row whose file is gone
// keeps its old keys. Returns the selection afterwards; moved tells whether anything moved.
QList<int> MoveSelectedRowsDown(ImageList& list, const QList<int>& selected, bool* moved = nullptr);
QList<int> MoveSelectedRowsUp(ImageList& list, const QList<int>& selected, bool* moved = nullptr);

// Removes the selected rows. CurrentRow: the row that takes the first removed row's
// place, or the new last row when that place is past the end; -1 when nothing was
// removed or the list is empty.
struct RemoveRowsResult {
    bool Removed = false;
    int CurrentRow = -1;
};
RemoveRowsResult RemoveSelectedRows(ImageList& list, const QList<int>& selected);

// New names from a name base: a single row gets the base itself, several rows get
// base_1, base_2 ... in list order. Each name is made unique among the other rows with
// "_1", "_2" ... . Returns how many names changed.
int RenameImageRows(ImageList& list, const QList<int>& rows, const QString& base);

// Uniform draws in [0, 1).
using UniformRandom = std::function<double()>;
// A clock-seeded source.
UniformRandom ClockSeededRandom();
// A reproducible source for tests.
UniformRandom SeededRandom(quint64 seed);

// The shuffle: 2 x N moves, each taking a random row out and putting it back at a random
// place. beforeMove(i, moves) runs before move i (1-based) and returns false to stop.
// Returns true when all moves were made.
bool ShuffleImageRows(ImageList& list, const UniformRandom& random,
                      const std::function<bool(qint64 move, qint64 moves)>& beforeMove = {});
