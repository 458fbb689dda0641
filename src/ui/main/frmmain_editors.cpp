/*
 * Connects the settings dialogs to this window by handing them pointers to its model and callbacks
 * into its controls. The description window calls go to the same object, so m_editors must be set
 * before they are used.
 */
#include "frmmain.h"

#include <QTreeView>

#include "ui/dialogs/settingseditors.h"
#include "ui/main/services.h"

std::unique_ptr<SettingsEditors> frmMain::makeSettingsEditors() {
    SettingsEditorContext context;
    context.owner = this;
    context.project = &m_project;
    context.state = &m_state;
    context.preferences = &m_preferences;
    context.images = m_images;
    // Looked up at each call, so it follows the selection; -1 stands for no current row or no list
    // view yet.
    context.selectedRow = [this] {
        const QModelIndex current = lvImagesList ? lvImagesList->currentIndex() : QModelIndex();
        return current.isValid() ? current.row() : -1;
    };
    context.refreshControls = [this] { SyncControlsFromProject(); };
    context.messages = services().messages.get();
    context.files = services().fileDialogs.get();
    return std::make_unique<SettingsEditors>(std::move(context));
}

// The description window belongs to the editing dialogs' connector of this window.

void frmMain::HideDescriptionWindow() {
    m_editors->HideDescriptionWindow();
}

void frmMain::UnloadDescriptionWindow() {
    m_editors->UnloadDescriptionWindow();
}

void frmMain::RefreshDescriptionsWindow() {
    m_editors->RefreshDescriptionsWindow();
}
