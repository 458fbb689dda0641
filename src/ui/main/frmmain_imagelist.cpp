#include "frmmain.h"

#include "ui/imagelist/imagelistcontroller.h"

// The Images tab's own events go to the image list controller of this window.

void frmMain::lvImagesList_Click() {
    m_imageList->lvImagesList_Click();
}

void frmMain::checkImagesPreview_Click() {
    m_imageList->checkImagesPreview_Click();
}

void frmMain::SortImageList(int sortOrder) {
    m_imageList->comboImagesSortingOrder_Click(sortOrder);
}
