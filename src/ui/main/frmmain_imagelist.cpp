#include "frmmain.h"

#include "ui/imagelist/imagelistcontroller.h"
#include "ui/imagelist/mainwindowimagelist.h"

// The image list commands and the Images tab's own events go to the image list
// controller of this window.

void frmMain::btnImagesAddFiles_Click() {
    ImageListOf(*this).btnImagesAddFiles_Click();
}

void frmMain::btnImagesAddFolder_Click() {
    ImageListOf(*this).btnImagesAddFolder_Click();
}

void frmMain::btnImagesRename_Click() {
    ImageListOf(*this).btnImagesRename_Click();
}

void frmMain::btnImagesFind_Click() {
    ImageListOf(*this).btnImagesFind_Click();
}

void frmMain::btnImagesMoveUp_Click() {
    ImageListOf(*this).btnImagesMoveUp_Click();
}

void frmMain::btnImagesMoveDown_Click() {
    ImageListOf(*this).btnImagesMoveDown_Click();
}

void frmMain::btnImagesShuffle_Click() {
    ImageListOf(*this).btnImagesShuffle_Click();
}

void frmMain::btnImagesRemove_Click() {
    ImageListOf(*this).btnImagesRemove_Click();
}

void frmMain::btnImagesRemoveAll_Click() {
    ImageListOf(*this).btnImagesRemoveAll_Click();
}

void frmMain::lvImagesList_Click() {
    ImageListOf(*this).lvImagesList_Click();
}

void frmMain::checkImagesPreview_Click() {
    ImageListOf(*this).checkImagesPreview_Click();
}

void frmMain::SortImageList(int sortOrder) {
    ImageListOf(*this).comboImagesSortingOrder_Click(sortOrder);
}
