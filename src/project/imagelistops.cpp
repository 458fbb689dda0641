/*
 * Names, sorts, moves, removes, renames and shuffles the rows of an ImageList through its public
 * methods and MoveListItem. A selection first passes through sortedUnique, and its rows are then
 * visited in an order that keeps the remaining indices right. SortImageRows and PlaceRowSorted
 * share compareRows, so a single row can be placed into a list sorted earlier with the same order.
 * The shuffle takes its random source as a function, which lets a seeded one repeat a run.
 */
#include "imagelistops.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

#include "fileutils.h"
#include "imagelist.h"

bool IsSupportedImageExtension(const QString& extension) {
    const QString lower = extension.toLower();
    return lower == QLatin1String(".jpg") || lower == QLatin1String(".jpeg") ||
           lower == QLatin1String(".jfif");
}

QString GetImageFileFilter() {
    return QStringLiteral(
        "All supported Formats|*.jpg;*.jpeg;*.jfif|JPEG Images (*.jpg, *.jpeg)|*.jpg;*.jpeg|"
        "JFIF Images (*.jfif)|*.jfif");
}

QString ImageNameFromFile(const QString& path) {
    const QString fileName = GetFileNamePart(path);
    const QString extension = GetFileExtension(fileName);
    QString name = fileName.left(fileName.size() - extension.size());
    for (QChar& c : name) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u'_';
    }
    // all_of is true for an empty range, so an empty name enters here too and becomes "_"; "..."
    // becomes "___".
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'.'; }))
        name = name.isEmpty() ? QStringLiteral("_") : QString(name.size(), u'_');
    return name;
}

QString UnsafeImageNameMessage(const QString& name) {
    const bool badCharacter = std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == u'/' || c == u'\0' || c == u'\r' || c == u'\n';
    });
    if (!name.isEmpty() && !badCharacter && name != QLatin1String(".") && name != QLatin1String(".."))
        return {};
    return "The name \"" + name +
           "\" cannot be used: an image name becomes a file name in the gallery folder, so it may not be "
           "empty, hold \"/\", a line break or a NUL character, nor be \".\" or \"..\".";
}

std::optional<ImageSortOrder> ImageSortOrderOfChoice(int choice) {
    if (choice < 1 || choice > 8)
        return std::nullopt;
    // Choices come in pairs per column, ascending first: 3 gives column 1 ascending, 8 gives 7 / 2
    // = column 3 and 7 % 2 = 1, descending.
    return ImageSortOrder{(choice - 1) / 2, (choice - 1) % 2 == 1};
}

namespace {

const QString& sortText(const ImageEntry& entry, int column) {
    switch (column) {
    case 1:
        return entry.SourcePath;
    case 2:
        return entry.SizeKey;
    case 3:
        return entry.DateKey;
    default:
        return entry.Name;
    }
}

// Negative when a goes before b in the order.
int compareRows(const ImageEntry& a, const ImageEntry& b, ImageSortOrder order) {
    const int result =
        QString::compare(sortText(a, order.Column), sortText(b, order.Column), Qt::CaseInsensitive);
    // Equal texts stay 0 when negated, so a stable sort keeps tied rows in list order when
    // descending as well.
    return order.Descending ? -result : result;
}

// Returns the valid rows ascending and once each, so callers can take first() and last() as the
// extremes: {4, 2, 2, -1} with count 4 gives {2}. std::unique drops only adjacent repeats, hence
// the sort before it.
QList<int> sortedUnique(QList<int> rows, int count) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([count](int row) { return row < 0 || row >= count; });
    return rows;
}

} // namespace

void SortImageRows(ImageList& list, ImageSortOrder order) {
    QList<int> rows(list.count());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return compareRows(list.at(a), list.at(b), order) < 0; });
    // An ascending permutation is the identity, so a list already in order is left untouched.
    if (!std::is_sorted(rows.cbegin(), rows.cend()))
        list.reorder(rows);
}

int PlaceRowSorted(ImageList& list, int row, ImageSortOrder order) {
    const ImageEntry& entry = list.at(row);
    // Upper bound among the other rows, which are in order already.
    int low = 0;
    int high = list.count() - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        // The search counts positions as if the row were taken out, as moveRow does for its
        // target. With row 2 of 5, position 1 is row 1 but position 2 is row 3.
        const int other = middle < row ? middle : middle + 1;
        if (compareRows(entry, list.at(other), order) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    list.moveRow(row, low);
    return low;
}

QList<int> MoveSelectedRowsDown(ImageList& list, const QList<int>& selected, bool* moved) {
    QList<int> rows = sortedUnique(selected, list.count());
    if (moved)
        *moved = false;
    if (rows.isEmpty() || rows.last() == list.count() - 1)
        return rows;
    // Goes from the bottom up so that a selected row never trades places with another selected
    // one: {1, 2} of 4 moves 2 to 3, then 1 to 2, and {2, 3} is returned.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        MoveListItem(list, *it, *it + 1);
        ++*it;
    }
    if (moved)
        *moved = true;
    return rows;
}

QList<int> MoveSelectedRowsUp(ImageList& list, const QList<int>& selected, bool* moved) {
    QList<int> rows = sortedUnique(selected, list.count());
    if (moved)
        *moved = false;
    if (rows.isEmpty() || rows.first() == 0)
        return rows;
    // Top down, for the mirrored reason: {1, 2} becomes {0, 1}.
    for (int& row : rows) {
        MoveListItem(list, row, row - 1);
        --row;
    }
    if (moved)
        *moved = true;
    return rows;
}

RemoveRowsResult RemoveSelectedRows(ImageList& list, const QList<int>& selected) {
    RemoveRowsResult result;
    const QList<int> rows = sortedUnique(selected, list.count());
    if (rows.isEmpty())
        return result;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        list.removeAt(*it);
    result.Removed = true;
    // Removing rows 3 and 4 of 5 leaves 3 rows, so index 3 is past the end and row 2 becomes
    // current; an emptied list gives 0 - 1 = -1.
    if (rows.first() < list.count())
        result.CurrentRow = rows.first();
    else
        result.CurrentRow = list.count() - 1;
    return result;
}

int RenameImageRows(ImageList& list, const QList<int>& rows, const QString& base) {
    const QList<int> targets = sortedUnique(rows, list.count());
    if (targets.isEmpty())
        return 0;
    // The renamed rows give up their names first, so base_1 ... are free for them
    // whatever they were called before.
    QStringList oldNames;
    for (const int row : targets) {
        oldNames << list.at(row).Name;
        QString parked;
        for (qint64 n = 0;; ++n) {
            parked = QStringLiteral("\x01rename") + QString::number(n);
            if (!list.containsName(parked))
                break;
        }
        list.setName(row, parked);
    }
    int changed = 0;
    for (int i = 0; i < targets.size(); ++i) {
        const QString wished = targets.size() == 1 ? base : base + '_' + QString::number(i + 1);
        // Rows outside the selection still hold their names: if one is sea_1, the first of several
        // rows renamed to sea gets sea_1_1.
        const QString name = list.uniqueName(wished);
        list.setName(targets[i], name);
        if (name != oldNames[i])
            ++changed;
    }
    return changed;
}

UniformRandom ClockSeededRandom() {
    return SeededRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
}

UniformRandom SeededRandom(quint64 seed) {
    // Shared, because copying a std::function copies its target: copies of the source then advance
    // one engine instead of each repeating the same numbers.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

bool ShuffleImageRows(ImageList& list, const UniformRandom& random,
                      const std::function<bool(qint64 move, qint64 moves)>& beforeMove) {
    const qint64 moves = 2 * qint64(list.count());
    const auto draw = [&] {
        const int rows = list.count();
        // A source that returns 1.0 would give rows itself, so the result is held to the last row.
        // An empty list has 0 moves and never draws.
        return std::clamp(int(random() * rows), 0, rows - 1);
    };
    for (qint64 move = 1; move <= moves; ++move) {
        if (beforeMove && !beforeMove(move, moves))
            return false;
        // Two statements fix which draw comes first; as call arguments their order would be open,
        // and a seed would not settle the result.
        const int from = draw();
        const int to = draw();
        list.moveRow(from, to);
    }
    return true;
}
