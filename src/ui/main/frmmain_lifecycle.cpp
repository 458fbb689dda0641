/*
 * Brings the window up, runs its tray icon and browser menus, and takes it down again. Start-up
 * shows a default project, reads the preferences and builds the browser menus before it makes the
 * new project and hands over the command line. Shutdown asks about unsaved changes first, writes
 * the preferences, and only then drops the image rows, the temporary files if auto-clear is on,
 * and the tray icon. Both ends share m_state and m_preferences, which carry the project folder
 * from one run to the next.
 */
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>

#include "platform/productinfo.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/projectlifecycle.h"
#include "project/tempfolder.h"
#include "ui/main/frminfo.h"
#include "ui/main/frmshutdown.h"
#include "ui/main/frmsplash.h"
#include "ui/main/frmsystray.h"
#include "ui/main/noticewindow.h"
#include "ui/main/services.h"
#include "ui/main/settingsbinder.h"

// ---- start-up ------------------------------------------------------------------------

void frmMain::Form_Load(const QString& commandLine) {
    m_splash = new frmSplash(this);
    // The bar ends at 7, the last value given to SetProgress() below; a step added to the start-up
    // changes both.
    m_splash->pb1->setRange(0, 7);
    m_splash->pb1->setValue(0);
    ShowNoticeWindow(m_splash);

    createTrayIcon();
    m_splash->SetProgress(1);

    // The lists need their entries before the sync below can select the model's values in them.
    m_binder->FillFixedLists();
    m_project.Layout.FrameSizingPriority = 0;
    m_state.UntitledBaseName = "Gallery";
    m_state.UntitledCounter = 0;
    checkImagesPreview->setChecked(true);
    m_project.SortOrder = 0; // the sort rule marks the project modified
    m_state.IsModified = true;
    SyncControlsFromProject();
    m_splash->SetProgress(2);

    // This replaces the whole preferences object, so the project folder, the preview switch and
    // the browser menus are set from it afterwards, not before.
    m_preferences = ReadPreferences(GetIniFilePath());
    m_state.ProjectFolder = m_preferences.ProjectFolder;
    checkImagesPreview->setChecked(m_preferences.ImagesPreview == 1);
    m_splash->SetProgress(3);

    RebuildBrowserMenus();
    // Steps 5 and 6 stand for the watermark and filter dialogs; they are made on
    // first use and keep their state from then on, so the bar passes them here.
    m_splash->SetProgress(6);

    // QTabWidget sends no change signal when tab 0 is already the current one, so the tab handler
    // is called directly to make sure it runs.
    tsMain->setCurrentIndex(0);
    tsMain_Click();

    // Cleared before the new project, which would otherwise ask whether to save.
    m_state.IsModified = false;
    m_state.IsUntouchedNew = false;
    lifecycle().NewProject();
    lifecycle().OpenProjectFromCommandLine(commandLine);
    m_splash->SetProgress(7);

    m_splash->close();
    // The delete frees the window whatever close() did, and the QPointer then reads as null.
    delete m_splash;
}

void frmMain::createTrayIcon() {
    m_frmSysTray = new frmSysTray(this);
    // The second argument is the key that m_frmSysTray_MenuClick() compares; change both together,
    // since a key it does not know is ignored.
    m_frmSysTray->AddMenuItem("&Quillomar", "quillomar", true);
    m_frmSysTray->AddMenuItem("-", "");
    m_frmSysTray->AddMenuItem("&Help", "help");
    m_frmSysTray->AddMenuItem("&About...", "about");
    m_frmSysTray->AddMenuItem("-", "");
    m_frmSysTray->AddMenuItem("&Close", "close");
    m_frmSysTray->SetToolTip(ProductTitle);
    m_frmSysTray->SetIconHandle(windowIcon());
    connect(m_frmSysTray, &frmSysTray::MenuClick, this, &frmMain::m_frmSysTray_MenuClick);
    connect(m_frmSysTray, &frmSysTray::SysTrayDoubleClick, this, &frmMain::m_frmSysTray_SysTrayDoubleClick);
    connect(m_frmSysTray, &frmSysTray::SysTrayMouseDown, this, &frmMain::m_frmSysTray_SysTrayMouseDown);
}

// ---- tray ----------------------------------------------------------------------------

void frmMain::m_frmSysTray_MenuClick(int, const QString& key) {
    if (key == "quillomar") {
        if (isMinimized() || isMaximized())
            showNormal();
        raise();
        activateWindow();
    } else if (key == "help") {
        menuHelpOnlineHelp_Click();
    } else if (key == "about") {
        menuHelpAbout_Click();
    } else if (key == "close") {
        ExitApplication();
    }
}

void frmMain::m_frmSysTray_SysTrayDoubleClick(int) {
    show();
    raise();
    activateWindow();
}

void frmMain::m_frmSysTray_SysTrayMouseDown(int button) {
    if (button == 2)
        m_frmSysTray->ShowMenu();
}

// ---- browser menus -------------------------------------------------------------------

void frmMain::RebuildBrowserMenus() {
    tbMainViewMenu->clear();
    // The View menu keeps its other entries, so only the browser items behind the separator are
    // deleted; a deleted QAction leaves its menu by itself.
    while (menuActionsViewBrowser.size() > 1)
        delete menuActionsViewBrowser.takeLast();

    auto addEntry = [this](const QString& key, const QString& text) {
        if (text == "-") {
            tbMainViewMenu->addSeparator()->setData(key);
            return;
        }
        QAction* action = tbMainViewMenu->addAction(text);
        action->setData(key);
        // Taken after the entry was added, so it counts from 1 and includes separators: the
        // default entry is 1, the separator 2 and the first browser 3.
        const int position = int(tbMainViewMenu->actions().size());
        connect(action, &QAction::triggered, this,
                [this, position, key] { tbMain_ButtonMenuClick(position, key); });
    };
    addEntry("default", "...in Default Browser");
    addEntry("", "-");
    // The clamp keeps i between 1 and MaxBrowserCount whatever the preferences hold; a count of -1
    // becomes 0 and gives no browser entries.
    const int count = std::clamp(m_preferences.BrowserCount, 0, MaxBrowserCount);
    for (int i = 1; i <= count; ++i) {
        const QString text = "...in " + m_preferences.BrowserNames[i];
        addEntry("browser" + QString::number(i), text);
        QAction* item = menuActionsView->addAction(text);
        connect(item, &QAction::triggered, this, [this, i] { ViewGalleryInBrowser(i); });
        menuActionsViewBrowser.append(item);
    }
    if (count >= 1)
        addEntry("", "-");
    addEntry("available", "Available Browsers...");
}

void frmMain::tbMain_ButtonMenuClick(int position, const QString& key) {
    // Browser entries are told by position: two entries stand before them, so position 3 gives
    // browser 1 and position 5 gives browser 3. Browser 0 is the default browser. Anything new
    // placed ahead of the browsers shifts this sum.
    if (key == "default")
        ViewGalleryInBrowser(0);
    else if (key == "available")
        EditBrowserList();
    else
        ViewGalleryInBrowser(position - 2);
}

void frmMain::EditBrowserList() {
    if (!services().editBrowserList)
        return;
    QList<BrowserEntry> browsers = BrowserList(m_preferences);
    services().editBrowserList(this, browsers);
    PumpWindowMessages();
    SetBrowserList(m_preferences, browsers);
    RebuildBrowserMenus();
    setCursor(Qt::WaitCursor);
    SetStatusText("Writing file \"quillomar.ini\"...");
    WriteBrowserPreferences(m_preferences, GetIniFilePath());
    SetStatusText(QString());
    unsetCursor();
}

// ---- shutdown ------------------------------------------------------------------------

bool frmMain::Form_Unload() {
    // Asked before anything is torn down, so a refusal can return with the window, its rows and
    // the tray still in place.
    if (!lifecycle().PromptToSaveChanges())
        return false;

    m_shutdown = new frmShutdown(this);
    ShowNoticeWindow(m_shutdown);

    m_shutdown->lblMessage->setText("Saving Preferences");
    m_preferences.ImagesPreview = checkImagesPreview->isChecked() ? 1 : 0;
    m_preferences.ProjectFolder = m_state.ProjectFolder; // moved by every open and save
    WritePreferences(m_preferences, GetIniFilePath());

    setCursor(Qt::WaitCursor);
    m_shutdown->lblMessage->setText("Clearing Project");
    PumpWindowMessages();
    m_images->clear();
    // Messages are still pumped while the folder is cleared; a disabled window takes no mouse or
    // key input from them.
    setEnabled(false);

    m_shutdown->lblMessage->setText("Clearing Temporary Folder");
    PumpWindowMessages();
    if (m_preferences.TempFolderAutoClear == 1)
        ResetTempFolder(m_preferences.TempFolderLocation, [] { PumpWindowMessages(); });
    setEnabled(true);

    m_shutdown->lblMessage->setText("Cleanup");
    PumpWindowMessages();
    UnloadDescriptionWindow();
    if (m_frmSysTray)
        m_frmSysTray->RemoveIcon();
    delete m_shutdown;
    delete m_info;
    PumpWindowMessages();
    // The two QPointers above become null by themselves, but this is a plain pointer and has to be
    // reset by hand, because other code tests it for null.
    delete m_frmSysTray;
    m_frmSysTray = nullptr;
    unsetCursor();
    m_shutDown = true;
    return true;
}
