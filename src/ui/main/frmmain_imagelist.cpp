#include "frmmain.h"

#include "ui/imagelist/imagelistcontroller.h"
#include "ui/main/mainwindowimagelist.h"

// The Images tab's own events go to the image list controller of this window.

void frmMain::lvImagesList_Click() {
    ImageListOf(*this).lvImagesList_Click();
}

void frmMain::checkImagesPreview_Click() {
    ImageListOf(*this).checkImagesPreview_Click();
}

void frmMain::SortImageList(int sortOrder) {
    ImageListOf(*this).comboImagesSortingOrder_Click(sortOrder);
}
