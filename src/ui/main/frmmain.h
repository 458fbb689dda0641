#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

#include "project/galleryproject.h"
#include "project/preferences.h"
#include "project/projectstate.h"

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
class FreeTextSpinBox;
enum class NumberBox;
class frmInfo;
class frmShutdown;
class frmSplash;
class frmSysTray;
class ImageList;
class ImageListItemModel;
class MainWindowServices;
class MainProjectWindowService;
class ProjectLifecycle;
class GalleryDriver;
class SettingsEditors;

extern const QString ApplicationTitle; // "Quillomar 3.0"

// The main window: holds the open project (settings model, image rows, project
// state) and the preferences for the whole run. Its controls are bound to the
// model both ways: an edit writes the model, marks the project modified and runs
// the model's value rules; SyncControlsFromProject() shows the model again and
// derives every enabled/shown state from it.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // services: the dialogs and message boxes the window uses; null gives the Qt ones.
    explicit frmMain(std::shared_ptr<MainWindowServices> services = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    MainWindowServices& services() { return *m_services; }

    // Start-up: splash, tray, lists, preferences, browser menus, first tab, the new
    // project and the command-line project. The window is shown by the caller.
    void Form_Load(const QString& commandLine);
    // File > Exit and the tray's close item: the same path as the close box.
    void ExitApplication();
    // True once shutdown has run to its end.
    bool isShutDown() const { return m_shutDown; }

    // The open project: settings, document state and the image rows.
    GalleryProject project;
    ProjectState state;
    ImageList* images = nullptr;
    ImageListItemModel* imageModel() const { return m_imageModel; }
    // New, open, save and the save prompt over the project above.
    ProjectLifecycle& lifecycle() { return *m_lifecycle; }

    // The preferences of quillomar.ini, read at start-up and written at shutdown
    // (the browser list whenever it is edited).
    Preferences preferences;

    // Counts and caption.
    void UpdateWindowCaption();
    void UpdateImageCountStatus();
    void UpdatePageCountLabel();
    int imageCount() const;
    void SetStatusText(const QString& text);
    QString statusText() const;

    // Shows the model in the controls (values, lists, enabled and shown states).
    void SyncControlsFromProject();

    // Commands.
    void NewProjectCommand();
    void OpenProjectCommand();
    void SaveProjectCommand();
    void SaveProjectAsCommand();
    void ViewGalleryInBrowser(int browserIndex);
    void CreateGalleryCommand();
    // One gallery action; close requests wait until it has ended.
    void CreateGallery(int mode, int browserIndex);
    // The action driver of this window (made on first use).
    GalleryDriver& galleryDriver();
    // The settings editor buttons' connector of this window (made on first use).
    SettingsEditors& settingsEditors();
    void RebuildBrowserMenus();
    void EditBrowserList();
    void menuOptionsSetTempFolderLocation_Click();
    void menuOptionsClearTempFolder_Click();
    void menuHelpOnlineHelp_Click();
    void menuHelpAbout_Click();
    // A drop-down entry of the View button, by position (1-based) and key.
    void tbMain_ButtonMenuClick(int position, const QString& key);

    // The please-wait window around a blocking step.
    void ShowPleaseWait(const QString& text);
    void HidePleaseWait();

    // Set while a gallery run is going on: close requests are ignored.
    bool galleryRunActive() const { return m_galleryRunActive; }

    frmSysTray* m_frmSysTray = nullptr;
    frmInfo* infoWindow();
    int CurrentTabIndex = 0;

    // Tabs, status bar, toolbar, menus.
    QTabWidget* tsMain = nullptr;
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
    QList<QAction*> menuActionsViewBrowser; // element 0 is the separator

    // Gallery tab.
    QLineEdit* textGalleryTitle = nullptr;
    QComboBox* comboGalleryLayoutType = nullptr;
    QLabel* picLayoutType = nullptr;
    QPushButton* btnGalleryInfo = nullptr;
    QPushButton* btnGalleryHEAD = nullptr;
    QPushButton* btnGalleryFileNameSettings = nullptr;
    QWidget* frmFrameLayoutMultipleFrames = nullptr;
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
    QComboBox* comboImagesSortingOrder = nullptr;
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
    QLineEdit* textPageLinksThumbnailMaxDirectLinks = nullptr;
    QPushButton* btnPageLinksImageFirstLink = nullptr;
    QPushButton* btnPageLinksImagePreviousLink = nullptr;
    QPushButton* btnPageLinksImageNextLink = nullptr;
    QPushButton* btnPageLinksImageLastLink = nullptr;
    QPushButton* btnPageLinksImageIndexLink = nullptr;
    QComboBox* comboPageLinksImageLinkPlacement = nullptr;

public slots:
    // The settings editor buttons, the page-link buttons and the image list commands
    // are connected straight to the editing dialogs' connector and the image list
    // controller (connectEditorButtons); these are the window's own handlers.
    // Selection refresh of the image list (preview, size label, description window).
    void lvImagesList_Click();
    // The preview switch changed (the preview of the selected image).
    void checkImagesPreview_Click();
    // A sort choice other than "unsorted" (index 0 only leaves the rows as they are).
    void SortImageList(int sortOrder);
    // The description window: hidden by a new project, unloaded by a tab switch and
    // at shutdown, refreshed by a selection change.
    void HideDescriptionWindow();
    void UnloadDescriptionWindow();
    void RefreshDescriptionsWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildTabs();
    QWidget* buildGalleryTab();
    QWidget* buildImagesTab();
    QWidget* buildImageWrapperTab();
    QWidget* buildThumbnailsTab();
    QWidget* buildCaptionsTab();
    QWidget* buildPageLinksTab();
    void connectEditorButtons();
    void FillFixedLists();
    void connectBindings();

    // Bindings: each control writes its member of the model and runs its rule.
    void bindCheck(QCheckBox* box, std::function<int&(GalleryProject&)> field,
                   std::function<void()> rule = {});
    void bindCombo(QComboBox* box, std::function<int&(GalleryProject&)> field,
                   std::function<void()> rule = {});
    void bindText(QLineEdit* box, std::function<QString&(GalleryProject&)> field,
                  std::function<void()> rule = {});
    // A numeric box: its range and rule are the model's for that box; then continuation.
    void bindNumber(FreeTextSpinBox* box, NumberBox number, std::function<void()> continuation = {});
    void settingChanged(const std::function<void()>& rule);
    void ApplyControlStates();
    void fillCaptionAlignmentList(QComboBox* list, int placement, int alignment);
    void updateLayoutPicture();
    void updateTableColourButton();

    void tsMain_Click();
    bool Form_Unload();
    void createTrayIcon();
    void m_frmSysTray_MenuClick(int index, const QString& key);
    void m_frmSysTray_SysTrayDoubleClick(int button);
    void m_frmSysTray_SysTrayMouseDown(int button);

    std::shared_ptr<MainWindowServices> m_services;
    ImageListItemModel* m_imageModel = nullptr;
    std::unique_ptr<MainProjectWindowService> m_projectWindow;
    std::unique_ptr<ProjectLifecycle> m_lifecycle;
    QPointer<frmSplash> m_splash;
    struct GalleryRunParts;
    std::unique_ptr<GalleryRunParts> m_run;
    // How each bound control shows its member of the model (signals blocked).
    std::vector<std::function<void()>> m_bindings;
    int m_syncDepth = 0;
    bool m_galleryRunActive = false;
    bool m_shutDown = false;
    bool m_unloading = false;
    QPointer<frmInfo> m_info;
    QPointer<frmShutdown> m_shutdown;
};
