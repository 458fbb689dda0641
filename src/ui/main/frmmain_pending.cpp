#include "frmmain.h"

#include <QLabel>
#include <QTreeView>

// Handlers whose dialogs and list commands come with the editing-dialog and
// image-list work. Each is connected already; whoever builds one moves its
// definition out of this file into the file of that feature.

void frmMain::btnImagesAddFiles_Click() {}
void frmMain::btnImagesAddFolder_Click() {}
void frmMain::btnImagesRename_Click() {}
void frmMain::btnImagesFind_Click() {}
void frmMain::btnImagesMoveUp_Click() {}
void frmMain::btnImagesMoveDown_Click() {}
void frmMain::btnImagesShuffle_Click() {}
void frmMain::btnImagesRemove_Click() {}
void frmMain::btnImagesRemoveAll_Click() {}

void frmMain::lvImagesList_Click() {
    // Until the preview pane is built: an empty list shows no picture and no size.
    if (!lvImagesList->currentIndex().isValid()) {
        pbImagesPreview->clear();
        lblImagesSize->clear();
    }
    RefreshDescriptionsWindow();
}

void frmMain::checkImagesPreview_Click() {
    lvImagesList_Click();
}

void frmMain::SortImageList(int) {
    // Index 0 ("unsorted") keeps the rows in their present order; the other sort
    // orders come with the image-list commands.
}
