#include "frmmain.h"

#include <QLabel>
#include <QTreeView>

// Handlers whose dialogs and list commands come with the editing-dialog and
// image-list work. Each is connected already; whoever builds one moves its
// definition out of this file into the file of that feature.

void frmMain::btnGalleryInfo_Click() {}
void frmMain::btnGalleryHEAD_Click() {}
void frmMain::btnGalleryFileNameSettings_Click() {}
void frmMain::btnGalleryMultiFrameNames_Click() {}
void frmMain::btnGallerySingleFrameNames_Click() {}
void frmMain::btnImageWrapperHEAD_Click() {}
void frmMain::btnImageWrapperBODY_Click() {}
void frmMain::btnImageWrapperImageHeaderAndFooter_Click() {}
void frmMain::btnImageWrapperColors_Click() {}
void frmMain::btnImageWrapperBackdropBrowse_Click() {}
void frmMain::btnImagesFilters_Click() {}
void frmMain::btnImagesWatermark_Click() {}
void frmMain::btnThumbnailsPageHEAD_Click() {}
void frmMain::btnThumbnailsPageHeaderAndFooter_Click() {}
void frmMain::btnThumbnailsPageColors_Click() {}
void frmMain::btnThumbnailsPageBackDropBrowse_Click() {}
void frmMain::btnThumbnailsTableBackdropBrowse_Click() {}
void frmMain::btnThumbnailsTableBGColor_Click() {}
void frmMain::btnThumbnailsImageHeaderAndFooter_Click() {}
void frmMain::btnThumbnailsImageFilters_Click() {}
void frmMain::btnThumbnailsWatermark_Click() {}
void frmMain::btnCaptionsImagesRegular_Click() {}
void frmMain::btnCaptionsImagesPopup_Click() {}
void frmMain::btnCaptionsThumbnailsRegular_Click() {}
void frmMain::btnCaptionsThumbnailsPopup_Click() {}
void frmMain::btnPageLinksThumbnailFirstLink_Click() {}
void frmMain::btnPageLinksThumbnailPreviousLink_Click() {}
void frmMain::btnPageLinksThumbnailNextLink_Click() {}
void frmMain::btnPageLinksThumbnailLastLink_Click() {}
void frmMain::btnPageLinksImageFirstLink_Click() {}
void frmMain::btnPageLinksImagePreviousLink_Click() {}
void frmMain::btnPageLinksImageNextLink_Click() {}
void frmMain::btnPageLinksImageLastLink_Click() {}
void frmMain::btnPageLinksImageIndexLink_Click() {}
void frmMain::btnImagesAddFiles_Click() {}
void frmMain::btnImagesAddFolder_Click() {}
void frmMain::btnImagesRename_Click() {}
void frmMain::btnImagesFind_Click() {}
void frmMain::btnImagesDescriptions_Click() {}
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
}

void frmMain::checkImagesPreview_Click() {
    lvImagesList_Click();
}

void frmMain::SortImageList(int) {
    // Index 0 ("unsorted") keeps the rows in their present order; the other sort
    // orders come with the image-list commands.
}

void frmMain::HideDescriptionWindow() {}
