#pragma once

#include <QPointer>

#include <memory>

#include "builder/ftppublishsession.h"
#include "builder/gallerydriver.h"
#include "platform/launcher.h"
#include "ui/dialogs/frmcreate.h"
#include "ui/main/frmmain.h"
#include "ui/main/runwindowstate.h"

// The create dialog, one instance for the whole run so its choices stay.
class MainCreateDialog : public CreateDialogService {
public:
    explicit MainCreateDialog(frmMain& window) : m_window(window) {}

    CreateDialogAnswers showCreateDialog() override;

private:
    frmMain& m_window;
    QPointer<frmCreateGallery> m_dialog;
};

// Everything a gallery run needs of the window, made on the first run.
struct frmMain::GalleryRunParts {
    RunWindowState windowState;
    MainCreateDialog createDialog;
    std::shared_ptr<BrowserLauncher> launcher;
    std::unique_ptr<FtpPublishSession> publish;
    std::unique_ptr<GalleryDriver> driver;

    explicit GalleryRunParts(frmMain& window) : windowState(window), createDialog(window) {}
};
