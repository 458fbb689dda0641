/*
 * Gives three columns their own horizontal captions; other sections, roles and orientations fall
 * through to the base model, which also supplies the rows and cells.
 */
#include "imagelistviewmodel.h"

QVariant ImageListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == NameColumn)
            return QStringLiteral("Image Name");
        if (section == SourceColumn)
            return QStringLiteral("Image Source File");
        if (section == ThumbDescriptionColumn)
            return QStringLiteral("ThumbDescription");
    }
    return ImageListItemModel::headerData(section, orientation, role);
}
