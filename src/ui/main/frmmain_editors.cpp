#include "frmmain.h"

#include <QTreeView>

#include "ui/dialogs/settingseditors.h"
#include "ui/main/services.h"

SettingsEditors& frmMain::settingsEditors() {
    if (auto* existing =
            findChild<SettingsEditors*>(QStringLiteral("settingsEditors"), Qt::FindDirectChildrenOnly))
        return *existing;
    SettingsEditorContext context;
    context.owner = this;
    context.project = &project;
    context.state = &state;
    context.preferences = &preferences;
    context.images = images;
    context.selectedRow = [this] {
        const QModelIndex current = lvImagesList ? lvImagesList->currentIndex() : QModelIndex();
        return current.isValid() ? current.row() : -1;
    };
    context.refreshControls = [this] { SyncControlsFromProject(); };
    context.messages = services().messages.get();
    context.files = services().fileDialogs.get();
    return *new SettingsEditors(std::move(context), this);
}

// The description window belongs to the editing dialogs' connector of this window.

void frmMain::HideDescriptionWindow() {
    settingsEditors().HideDescriptionWindow();
}

void frmMain::UnloadDescriptionWindow() {
    settingsEditors().UnloadDescriptionWindow();
}

void frmMain::RefreshDescriptionsWindow() {
    settingsEditors().RefreshDescriptionsWindow();
}
