#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "galleryproject.h"

class ImageList;
class MessageService;
struct ProjectMessage;
struct ProjectState;

// What the project commands need of the main window. The window implements it; a
// test answers it with a fake.
class ProjectWindowService {
public:
    virtual ~ProjectWindowService() = default;
    // The project file dialog (single selection, no preview); "" when cancelled.
    virtual QString chooseProjectFile(bool openMode, const QString& title, const QString& startFolder,
                                      const QString& presetFileName, const QString& filter,
                                      const QString& defaultExtension) = 0;
    // The please-wait window with the main window disabled; painted before it returns.
    virtual void showPleaseWait(const QString& text) = 0;
    // Hides it and enables the main window again.
    virtual void hidePleaseWait() = 0;
    // Panel 1 of the status bar.
    virtual void setStatusText(const QString& text) = 0;
    // The hourglass while the project file is read or written.
    virtual void setBusyCursor(bool busy) = 0;
    // The settings were replaced or filled under the window: every control shows
    // the model again.
    virtual void showSettings() = 0;
    // Caption "<title> - [ProjectName]".
    virtual void updateWindowCaption() = 0;
    // The image count in the status bar and the page count label.
    virtual void updateImageCountStatus() = 0;
    // The selection refresh of the image list (preview, description window).
    virtual void refreshSelection() = 0;
    virtual void hideDescriptionWindow() = 0;
    // The 16 colours a new project's colour dialog offers as custom colours.
    virtual std::array<Colour, 16> systemColors() = 0;
};

// The open project as a document: new, open, save, save as and the prompt that
// guards unsaved changes. Works on the window's project, image list and state.
class ProjectLifecycle {
public:
    ProjectLifecycle(GalleryProject& project, ImageList& images, ProjectState& state,
                     ProjectWindowService& window, MessageService& messages);

    void NewProject();
    void OpenProject();
    // The whole command line; every double quote is removed from it to give the path.
    void OpenProjectFromCommandLine(const QString& commandLine);
    // True when the project was written.
    bool SaveProject();
    bool SaveProjectAs();
    // Asks whether to save a modified project: true when the caller may go on (the
    // project was saved, or the user dropped the changes, or nothing was modified).
    bool PromptToSaveChanges();

    // The program's arguments as the one command line the project is opened from.
    static QString CommandLine(const QStringList& arguments) { return arguments.join(' '); }

private:
    bool readProject(const QString& path);
    // refusal: what holds a value the file cannot hold, when that is why it failed.
    bool writeProject(const QString& path, QString& refusal);
    void openSucceeded(const QString& path);
    void openFailed(const QString& path);
    void show(const ProjectMessage& message);

    GalleryProject& m_project;
    ImageList& m_images;
    ProjectState& m_state;
    ProjectWindowService& m_window;
    MessageService& m_messages;
};
