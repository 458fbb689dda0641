#include "frmmain.h"

#include "ui/dialogs/settingseditors.h"

// The settings editor buttons, the page-link buttons and the description window
// go to the editing dialogs' connector of this window.

void frmMain::btnGalleryInfo_Click() {
    SettingsEditors::of(*this).btnGalleryInfo_Click();
}

void frmMain::btnGalleryHEAD_Click() {
    SettingsEditors::of(*this).btnGalleryHEAD_Click();
}

void frmMain::btnGalleryFileNameSettings_Click() {
    SettingsEditors::of(*this).btnGalleryFileNameSettings_Click();
}

void frmMain::btnGalleryMultiFrameNames_Click() {
    SettingsEditors::of(*this).btnGalleryMultiFrameNames_Click();
}

void frmMain::btnGallerySingleFrameNames_Click() {
    SettingsEditors::of(*this).btnGallerySingleFrameNames_Click();
}

void frmMain::btnImageWrapperHEAD_Click() {
    SettingsEditors::of(*this).btnImageWrapperHEAD_Click();
}

void frmMain::btnImageWrapperBODY_Click() {
    SettingsEditors::of(*this).btnImageWrapperBODY_Click();
}

void frmMain::btnImageWrapperImageHeaderAndFooter_Click() {
    SettingsEditors::of(*this).btnImageWrapperImageHeaderAndFooter_Click();
}

void frmMain::btnImageWrapperColors_Click() {
    SettingsEditors::of(*this).btnImageWrapperColors_Click();
}

void frmMain::btnImageWrapperBackdropBrowse_Click() {
    SettingsEditors::of(*this).btnImageWrapperBackdropBrowse_Click();
}

void frmMain::btnImagesFilters_Click() {
    SettingsEditors::of(*this).btnImagesFilters_Click();
}

void frmMain::btnImagesWatermark_Click() {
    SettingsEditors::of(*this).btnImagesWatermark_Click();
}

void frmMain::btnThumbnailsPageHEAD_Click() {
    SettingsEditors::of(*this).btnThumbnailsPageHEAD_Click();
}

void frmMain::btnThumbnailsPageHeaderAndFooter_Click() {
    SettingsEditors::of(*this).btnThumbnailsPageHeaderAndFooter_Click();
}

void frmMain::btnThumbnailsPageColors_Click() {
    SettingsEditors::of(*this).btnThumbnailsPageColors_Click();
}

void frmMain::btnThumbnailsPageBackDropBrowse_Click() {
    SettingsEditors::of(*this).btnThumbnailsPageBackDropBrowse_Click();
}

void frmMain::btnThumbnailsTableBackdropBrowse_Click() {
    SettingsEditors::of(*this).btnThumbnailsTableBackdropBrowse_Click();
}

void frmMain::btnThumbnailsTableBGColor_Click() {
    SettingsEditors::of(*this).btnThumbnailsTableBGColor_Click();
}

void frmMain::btnThumbnailsImageHeaderAndFooter_Click() {
    SettingsEditors::of(*this).btnThumbnailsImageHeaderAndFooter_Click();
}

void frmMain::btnThumbnailsImageFilters_Click() {
    SettingsEditors::of(*this).btnThumbnailsImageFilters_Click();
}

void frmMain::btnThumbnailsWatermark_Click() {
    SettingsEditors::of(*this).btnThumbnailsWatermark_Click();
}

void frmMain::btnCaptionsImagesRegular_Click() {
    SettingsEditors::of(*this).btnCaptionsImagesRegular_Click();
}

void frmMain::btnCaptionsImagesPopup_Click() {
    SettingsEditors::of(*this).btnCaptionsImagesPopup_Click();
}

void frmMain::btnCaptionsThumbnailsRegular_Click() {
    SettingsEditors::of(*this).btnCaptionsThumbnailsRegular_Click();
}

void frmMain::btnCaptionsThumbnailsPopup_Click() {
    SettingsEditors::of(*this).btnCaptionsThumbnailsPopup_Click();
}

void frmMain::btnPageLinksThumbnailFirstLink_Click() {
    SettingsEditors::of(*this).btnPageLinksThumbnailFirstLink_Click();
}

void frmMain::btnPageLinksThumbnailPreviousLink_Click() {
    SettingsEditors::of(*this).btnPageLinksThumbnailPreviousLink_Click();
}

void frmMain::btnPageLinksThumbnailNextLink_Click() {
    SettingsEditors::of(*this).btnPageLinksThumbnailNextLink_Click();
}

void frmMain::btnPageLinksThumbnailLastLink_Click() {
    SettingsEditors::of(*this).btnPageLinksThumbnailLastLink_Click();
}

void frmMain::btnPageLinksImageFirstLink_Click() {
    SettingsEditors::of(*this).btnPageLinksImageFirstLink_Click();
}

void frmMain::btnPageLinksImagePreviousLink_Click() {
    SettingsEditors::of(*this).btnPageLinksImagePreviousLink_Click();
}

void frmMain::btnPageLinksImageNextLink_Click() {
    SettingsEditors::of(*this).btnPageLinksImageNextLink_Click();
}

void frmMain::btnPageLinksImageLastLink_Click() {
    SettingsEditors::of(*this).btnPageLinksImageLastLink_Click();
}

void frmMain::btnPageLinksImageIndexLink_Click() {
    SettingsEditors::of(*this).btnPageLinksImageIndexLink_Click();
}

void frmMain::btnImagesDescriptions_Click() {
    SettingsEditors::of(*this).btnImagesDescriptions_Click();
}

void frmMain::HideDescriptionWindow() {
    SettingsEditors::of(*this).HideDescriptionWindow();
}

void frmMain::UnloadDescriptionWindow() {
    SettingsEditors::of(*this).UnloadDescriptionWindow();
}

void frmMain::RefreshDescriptionsWindow() {
    SettingsEditors::of(*this).RefreshDescriptionsWindow();
}
