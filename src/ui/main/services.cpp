/*
 * Supplies the Qt versions of the services the main window uses: message boxes, file dialogs, the
 * desktop, the about box and the browser list editor. qtServices creates the objects and then
 * installs the two dialog functions, which look up their helpers when they are called.
 * QtMessageService translates the engine's icons, buttons and answers to QMessageBox values and
 * back. The launcher and createGallery are left empty here.
 */
#include "services.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "ui/dialogs/frmabout.h"
#include "ui/dialogs/frmfilebrowser.h"
#include "ui/dialogs/settingseditors.h"

namespace {

// Help > About and Options > Available Browsers as the Qt windows, for the
// program's own services (tests keep their fakes).
void installEditingDialogServices(MainWindowServices& services) {
    services.about = [](QWidget* owner) {
        frmAbout box(owner);
        box.exec();
    };
    // A plain pointer, because a shared one stored inside the object it points to would keep that
    // object alive for ever. The function must not be copied to a services object that outlives
    // this one. The message and file services are read at call time, so replacing them later takes
    // effect here too.
    MainWindowServices* installed = &services;
    services.editBrowserList = [installed](QWidget* owner, QList<BrowserEntry>& browsers) {
        EditBrowserListDialog(owner, *installed->messages, *installed->fileDialogs, browsers);
    };
}

} // namespace

std::shared_ptr<MainWindowServices> MainWindowServices::qtServices(QWidget* owner) {
    auto services = std::make_shared<MainWindowServices>();
    // The owner is kept as a plain pointer and becomes the parent of each message box, so it must
    // outlive the service.
    services->messages = std::make_shared<QtMessageService>(owner);
    // Every open and save dialog, the picture choosers with their preview pane.
    services->fileDialogs = std::make_shared<frmFileBrowser>();
    services->desktop = std::make_shared<QtDesktopService>();
    // The functions keep the object's address, which stays the same when the shared pointer is
    // returned.
    installEditingDialogServices(*services); // the about box and the browser list editor
    return services;
}

MessageAnswer QtMessageService::show(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons) {
    // The box lives only for this call, and exec blocks until it is answered.
    QMessageBox box(m_owner);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Quillomar") : title);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    // The answer the close box gives: Cancel where there is one, else the last button.
    QMessageBox::StandardButtons standard;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
    case MessageButtons::Ok:
        standard = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        break;
    case MessageButtons::OkCancel:
        standard = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case MessageButtons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::RetryCancel:
        standard = QMessageBox::Retry | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MessageButtons::AbortRetryIgnore:
        standard = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        escape = QMessageBox::Ignore;
        break;
    }
    box.setStandardButtons(standard);
    // Set after the standard buttons, because the escape button has to be one the box already
    // contains. With Yes and No, closing the box or pressing Esc therefore answers No.
    box.setEscapeButton(escape);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    case QMessageBox::Abort:
        return MessageAnswer::Abort;
    case QMessageBox::Ignore:
        return MessageAnswer::Ignore;
    default:
        break;
    }
    // Reached when exec returns none of the buttons above; the result is then the same as for
    // closing the box, so callers get an answer that belongs to the buttons they asked for.
    switch (escape) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Ignore:
        return MessageAnswer::Ignore;
    default:
        return MessageAnswer::Ok;
    }
}

bool QtDesktopService::openFile(const QString& path) {
    // fromLocalFile keeps a character such as # as part of the file name, where plain URL parsing
    // would start a fragment. The result tells whether the desktop took the request, not whether
    // the file was displayed.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
