/*
 * Carries out the File, Options and Help menu commands. The File commands pass straight to
 * ProjectLifecycle, while the temporary folder commands work on m_preferences directly. Message
 * boxes, the about box and the desktop are reached through services(), so another set of services
 * can take their place.
 */
#include "frmmain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include "platform/productinfo.h"
#include "project/fileutils.h"
#include "project/projectlifecycle.h"
#include "project/tempfolder.h"
#include "ui/dialogs/frmtempfolderlocation.h"
#include "ui/main/noticewindow.h"
#include "ui/main/services.h"

// ---- File menu -------------------------------------------------------------------------

void frmMain::NewProjectCommand() {
    lifecycle().NewProject();
}

void frmMain::OpenProjectCommand() {
    lifecycle().OpenProject();
}

void frmMain::SaveProjectCommand() {
    lifecycle().SaveProject();
}

void frmMain::SaveProjectAsCommand() {
    lifecycle().SaveProjectAs();
}

// ---- Options menu ----------------------------------------------------------------------

void frmMain::menuOptionsSetTempFolderLocation_Click() {
    // One window for the whole run, so its folder picker keeps the tree as the user
    // left it.
    auto* dialog = findChild<frmTempFolderLocation*>(QString(), Qt::FindDirectChildrenOnly);
    // findChild() returns the window made by an earlier call; it is created once and then lives as
    // long as its Qt parent, this window.
    if (!dialog)
        dialog = new frmTempFolderLocation(*services().messages, this);
    if (m_preferences.TempFolderLocation.isEmpty())
        m_preferences.TempFolderLocation = GetAppPath();
    dialog->SetLocation(m_preferences.TempFolderLocation, m_preferences.TempFolderAutoClear);
    // The result of exec() plays no part: whatever Location() and AutoClear() hold once the dialog
    // has closed is taken over.
    dialog->exec();
    // Written to quillomar.ini at shutdown.
    m_preferences.TempFolderLocation = dialog->Location();
    m_preferences.TempFolderAutoClear = dialog->AutoClear();
}

void frmMain::menuOptionsClearTempFolder_Click() {
    ShowPleaseWait("Please wait... Clearing Temporary Folder.");
    // The callback lets window messages through during the clearing, which blocks this thread.
    ResetTempFolder(m_preferences.TempFolderLocation, [] { PumpWindowMessages(); });
    HidePleaseWait();
}

// ---- Help menu -------------------------------------------------------------------------

void frmMain::menuHelpOnlineHelp_Click() {
    // The help file ships beside the program; a missing one gives no message.
    services().desktop->openFile(QCoreApplication::applicationDirPath() + "/Quillomar.chm");
}

void frmMain::menuHelpAbout_Click() {
    // A handler set in the services replaces the Qt box below; an empty one falls through to it.
    if (services().about) {
        services().about(this);
        return;
    }
    QMessageBox::about(this, "About Quillomar",
                       "<b>" + ProductTitle +
                           "</b><br>Turns an ordered list of JPEG images into a static HTML gallery, "
                           "previews it in a browser and publishes it by FTP.");
}
