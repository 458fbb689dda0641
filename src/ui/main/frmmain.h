#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>

#include "project/galleryproject.h"
#include "project/preferences.h"
#include "project/projectstate.h"
#include "ui/main/frmmainwidgets.h"

class frmInfo;
class frmShutdown;
class frmSplash;
class frmSysTray;
class ImageList;
class ImageListController;
class ImageListItemModel;
class MainWindowServices;
class MainProjectWindowService;
class ProjectLifecycle;
class GalleryDriver;
class SettingsBinder;
class SettingsEditors;

// The main window: holds the open project (settings model, image rows, project
// state) and the preferences for the whole run. Its controls are bound to the
// model both ways: an edit writes the model, marks the project modified and runs
// the model's value rules; SyncControlsFromProject() shows the model again and
// derives every enabled/shown state from it (the settings binder). The controls
// are the window's own; tests reach them through widgets().
class frmMain : public QMainWindow, private frmMainWidgets {
    Q_OBJECT
public:
    // services: the dialogs and message boxes the window uses; null gives the Qt ones.
    explicit frmMain(std::shared_ptr<MainWindowServices> services = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    MainWindowServices& services() { return *m_services; }
    const frmMainWidgets& widgets() const { return *this; }

    // Start-up: splash, tray, lists, preferences, browser menus, first tab, the new
    // project and the command-line project. The window is shown by the caller.
    void Form_Load(const QString& commandLine);
    // File > Exit and the tray's close item: the same path as the close box.
    void ExitApplication();
    // True once shutdown has run to its end.
    bool isShutDown() const { return m_shutDown; }

    // The open project: settings, document state and the image rows.
    GalleryProject& project() { return m_project; }
    ProjectState& state() { return m_state; }
    ImageList& images() { return *m_images; }
    ImageListItemModel* imageModel() const { return m_imageModel; }
    // New, open, save and the save prompt over the project above.
    ProjectLifecycle& lifecycle() { return *m_lifecycle; }

    // The preferences of quillomar.ini, read at start-up and written at shutdown
    // (the browser list whenever it is edited).
    Preferences& preferences() { return m_preferences; }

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
    // The settings editor buttons' connector of this window.
    SettingsEditors& settingsEditors() { return *m_editors; }
    // The Images tab's commands, keys, drag and drop and preview.
    ImageListController& imageList() { return *m_imageList; }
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

    frmInfo* infoWindow();
    // The tray icon, from start-up until shutdown removes it.
    frmSysTray* sysTray() const { return m_frmSysTray; }
    // The shown tab, 1-based; 0 before the first tab switch.
    int currentTabIndex() const { return CurrentTabIndex; }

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
    std::unique_ptr<SettingsEditors> makeSettingsEditors();
    std::unique_ptr<ImageListController> makeImageList();

    void tsMain_Click();
    bool Form_Unload();
    void createTrayIcon();
    void m_frmSysTray_MenuClick(int index, const QString& key);
    void m_frmSysTray_SysTrayDoubleClick(int button);
    void m_frmSysTray_SysTrayMouseDown(int button);

    // The model behind project(), state(), images() and preferences().
    GalleryProject m_project;
    ProjectState m_state;
    ImageList* m_images = nullptr;
    Preferences m_preferences;

    std::shared_ptr<MainWindowServices> m_services;
    ImageListItemModel* m_imageModel = nullptr;
    std::unique_ptr<SettingsBinder> m_binder;
    std::unique_ptr<SettingsEditors> m_editors;
    std::unique_ptr<ImageListController> m_imageList;
    std::unique_ptr<MainProjectWindowService> m_projectWindow;
    std::unique_ptr<ProjectLifecycle> m_lifecycle;
    QPointer<frmSplash> m_splash;
    struct GalleryRunParts;
    std::unique_ptr<GalleryRunParts> m_run;
    frmSysTray* m_frmSysTray = nullptr;
    int CurrentTabIndex = 0;
    bool m_galleryRunActive = false;
    bool m_shutDown = false;
    bool m_unloading = false;
    QPointer<frmInfo> m_info;
    QPointer<frmShutdown> m_shutdown;
};
