#pragma once

#include <QAbstractTableModel>

class ImageList;

// The image rows as a table for lvImagesList: column 0 the Name, then the source
// path, the size and date keys and the two descriptions. It follows every change
// of the ImageList through its signals.
class ImageListItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NameColumn,
        SourceColumn,
        SizeColumn,
        DateColumn,
        DescriptionColumn,
        ThumbDescriptionColumn,
        ColumnCount
    };

    explicit ImageListItemModel(ImageList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    ImageList& list() { return m_list; }

private:
    ImageList& m_list;
};
