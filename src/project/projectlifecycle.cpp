/*
 * Runs the new, open and save commands on one project, image list and state, and goes through the
 * window and message services for what the user sees. New and open first pass the prompt for
 * unsaved changes, which may itself save; the command line goes straight to reading. readProject
 * and writeProject wrap the file work in status text and busy cursor, and their callers then set
 * the state. The flags IsUntitled, IsModified and IsUntouchedNew carry over between commands and
 * decide whether a later one prompts, asks for a name or does nothing.
 */
#include "projectlifecycle.h"

#include "emptysettings.h"
#include "fileutils.h"
#include "imagelist.h"
#include "platform/messageservice.h"
#include "platform/productinfo.h"
#include "projectreader.h"
#include "projectstate.h"
#include "projectwriter.h"

namespace {

const QString projectFileFilter = ProductTitle + " Project Files (*.qmp)|*.qmp";

} // namespace

ProjectLifecycle::ProjectLifecycle(GalleryProject& project, ImageList& images, ProjectState& state,
                                   ProjectWindowService& window, MessageService& messages)
    : m_project(project), m_images(images), m_state(state), m_window(window), m_messages(messages) {}

void ProjectLifecycle::show(const ProjectMessage& message) {
    m_messages.show(message.Text, message.Title, message.Icon);
}

bool ProjectLifecycle::PromptToSaveChanges() {
    if (!m_state.IsModified)
        return true;
    // Only a modified project gets here, so it no longer counts as untouched, even when the user
    // then cancels.
    m_state.IsUntouchedNew = false;
    const MessageAnswer answer =
        m_messages.show("The current Gallery Project has been modified.  Do you wish to save the changes?",
                        "Project modified", MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Yes)
        return SaveProject();
    // No lets the caller go on but leaves IsModified set, so the caller has to replace the project
    // and reset the flag itself; Cancel gives false.
    return answer == MessageAnswer::No;
}

void ProjectLifecycle::NewProject() {
    if (!PromptToSaveChanges())
        return;
    // A fresh project nobody touched stays as it is and uses up no name.
    if (!m_state.IsModified && m_state.IsUntouchedNew)
        return;
    SetProjectDefaults(m_project, m_state);
    m_images.clear();
    m_window.refreshSelection();
    m_window.updateImageCountStatus();
    // Raised before use: a counter at 2 names the project with the base name followed by 3, and
    // the title starts as the same text.
    ++m_state.UntitledCounter;
    m_state.ProjectName = m_state.UntitledBaseName + QString::number(m_state.UntitledCounter);
    m_project.Title = m_state.ProjectName;
    m_project.SortOrder = 0;
    m_window.showSettings();
    m_window.updateWindowCaption();
    m_window.hideDescriptionWindow();
    // Set after the settings are shown, so any change mark left by the calls above is overwritten.
    m_state.IsUntouchedNew = true;
    m_state.IsUntitled = true;
    m_state.IsModified = false;
    m_state.CustomColors = m_window.systemColors();
    m_window.refreshSelection();
}

bool ProjectLifecycle::readProject(const QString& path) {
    m_window.setStatusText("Reading Project File \"" + path + "\"...");
    m_window.setBusyCursor(true);
    const ReadProjectResult result = ReadProjectFile(path, m_project, m_state, m_images);
    m_window.setStatusText(QString());
    m_window.setBusyCursor(false);
    // Needed on failure too: the reader resets the project and fills it step by step, so the
    // controls would otherwise show values the model no longer has.
    m_window.showSettings();
    if (!result.Ok)
        show(result.Message);
    return result.Ok;
}

void ProjectLifecycle::openSucceeded(const QString& path) {
    // SaveProject joins folder and name with nothing between them, so the folder part has to keep
    // its final separator.
    m_state.CurrentProjectFolder = GetFolderPart(path);
    m_state.ProjectName = GetFileNamePart(path);
    m_state.ProjectFolder = m_state.CurrentProjectFolder;
    m_state.IsUntitled = false;
    m_state.IsModified = false;
    m_state.IsUntouchedNew = false;
    m_window.updateWindowCaption();
    m_window.updateImageCountStatus();
    m_window.refreshSelection();
}

void ProjectLifecycle::openFailed(const QString& path) {
    m_messages.show("An error occurred while opening the Gallery Project \"" + path + "\".", "File Error",
                    MessageIcon::Exclamation);
    // What was read stays, but it is not the earlier file any more: untitled, so
    // the next Save asks for a name instead of overwriting that file.
    m_state.IsUntitled = true;
    m_state.IsUntouchedNew = false;
    // Marked as modified, so the next New or Open asks before the partly read project is dropped.
    m_state.IsModified = true;
    m_window.updateImageCountStatus();
    m_window.refreshSelection();
}

void ProjectLifecycle::OpenProjectFromCommandLine(const QString& commandLine) {
    if (commandLine.isEmpty())
        return;
    const QString path = QString(commandLine).remove('"');
    m_project.SortOrder = 0;
    if (readProject(path))
        openSucceeded(path);
    else
        openFailed(path);
}

void ProjectLifecycle::OpenProject() {
    if (!PromptToSaveChanges())
        return;
    const QString path = m_window.chooseProjectFile(true, "Open Gallery Project", m_state.ProjectFolder,
                                                    QString(), projectFileFilter, "*.qmp");
    if (path.isEmpty())
        return;
    m_images.clear();
    m_project.SortOrder = 0;
    m_window.showPleaseWait("Please wait... Reading Project File.");
    if (readProject(path)) {
        m_window.hidePleaseWait();
        openSucceeded(path);
    } else {
        openFailed(path);
        // The main window stays disabled until this call, so both branches have to reach it.
        m_window.hidePleaseWait();
    }
}

bool ProjectLifecycle::writeProject(const QString& path, QString& refusal) {
    m_window.setStatusText("Writing Project File \"" + path + "\"...");
    m_window.setBusyCursor(true);
    const bool written = WriteProjectFile(path, m_project, m_images.entries(), &refusal);
    m_window.setStatusText(QString());
    m_window.setBusyCursor(false);
    return written;
}

bool ProjectLifecycle::SaveProject() {
    // Done before writing, so file and window both hold the filled-in values.
    if (FillEmptySettingsWithDefaults(m_project, m_state))
        m_window.showSettings();
    bool written;
    QString refusal;
    if (m_state.IsUntitled) {
        const QString path =
            m_window.chooseProjectFile(false, "Save Gallery Project As", m_state.ProjectFolder,
                                       m_state.ProjectName, projectFileFilter, "qmp");
        if (path.isEmpty())
            return false;
        m_window.showPleaseWait("Please wait... Writing Project File.");
        written = writeProject(path, refusal);
        // Folder and name change only after a successful write; a cancelled or failed one leaves
        // the project untitled under its old name.
        if (written) {
            m_window.hidePleaseWait();
            m_state.CurrentProjectFolder = GetFolderPart(path);
            m_state.ProjectName = GetFileNamePart(path);
            m_state.ProjectFolder = m_state.CurrentProjectFolder;
        }
    } else {
        // The check ignores letter case: "Trip.QMP" stays as it is, "Trip" becomes "Trip.qmp".
        if (m_state.ProjectName.right(4).toUpper() != ".QMP")
            m_state.ProjectName += ".qmp";
        m_window.showPleaseWait("Please wait... Writing Project File.");
        written = writeProject(m_state.CurrentProjectFolder + m_state.ProjectName, refusal);
        if (written)
            m_window.hidePleaseWait();
    }
    if (!written) {
        // A value the file cannot hold is named, so the user can find and mend it.
        m_messages.show("An error occurred while saving the Gallery Project." +
                            (refusal.isEmpty() ? QString() : "\r\r" + refusal),
                        "File Error", MessageIcon::Exclamation);
        m_window.hidePleaseWait();
        return false;
    }
    m_state.IsUntitled = false;
    m_state.IsModified = false;
    m_state.IsUntouchedNew = false;
    m_window.updateWindowCaption();
    return true;
}

bool ProjectLifecycle::SaveProjectAs() {
    const bool wasUntitled = m_state.IsUntitled;
    // Being untitled is what makes SaveProject ask for a path. The old flag is put back when the
    // user cancels or the write fails, so a titled project still saves to its earlier file.
    m_state.IsUntitled = true;
    if (SaveProject())
        return true;
    m_state.IsUntitled = wasUntitled;
    return false;
}
