#include "frmmain.h"

#include "project/projectlifecycle.h"
#include "ui/dialogs/settingseditors.h"
#include "ui/imagelist/imagelistcontroller.h"
#include "ui/main/frmsystray.h"
#include "ui/main/galleryrunparts.h"
#include "ui/main/projectwindowservice.h"
#include "ui/main/services.h"
#include "ui/main/settingsbinder.h"
#include "ui/progress/frmprogress.h"

CreateDialogAnswers MainCreateDialog::showCreateDialog() {
    if (!m_dialog)
        m_dialog = new frmCreateGallery(m_window.preferences(), *m_window.services().messages,
                                        *m_window.services().fileDialogs, &m_window);
    m_dialog->exec();
    return m_dialog->answers();
}

// Here, where the parts of a run and the window's other parts are complete types.
frmMain::~frmMain() {
    // The image list controller goes first, as the window goes, so no event of the
    // list or of a run's parts being destroyed reaches it.
    m_imageList.reset();
}

void frmMain::ViewGalleryInBrowser(int browserIndex) {
    CreateGallery(1, browserIndex);
}

void frmMain::CreateGalleryCommand() {
    CreateGallery(0, 0);
}

GalleryDriver& frmMain::galleryDriver() {
    if (!m_run) {
        m_run = std::make_unique<GalleryRunParts>(*this);
        m_run->launcher =
            services().launcher ? services().launcher : std::make_shared<DesktopBrowserLauncher>();
        GalleryDriverServices driverServices;
        driverServices.messages = services().messages.get();
        driverServices.mainWindow = &m_run->windowState;
        driverServices.createDialog = &m_run->createDialog;
        driverServices.launcher = m_run->launcher.get();
        driverServices.setTrayEnabled = [this](bool enabled) {
            if (m_frmSysTray)
                m_frmSysTray->SetTrayEnabled(enabled);
        };
        driverServices.createProgress = [this]() -> std::unique_ptr<RunProgressWindow> {
            return std::make_unique<frmProgress>(this, *services().messages);
        };
        // A fresh connection for every run that needs one.
        driverServices.publishSession = [this]() -> PublishSession* {
            m_run->publish = std::make_unique<FtpPublishSession>();
            m_run->publish->setCancelNoticeFlag(m_run->driver->cancel().UploadCancelNoticeShown);
            return m_run->publish.get();
        };
        m_run->driver =
            std::make_unique<GalleryDriver>(m_project, m_state, *m_images, m_preferences, driverServices);
    }
    return *m_run->driver;
}

void frmMain::CreateGallery(int mode, int browserIndex) {
    if (m_galleryRunActive)
        return;
    m_galleryRunActive = true;
    if (services().createGallery)
        services().createGallery(*this, mode, browserIndex);
    else
        galleryDriver().CreateGallery(mode, browserIndex);
    m_galleryRunActive = false;
    // The driver fills empty boxes and may switch the size labels back: show the model.
    SyncControlsFromProject();
}
