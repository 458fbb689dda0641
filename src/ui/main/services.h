#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/messageservice.h"
#include "project/preferences.h"

#include <QList>

class QFileDialog;
class QWidget;
class frmMain;
class BrowserLauncher;

// The file chooser of the project and backdrop commands. Returns the chosen full
// path, or "" when the user cancels. filter: pairs of description and pattern
// separated by "|" ("Quillomar 3.0 Project Files (*.qmp)|*.qmp").
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual QString DisplayFileDialog(QWidget* owner, bool openMode, bool multiSelect, const QString& title,
                                      const QString& startFolder, const QString& fileName,
                                      const QString& filter, const QString& defaultExtension,
                                      bool imagePreview, int filterIndex) = 0;
};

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

// "desc|pattern|desc|pattern" as Qt name filters ("desc (pattern pattern)"), shown
// with their details hidden, so the user reads each description as given.
QStringList FileDialogNameFilters(const QString& filter);

// Mode, filters, default suffix and start file shared by every file dialog we show.
void SetUpFileDialog(QFileDialog& dialog, bool openMode, bool multiSelect, const QString& fileName,
                     const QString& filter, const QString& defaultExtension, int filterIndex);
