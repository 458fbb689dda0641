/*
 * Gathers the pointers to the main window's controls in one struct that frmMain inherits
 * privately, so its member functions use the names directly while other code reads them through
 * widgets(). That accessor gives a const reference: a caller cannot replace a pointer, yet can
 * still operate the control behind it. The struct deletes nothing itself. Its pointers start as
 * null, so code that can run before the controls are built has to test them.
 */
#pragma once

#include <QList>

// Pointers need no complete types, so declarations are enough here; a source file that calls into
// a control includes that control's header itself.
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class QWidget;
class FreeTextSpinBox;

// The controls of the main window, by the names the rest of the program uses. The
// window builds them all in its constructor and keeps them for its whole life.
struct frmMainWidgets {
    // Tabs, status bar, toolbar, menus.
    QTabWidget* tsMain = nullptr;
    // Tab positions in tsMain count from 0, while currentTabIndex() counts from 1 and keeps 0 for
    // the time before the first switch.
    QWidget* frmGallery = nullptr;
    QWidget* frmImages = nullptr;
    QWidget* frmImageWrapper = nullptr;
    QWidget* frmThumbnails = nullptr;
    QWidget* frmCaptions = nullptr;
    QWidget* frmPageLinks = nullptr;
    QLabel* sbMainPanel1 = nullptr;
    QLabel* sbMainPanel2 = nullptr;
    QToolBar* tbMain = nullptr;
    QToolButton* tbMainView = nullptr;
    // RebuildBrowserMenus() empties and refills this menu completely, so an entry added elsewhere
    // is gone after the next edit of the browser list.
    QMenu* tbMainViewMenu = nullptr;
    QMenu* menuActionsView = nullptr;
    QAction* menuFileNew = nullptr;
    QAction* menuFileOpen = nullptr;
    QAction* menuFileSave = nullptr;
    QAction* menuFileSaveAs = nullptr;
    QAction* menuFileExit = nullptr;
    QAction* menuActionsViewDefault = nullptr;
    QAction* menuActionsCreate = nullptr;
    QAction* menuOptionsAvailableBrowsers = nullptr;
    QAction* menuOptionsSetTempFolderLocation = nullptr;
    QAction* menuOptionsClearTempFolder = nullptr;
    QAction* menuHelpOnlineHelp = nullptr;
    QAction* menuHelpAbout = nullptr;
    // With the separator at 0, element n is the entry of browser n, so two browsers give three
    // elements. The separator must be in the list before the first rebuild: the deleting loop
    // stops at one element and would otherwise keep an old browser entry.
    QList<QAction*> menuActionsViewBrowser; // element 0 is the separator

    // Gallery tab.
    QLineEdit* textGalleryTitle = nullptr;
    QComboBox* comboGalleryLayoutType = nullptr;
    QLabel* picLayoutType = nullptr;
    QPushButton* btnGalleryInfo = nullptr;
    QPushButton* btnGalleryHEAD = nullptr;
    QPushButton* btnGalleryFileNameSettings = nullptr;
    // Hiding or disabling a container in Qt takes its child widgets with it, so a group can be
    // switched in one call. A child disabled on its own stays disabled when the container is
    // enabled again.
    QWidget* frmFrameLayoutMultipleFrames = nullptr;
    // The numbers in the Frame names give neither order nor tab: Frame18 stands beside Frame17
    // here, while Frame16 is on the Thumbnails tab.
    QGroupBox* Frame18 = nullptr;
    QGroupBox* Frame17 = nullptr;
    QCheckBox* checkGalleryFramesResizable = nullptr;
    QComboBox* comboGalleryFrameSizingPriority = nullptr;
    QCheckBox* checkGalleryFrameSizeInPercent = nullptr;
    QLabel* lblFrameLayoutFrameSize = nullptr;
    FreeTextSpinBox* textGalleryFrameSize = nullptr; // with udGalleryFrameSize
    QCheckBox* checkGalleryFramesDisplayBorders = nullptr;
    QPushButton* btnGalleryMultiFrameNames = nullptr;
    QWidget* frmFrameLayoutSingleFrame = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* checkGallerySlideShow = nullptr;
    QWidget* frmFrameLayoutSlideShow = nullptr;
    QComboBox* comboGallerySlideShowBeginWith = nullptr;
    QCheckBox* checkGallerySlideShowAutoStart = nullptr;
    FreeTextSpinBox* textGallerySlideShowAutoStartDelay = nullptr;
    QLabel* lblSeconds = nullptr;
    FreeTextSpinBox* textGallerySlideShowDelay = nullptr;
    QComboBox* comboGallerySlideShowActionAfterImage = nullptr;
    QLabel* lblFrameLayoutSlideShowStartOverWith = nullptr;
    QComboBox* comboGallerySlideShowStartOverWith = nullptr;
    QPushButton* btnGallerySingleFrameNames = nullptr;

    // Images tab.
    QTreeView* lvImagesList = nullptr;
    QPushButton* btnImagesAddFiles = nullptr;
    QPushButton* btnImagesAddFolder = nullptr;
    QPushButton* btnImagesRename = nullptr;
    QPushButton* btnImagesFind = nullptr;
    QPushButton* btnImagesDescriptions = nullptr;
    QPushButton* btnImagesMoveUp = nullptr;
    QPushButton* btnImagesMoveDown = nullptr;
    QPushButton* btnImagesShuffle = nullptr;
    QPushButton* btnImagesRemove = nullptr;
    QPushButton* btnImagesRemoveAll = nullptr;
    // Index 0 leaves the rows in their present order, so choosing it does not bring back an
    // earlier one.
    QComboBox* comboImagesSortingOrder = nullptr;
    // Kept in the preferences: Form_Load() sets it from ImagesPreview, where a value other than 1
    // shows as off, and Form_Unload() stores it as 1 or 0.
    QCheckBox* checkImagesPreview = nullptr;
    QLabel* pbImagesPreview = nullptr;
    QLabel* lblImagesSize = nullptr;
    QPushButton* btnImagesFilters = nullptr;
    QPushButton* btnImagesWatermark = nullptr;

    // Image Wrappers tab.
    QCheckBox* checkImageWrapperUse = nullptr;
    QGroupBox* frmImageWrapperImageSettings = nullptr;
    QPushButton* btnImageWrapperImageHeaderAndFooter = nullptr;
    QCheckBox* checkImageWrapperImageKeepSize = nullptr;
    QWidget* frmImageWrapperImageSettingsSub = nullptr;
    QCheckBox* checkImageWrapperImagePhysicalResize = nullptr;
    QCheckBox* checkImageWrapperImageKeepAspectRatio = nullptr;
    QCheckBox* checkImageWrapperImageSetWidth = nullptr;
    QCheckBox* checkImageWrapperImageSizesInPercent = nullptr;
    QLabel* lblImageWrapperImageWidth = nullptr;
    FreeTextSpinBox* textImageWrapperImageWidth = nullptr;
    QLabel* lblImageWrapperImageHeight = nullptr;
    FreeTextSpinBox* textImageWrapperImageHeight = nullptr;
    QGroupBox* frmImageWrapperCodeSettings = nullptr;
    QPushButton* btnImageWrapperHEAD = nullptr;
    QPushButton* btnImageWrapperBODY = nullptr;
    QCheckBox* checkImageWrapperSetColors = nullptr;
    QPushButton* btnImageWrapperColors = nullptr;
    QLineEdit* textImageWrapperBackdrop = nullptr;
    QPushButton* btnImageWrapperBackdropBrowse = nullptr;

    // Thumbnails tab.
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame16 = nullptr;
    QGroupBox* Frame2 = nullptr;
    FreeTextSpinBox* textThumbnailsTableRows = nullptr;
    FreeTextSpinBox* textThumbnailsTableColumns = nullptr;
    QLabel* lblThumbnailsPageCount = nullptr;
    QComboBox* comboThumbnailsTableAlignment = nullptr;
    FreeTextSpinBox* textThumbnailsTableBorder = nullptr;
    FreeTextSpinBox* textThumbnailsTableCellSpacing = nullptr;
    FreeTextSpinBox* textThumbnailsTableCellPadding = nullptr;
    QLineEdit* textThumbnailsTableBackdrop = nullptr;
    QPushButton* btnThumbnailsTableBackdropBrowse = nullptr;
    QCheckBox* checkThumbnailsTableUseBGColor = nullptr;
    QPushButton* btnThumbnailsTableBGColor = nullptr;
    QPushButton* Command1 = nullptr; // "(no color used)", beneath the colour button
    QPushButton* btnThumbnailsPageHEAD = nullptr;
    QPushButton* btnThumbnailsPageHeaderAndFooter = nullptr;
    QCheckBox* checkThumbnailsPageSetColors = nullptr;
    QPushButton* btnThumbnailsPageColors = nullptr;
    QLineEdit* textThumbnailsPageBackdrop = nullptr;
    QPushButton* btnThumbnailsPageBackDropBrowse = nullptr;
    // The size controls here are fewer than on the Image Wrappers tab: thumbnails have no
    // keep-size, physical-resize or percent switch.
    QCheckBox* checkThumbnailsImageKeepAspectRatio = nullptr;
    QCheckBox* checkThumbnailsImageSetWidth = nullptr;
    QLabel* lblThumbnailsWidth = nullptr;
    FreeTextSpinBox* textThumbnailsImageWidth = nullptr;
    QLabel* lblThumbnailsHeight = nullptr;
    FreeTextSpinBox* textThumbnailsImageHeight = nullptr;
    QPushButton* btnThumbnailsImageHeaderAndFooter = nullptr;
    QPushButton* btnThumbnailsImageFilters = nullptr;
    QPushButton* btnThumbnailsWatermark = nullptr;

    // Captions tab.
    QGroupBox* frmCaptionsImages = nullptr;
    QGroupBox* Frame12 = nullptr;
    QCheckBox* checkCaptionsImagesRegular = nullptr;
    QPushButton* btnCaptionsImagesRegular = nullptr;
    QComboBox* comboCaptionsImagesRegularPlacement = nullptr;
    QComboBox* comboCaptionsImagesRegularAlignment = nullptr;
    // Popup captions have just a switch and a button; placement and alignment can be chosen for
    // the regular captions alone.
    QCheckBox* checkCaptionsImagesPopup = nullptr;
    QPushButton* btnCaptionsImagesPopup = nullptr;
    QCheckBox* checkCaptionsThumbnailsRegular = nullptr;
    QPushButton* btnCaptionsThumbnailsRegular = nullptr;
    QComboBox* comboCaptionsThumbnailsRegularPlacement = nullptr;
    QComboBox* comboCaptionsThumbnailsRegularAlignment = nullptr;
    QCheckBox* checkCaptionsThumbnailsPopup = nullptr;
    QPushButton* btnCaptionsThumbnailsPopup = nullptr;

    // Page Links tab.
    QGroupBox* Frame7 = nullptr;
    QGroupBox* frmPageLinksOnImagePages = nullptr;
    QPushButton* btnPageLinksThumbnailFirstLink = nullptr;
    QPushButton* btnPageLinksThumbnailPreviousLink = nullptr;
    QPushButton* btnPageLinksThumbnailNextLink = nullptr;
    QPushButton* btnPageLinksThumbnailLastLink = nullptr;
    QComboBox* comboPageLinksThumbnailLinkPlacement = nullptr;
    QCheckBox* checkPageLinksThumbnailDirectLinks = nullptr;
    // A plain line edit, unlike the FreeTextSpinBox fields on the other tabs, so code reading it
    // gets text and must allow for an empty string.
    QLineEdit* textPageLinksThumbnailMaxDirectLinks = nullptr;
    // Image pages have the same four links as thumbnail pages plus the index link, but no direct
    // links.
    QPushButton* btnPageLinksImageFirstLink = nullptr;
    QPushButton* btnPageLinksImagePreviousLink = nullptr;
    QPushButton* btnPageLinksImageNextLink = nullptr;
    QPushButton* btnPageLinksImageLastLink = nullptr;
    QPushButton* btnPageLinksImageIndexLink = nullptr;
    QComboBox* comboPageLinksImageLinkPlacement = nullptr;
};
