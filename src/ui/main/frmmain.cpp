/*
 * Builds the main window and joins its parts: the image list with its table model, the settings
 * binder, the editors, the image list controller and the project lifecycle. The constructor makes
 * them in order of need; after that, menu entries, toolbar buttons and page buttons call the
 * window's own methods or pass the click to one of those parts. The counts on display are read
 * from the one image list at each update. Blocking steps run between ShowPleaseWait and
 * HidePleaseWait, which disable and enable the window, and closeEvent reads that state along with
 * its own flags to decide whether the window may close.
 */
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "builder/pagearithmetic.h"
#include "platform/productinfo.h"
#include "project/imagelist.h"
#include "project/projectlifecycle.h"
#include "ui/dialogs/settingseditors.h"
#include "ui/imagelist/imagelistcontroller.h"
#include "ui/imagelist/imagelistitemmodel.h"
#include "ui/imagelist/imagelistviewmodel.h"
#include "ui/main/frminfo.h"
#include "ui/main/frmshutdown.h"
#include "ui/main/frmsplash.h"
#include "ui/main/frmsystray.h"
#include "ui/main/galleryrunparts.h"
#include "ui/main/noticewindow.h"
#include "ui/main/projectwindowservice.h"
#include "ui/main/services.h"
#include "ui/main/settingsbinder.h"
#include "ui/widgets/appicon.h"
#include "ui/widgets/freetextspinbox.h"

// Without services from the caller the window makes the Qt ones for itself. The order of the steps
// below matters: buildTabs creates the widgets that the model, the binder and the button
// connections then take.
frmMain::frmMain(std::shared_ptr<MainWindowServices> services, QWidget* parent)
    : QMainWindow(parent), m_services(services ? std::move(services) : MainWindowServices::qtServices(this)) {
    setObjectName("frmMain");
    setWindowTitle(ProductTitle);
    setWindowIcon(QuillomarIcon());
    // Made before the model, which connects to the list's signals and reads its rows. As a child
    // of the window it is deleted with it.
    m_images = new ImageList(this);
    buildMenus();
    buildToolBar();
    buildTabs();
    buildStatusBar();
    m_imageModel = new ImageListViewModel(*m_images, this);
    lvImagesList->setModel(m_imageModel);
    lvImagesList->header()->setStretchLastSection(true);
    // The hooks let the binder reach back to the window for the two updates that are more than
    // copying a setting to or from a control.
    SettingsBinderHooks binderHooks;
    binderHooks.UpdatePageCountLabel = [this] { UpdatePageCountLabel(); };
    binderHooks.SortImageList = [this](int sortOrder) { SortImageList(sortOrder); };
    m_binder = std::make_unique<SettingsBinder>(widgets(), m_project, m_state, std::move(binderHooks));
    m_editors = makeSettingsEditors();
    // Needs the buttons of buildTabs, but not yet m_imageList, which is made further down: the
    // connected lambdas read that member only when a button is clicked.
    connectEditorButtons();
    m_projectWindow = std::make_unique<MainProjectWindowService>(*this);
    // Takes the window service and the message service by reference, so both have to exist before
    // this line.
    m_lifecycle = std::make_unique<ProjectLifecycle>(m_project, *m_images, m_state, *m_projectWindow,
                                                     *m_services->messages);
    m_imageList = makeImageList(); // the Images tab's keys, drag and drop and preview from the start
    resize(820, 600);
}

// ---- menus, toolbar, status bar, tabs -------------------------------------------------

void frmMain::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("menuFile");
    menuFileNew =
        file->addAction("&New Project...", QKeySequence("Ctrl+N"), this, [this] { NewProjectCommand(); });
    menuFileOpen =
        file->addAction("&Open Project...", QKeySequence("Ctrl+O"), this, [this] { OpenProjectCommand(); });
    file->addSeparator();
    menuFileSave =
        file->addAction("&Save Project", QKeySequence("Ctrl+S"), this, [this] { SaveProjectCommand(); });
    menuFileSaveAs =
        file->addAction("Save Project &As...", QKeySequence("F12"), this, [this] { SaveProjectAsCommand(); });
    file->addSeparator();
    // Ends in close(), so closeEvent can still refuse it.
    menuFileExit = file->addAction("&Exit", this, [this] { ExitApplication(); });

    QMenu* actions = menuBar()->addMenu("&Actions");
    actions->setObjectName("menuActions");
    menuActionsView = actions->addMenu("&View Gallery");
    menuActionsView->setObjectName("menuActionsView");
    menuActionsViewDefault = menuActionsView->addAction("...in Default Browser", QKeySequence("Ctrl+I"), this,
                                                        [this] { ViewGalleryInBrowser(0); });
    // The separator is kept in menuActionsViewBrowser too, so code that walks the list meets an
    // entry that is no browser.
    menuActionsViewBrowser.append(menuActionsView->addSeparator());
    // The separator stays under "...in Default Browser" also with no browser listed.
    menuActionsView->setSeparatorsCollapsible(false);
    menuActionsCreate = actions->addAction("&Create Gallery...", QKeySequence("Ctrl+G"), this,
                                           [this] { CreateGalleryCommand(); });

    QMenu* options = menuBar()->addMenu("&Options");
    options->setObjectName("menuOptions");
    menuOptionsAvailableBrowsers =
        options->addAction("&Available Browsers...", this, [this] { EditBrowserList(); });
    options->addSeparator();
    menuOptionsSetTempFolderLocation = options->addAction(
        "Set &Temporary Folder Location...", this, [this] { menuOptionsSetTempFolderLocation_Click(); });
    menuOptionsClearTempFolder =
        options->addAction("&Clear Temporary Folder", this, [this] { menuOptionsClearTempFolder_Click(); });

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("menuHelp");
    menuHelpOnlineHelp =
        help->addAction("Open &Help File", QKeySequence("F1"), this, [this] { menuHelpOnlineHelp_Click(); });
    help->addSeparator();
    menuHelpAbout = help->addAction("&About...", this, [this] { menuHelpAbout_Click(); });
}

// The toolbar makes actions of its own instead of reusing the menu's. They carry no shortcuts, so
// a key such as Ctrl+N belongs to one action and is not ambiguous. The price is that disabling a
// menu entry leaves its toolbar button enabled; code that changes one has to change the other.
void frmMain::buildToolBar() {
    tbMain = addToolBar("Main");
    tbMain->setObjectName("tbMain");
    tbMain->setMovable(false);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* newButton = tbMain->addAction(style()->standardIcon(QStyle::SP_FileIcon), "New", this,
                                           [this] { NewProjectCommand(); });
    newButton->setToolTip("Start a new Gallery Project");
    QAction* openButton = tbMain->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), "Open", this,
                                            [this] { OpenProjectCommand(); });
    openButton->setToolTip("Open an existing Gallery Project");
    tbMain->addSeparator();
    QAction* saveButton = tbMain->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save", this,
                                            [this] { SaveProjectCommand(); });
    saveButton->setToolTip("Save the Gallery Project");
    tbMain->addSeparator();

    // The View button previews in the default browser; its arrow opens the browser menu.
    tbMainView = new QToolButton(tbMain);
    tbMainView->setObjectName("tbMainView");
    tbMainView->setText("View");
    tbMainView->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tbMainView->setToolTip("Preview the Gallery in your standard Browser");
    // Set again here because the toolbar passes its style only to the buttons it makes for its
    // actions, not to a widget put in with addWidget.
    tbMainView->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Splits the button in two: the main part emits clicked, the arrow only opens the menu. With
    // InstantPopup the whole button would open the menu and the preview below would not start.
    tbMainView->setPopupMode(QToolButton::MenuButtonPopup);
    tbMainViewMenu = new QMenu(tbMainView);
    tbMainViewMenu->setObjectName("tbMainViewMenu");
    tbMainView->setMenu(tbMainViewMenu);
    connect(tbMainView, &QToolButton::clicked, this, [this] { ViewGalleryInBrowser(0); });
    tbMain->addWidget(tbMainView);

    QAction* createButton = tbMain->addAction(style()->standardIcon(QStyle::SP_DirIcon), "Create", this,
                                              [this] { CreateGalleryCommand(); });
    createButton->setToolTip("Create the actual Gallery");
}

void frmMain::buildStatusBar() {
    sbMainPanel1 = new QLabel(this);
    sbMainPanel1->setObjectName("sbMainPanel1");
    sbMainPanel2 = new QLabel(this);
    sbMainPanel2->setObjectName("sbMainPanel2");
    sbMainPanel2->setMinimumWidth(120);
    statusBar()->setObjectName("sbMain");
    // The stretch of 1 gives the status text all spare width, while the permanent panel stays at
    // the right edge and is not covered by temporary status bar messages.
    statusBar()->addWidget(sbMainPanel1, 1);
    statusBar()->addPermanentWidget(sbMainPanel2);
}

void frmMain::buildTabs() {
    tsMain = new QTabWidget(this);
    tsMain->setObjectName("tsMain");
    frmGallery = buildGalleryTab();
    frmImages = buildImagesTab();
    frmImageWrapper = buildImageWrapperTab();
    frmThumbnails = buildThumbnailsTab();
    frmCaptions = buildCaptionsTab();
    frmPageLinks = buildPageLinksTab();
    // The order of these calls fixes the numbers tsMain_Click stores: Gallery is 1, Images 2, and
    // so on up to Page Links with 6. A tab put in between shifts the numbers after it.
    tsMain->addTab(frmGallery, "Gallery");
    tsMain->addTab(frmImages, "Images");
    tsMain->addTab(frmImageWrapper, "Image Wrappers");
    tsMain->addTab(frmThumbnails, "Thumbnails");
    tsMain->addTab(frmCaptions, "Captions");
    tsMain->addTab(frmPageLinks, "Page Links");
    // Connected after the tabs are in, because adding the first tab already makes it current and
    // emits currentChanged.
    connect(tsMain, &QTabWidget::currentChanged, this, [this] { tsMain_Click(); });
    setCentralWidget(tsMain);
}

void frmMain::connectEditorButtons() {
    // The table copies the button pointers as they are now, so a button added here must have been
    // created by one of the tab builders before this method runs.
    const std::pair<QPushButton*, void (SettingsEditors::*)()> editorButtons[] = {
        {btnGalleryInfo, &SettingsEditors::btnGalleryInfo_Click},
        {btnGalleryHEAD, &SettingsEditors::btnGalleryHEAD_Click},
        {btnGalleryFileNameSettings, &SettingsEditors::btnGalleryFileNameSettings_Click},
        {btnGalleryMultiFrameNames, &SettingsEditors::btnGalleryMultiFrameNames_Click},
        {btnGallerySingleFrameNames, &SettingsEditors::btnGallerySingleFrameNames_Click},
        {btnImageWrapperHEAD, &SettingsEditors::btnImageWrapperHEAD_Click},
        {btnImageWrapperBODY, &SettingsEditors::btnImageWrapperBODY_Click},
        {btnImageWrapperImageHeaderAndFooter, &SettingsEditors::btnImageWrapperImageHeaderAndFooter_Click},
        {btnImageWrapperColors, &SettingsEditors::btnImageWrapperColors_Click},
        {btnImageWrapperBackdropBrowse, &SettingsEditors::btnImageWrapperBackdropBrowse_Click},
        {btnImagesFilters, &SettingsEditors::btnImagesFilters_Click},
        {btnImagesWatermark, &SettingsEditors::btnImagesWatermark_Click},
        {btnThumbnailsPageHEAD, &SettingsEditors::btnThumbnailsPageHEAD_Click},
        {btnThumbnailsPageHeaderAndFooter, &SettingsEditors::btnThumbnailsPageHeaderAndFooter_Click},
        {btnThumbnailsPageColors, &SettingsEditors::btnThumbnailsPageColors_Click},
        {btnThumbnailsPageBackDropBrowse, &SettingsEditors::btnThumbnailsPageBackDropBrowse_Click},
        {btnThumbnailsTableBackdropBrowse, &SettingsEditors::btnThumbnailsTableBackdropBrowse_Click},
        {btnThumbnailsTableBGColor, &SettingsEditors::btnThumbnailsTableBGColor_Click},
        {btnThumbnailsImageHeaderAndFooter, &SettingsEditors::btnThumbnailsImageHeaderAndFooter_Click},
        {btnThumbnailsImageFilters, &SettingsEditors::btnThumbnailsImageFilters_Click},
        {btnThumbnailsWatermark, &SettingsEditors::btnThumbnailsWatermark_Click},
        {btnCaptionsImagesRegular, &SettingsEditors::btnCaptionsImagesRegular_Click},
        {btnCaptionsImagesPopup, &SettingsEditors::btnCaptionsImagesPopup_Click},
        {btnCaptionsThumbnailsRegular, &SettingsEditors::btnCaptionsThumbnailsRegular_Click},
        {btnCaptionsThumbnailsPopup, &SettingsEditors::btnCaptionsThumbnailsPopup_Click},
        {btnPageLinksThumbnailFirstLink, &SettingsEditors::btnPageLinksThumbnailFirstLink_Click},
        {btnPageLinksThumbnailPreviousLink, &SettingsEditors::btnPageLinksThumbnailPreviousLink_Click},
        {btnPageLinksThumbnailNextLink, &SettingsEditors::btnPageLinksThumbnailNextLink_Click},
        {btnPageLinksThumbnailLastLink, &SettingsEditors::btnPageLinksThumbnailLastLink_Click},
        {btnPageLinksImageFirstLink, &SettingsEditors::btnPageLinksImageFirstLink_Click},
        {btnPageLinksImagePreviousLink, &SettingsEditors::btnPageLinksImagePreviousLink_Click},
        {btnPageLinksImageNextLink, &SettingsEditors::btnPageLinksImageNextLink_Click},
        {btnPageLinksImageLastLink, &SettingsEditors::btnPageLinksImageLastLink_Click},
        {btnPageLinksImageIndexLink, &SettingsEditors::btnPageLinksImageIndexLink_Click},
        {btnImagesDescriptions, &SettingsEditors::btnImagesDescriptions_Click},
    };
    // The handler is a pointer to a member function. It is applied to the raw pointer from get(),
    // since the standard smart pointers have no ->* operator.
    for (const auto& [button, handler] : editorButtons)
        connect(button, &QPushButton::clicked, this, [this, handler] { (m_editors.get()->*handler)(); });

    const std::pair<QPushButton*, void (ImageListController::*)()> listButtons[] = {
        {btnImagesAddFiles, &ImageListController::btnImagesAddFiles_Click},
        {btnImagesAddFolder, &ImageListController::btnImagesAddFolder_Click},
        {btnImagesRename, &ImageListController::btnImagesRename_Click},
        {btnImagesFind, &ImageListController::btnImagesFind_Click},
        {btnImagesMoveUp, &ImageListController::btnImagesMoveUp_Click},
        {btnImagesMoveDown, &ImageListController::btnImagesMoveDown_Click},
        {btnImagesShuffle, &ImageListController::btnImagesShuffle_Click},
        {btnImagesRemove, &ImageListController::btnImagesRemove_Click},
        {btnImagesRemoveAll, &ImageListController::btnImagesRemoveAll_Click},
    };
    // m_imageList is still unset while the constructor runs this loop. Reading it inside the
    // lambda finds the controller at click time; capturing its pointer here would keep null.
    for (const auto& [button, handler] : listButtons)
        connect(button, &QPushButton::clicked, this, [this, handler] { (m_imageList.get()->*handler)(); });
    // toggled also fires when code changes the box, for instance while controls are filled from a
    // project, so the handler must not assume a click by the user.
    connect(checkImagesPreview, &QCheckBox::toggled, this, [this] { checkImagesPreview_Click(); });
}

// ---- tab switch, counts, caption -----------------------------------------------------

void frmMain::tsMain_Click() {
    // Qt counts tabs from 0, CurrentTabIndex from 1: the Images tab has index 1 and gives 2.
    // Without a current tab Qt's -1 gives 0.
    const int selected = tsMain->currentIndex() + 1;
    if (selected == CurrentTabIndex)
        return;
    // Runs before the new number is stored, so during this call CurrentTabIndex still names the
    // tab being left.
    UnloadDescriptionWindow();
    CurrentTabIndex = selected;
}

int frmMain::imageCount() const {
    return m_images->count();
}

// The constructor sets the bare product title; the project name appears only after this call, as
// "- [Trip]" behind the title for a project named Trip. Call it again whenever ProjectName
// changes.
void frmMain::UpdateWindowCaption() {
    setWindowTitle(ProductTitle + " - [" + m_state.ProjectName + "]");
}

// Both counts depend on the number of images, so the page label is refreshed here as well; code
// that adds or removes images needs this one call.
void frmMain::UpdateImageCountStatus() {
    sbMainPanel2->setText(QString::number(imageCount()) + " Image(s)");
    UpdatePageCountLabel();
}

// Also serves as a binder hook, because the page count comes from the project settings as well as
// from the number of images. It therefore has to work without a change to the list.
void frmMain::UpdatePageCountLabel() {
    lblThumbnailsPageCount->setText(QString::number(imageCount()) + " Images on " +
                                    QString::number(GetThumbPageCount(m_project, imageCount())) + " Pages");
}

void frmMain::SyncControlsFromProject() {
    m_binder->SyncControlsFromProject();
}

void frmMain::SetStatusText(const QString& text) {
    sbMainPanel1->setText(text);
}

QString frmMain::statusText() const {
    return sbMainPanel1->text();
}

// ---- please-wait window --------------------------------------------------------------

frmInfo* frmMain::infoWindow() {
    // Made at the first wait and kept for later ones. HidePleaseWait asks m_info itself instead of
    // calling this method, so a hide without a show does not build the window.
    if (!m_info)
        m_info = new frmInfo(this);
    return m_info;
}

// Pairs with HidePleaseWait. Qt stacks override cursors, so two calls here need two calls there,
// or the wait cursor stays. Enabling does not nest: the first hide already enables the window.
// Callers must reach the hide on their error paths too.
void frmMain::ShowPleaseWait(const QString& text) {
    frmInfo* info = infoWindow();
    // Set before the window is shown, so it does not appear with the text of the previous step.
    info->Label1->setText(text);
    // Blocks mouse and key input to the window during the step, and also makes closeEvent refuse a
    // close request, which tests isEnabled.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowNoticeWindow(info);
}

void frmMain::HidePleaseWait() {
    // Comes before the hide: while its owner is still disabled, closing the notice could make the
    // window system activate another program's window.
    setEnabled(true);
    if (m_info)
        m_info->hide();
    QApplication::restoreOverrideCursor();
    PumpWindowMessages();
}

// ---- closing -------------------------------------------------------------------------

void frmMain::ExitApplication() {
    // Goes through closeEvent, so the menu entry gets the same checks as the window's close
    // button.
    close();
}

// m_shutDown is tested first, so once it is set neither a disabled window nor an open dialog can
// hold up the close. Otherwise a refused request is dropped, not queued: the user has to close
// again later.
void frmMain::closeEvent(QCloseEvent* event) {
    // A run pumps events and a modal dialog waits for its answer: closing the
    // window under either would pull the project away from them.
    if (m_shutDown) {
        event->accept();
        return;
    }
    // The isEnabled test covers the steps between ShowPleaseWait and HidePleaseWait, which set
    // none of the flags. activeModalWidget looks at the whole application, so a dialog opened by
    // another window counts too.
    if (m_galleryRunActive || m_unloading || QApplication::activeModalWidget() || !isEnabled()) {
        event->ignore();
        return;
    }
    // The shutdown steps pump events; a second close request meanwhile waits its turn.
    m_unloading = true;
    // A false result means the window stays. m_unloading is cleared for both results before the
    // event is answered; if it stayed set after a refusal, the guard above would turn down each
    // later attempt.
    const bool unloaded = Form_Unload();
    m_unloading = false;
    if (unloaded)
        event->accept();
    else
        event->ignore();
}
