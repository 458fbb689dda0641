#include "imagelistviewmodel.h"

QVariant ImageListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return QStringLiteral("Image Name");
    case SourceColumn:
        return QStringLiteral("Image Source File");
    case SizeColumn:
        return QStringLiteral("Size");
    case DateColumn:
        return QStringLiteral("Date");
    case DescriptionColumn:
        return QStringLiteral("Description");
    case ThumbDescriptionColumn:
        return QStringLiteral("ThumbDescription");
    default:
        return {};
    }
}
