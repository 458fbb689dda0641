/*
 * Presents an ImageList to Qt views as a flat, read-only table. The constructor ties the list's
 * signals to the begin and end calls of the Qt model, so a view hears of a change both before and
 * after it is made. No cell is copied: the counts and texts are read from the list at each call,
 * so the list must outlive the model's use.
 */
#include "imagelistitemmodel.h"

#include "project/imagelist.h"

ImageListItemModel::ImageListItemModel(ImageList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {
    // The begin call has to come while the list still has its old rows and the end call once it
    // has the new ones; a view that saw the count change outside such a pair would keep wrong
    // indexes.
    connect(&list, &ImageList::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&list, &ImageList::rowsInserted, this, [this] { endInsertRows(); });
    connect(&list, &ImageList::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&list, &ImageList::rowsRemoved, this, [this] { endRemoveRows(); });
    // In A B C D E, moving row 1 to 3 gives A C D B E: the list says 3, the view needs 4, the row
    // before which B lands. Moving row 3 to 1 needs no shift. beginMoveRows refuses a move of a
    // row onto its own place, so the signal must stand for a real move.
    connect(&list, &ImageList::rowAboutToBeMoved, this, [this](int from, int to) {
        // The list counts the target after the row was taken out; the view counts before.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    });
    connect(&list, &ImageList::rowMoved, this, [this] { endMoveRows(); });
    connect(&list, &ImageList::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&list, &ImageList::modelReset, this, [this] { endResetModel(); });
    connect(&list, &ImageList::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, ColumnCount - 1)); });
}

int ImageListItemModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children; without this a tree view would find
    // the whole list again under each row.
    return parent.isValid() ? 0 : m_list.count();
}

int ImageListItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImageListItemModel::data(const QModelIndex& index, int role) const {
    // No tooltip of its own: over the rows the list's tooltip shows, as elsewhere.
    if (!index.isValid() || index.row() >= m_list.count() || role != Qt::DisplayRole)
        return {};
    const ImageEntry& entry = m_list.at(index.row());
    switch (index.column()) {
    case NameColumn:
        return entry.Name;
    case SourceColumn:
        return entry.SourcePath;
    case SizeColumn:
        return entry.SizeKey;
    case DateColumn:
        return entry.DateKey;
    case DescriptionColumn:
        return entry.Description;
    case ThumbDescriptionColumn:
        return entry.ThumbDescription;
    default:
        return {};
    }
}

QVariant ImageListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return QStringLiteral("Name");
    case SourceColumn:
        return QStringLiteral("Source");
    case SizeColumn:
        return QStringLiteral("Size");
    case DateColumn:
        return QStringLiteral("Date");
    case DescriptionColumn:
        return QStringLiteral("Description");
    case ThumbDescriptionColumn:
        return QStringLiteral("Thumb Description");
    default:
        return {};
    }
}
