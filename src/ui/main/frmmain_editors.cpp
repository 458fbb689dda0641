#include "frmmain.h"

#include "ui/dialogs/settingseditors.h"

// The description window belongs to the editing dialogs' connector of this window.

void frmMain::HideDescriptionWindow() {
    SettingsEditors::of(*this).HideDescriptionWindow();
}

void frmMain::UnloadDescriptionWindow() {
    SettingsEditors::of(*this).UnloadDescriptionWindow();
}

void frmMain::RefreshDescriptionsWindow() {
    SettingsEditors::of(*this).RefreshDescriptionsWindow();
}
