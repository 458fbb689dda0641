#pragma once

#include "ui/imagelist/imagelistitemmodel.h"

// The image rows as lvImagesList shows them: the columns "Image Name", "Image Source
// File", then the four data columns (size and date keys, the two descriptions), which
// the view keeps hidden.
class ImageListViewModel : public ImageListItemModel {
    Q_OBJECT
public:
    using ImageListItemModel::ImageListItemModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
