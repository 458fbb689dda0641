#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "platform/messageservice.h"
#include "project/preferences.h"
#include "ui/widgets/filedialogservice.h"

class BrowserLauncher;
class QWidget;
class frmMain;

// Opens a file or web address with the desktop (the help file).
class DesktopService {
public:
    virtual ~DesktopService() = default;
    virtual bool openFile(const QString& path) = 0;
};

// What the main window reaches through services, so a test can answer every
// question and dialog without a nested event loop.
class MainWindowServices {
public:
    std::shared_ptr<MessageService> messages;
    std::shared_ptr<FileDialogService> fileDialogs;
    std::shared_ptr<DesktopService> desktop;
    // Opens a previewed gallery; null: the desktop's browsers.
    std::shared_ptr<BrowserLauncher> launcher;
    // The about box; empty: a plain one.
    std::function<void(QWidget* owner)> about;
    // The browser list editor, shown modally with the list in menu order; it edits
    // the list in place. Empty: the command does nothing.
    std::function<void(QWidget* owner, QList<BrowserEntry>& browsers)> editBrowserList;
    // One whole gallery action (mode 0: the create dialog decides; 1: preview in
    // browser browserIndex, 0 the default browser). Empty: the gallery driver.
    std::function<void(frmMain& window, int mode, int browserIndex)> createGallery;

    // Message boxes, the program's file dialogs and the desktop, owned by owner.
    static std::shared_ptr<MainWindowServices> qtServices(QWidget* owner);
};

// QMessageBox behind the engine's message interface.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget* owner) : m_owner(owner) {}
    MessageAnswer show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons = MessageButtons::Ok) override;

private:
    QWidget* m_owner;
};

class QtDesktopService : public DesktopService {
public:
    bool openFile(const QString& path) override;
};
