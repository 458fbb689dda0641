#pragma once

#include <QObject>

#include <functional>
#include <vector>

#include "ui/main/frmmainwidgets.h"

struct GalleryProject;
struct ProjectState;
enum class NumberBox;

// What the bindings ask of the window beyond its controls and its model.
struct SettingsBinderHooks {
    std::function<void()> UpdatePageCountLabel;
    std::function<void(int)> SortImageList;
};

// Binds the main window's settings controls to the project both ways: an edit
// writes the model, marks the project modified and runs the model's value rule;
// SyncControlsFromProject() shows the model again and derives every enabled and
// shown state from it. The window builds all its controls before the binder and
// replaces none of them later, so the binder keeps its own copy of their pointers.
class SettingsBinder : public QObject, private frmMainWidgets {
    Q_OBJECT
public:
    SettingsBinder(const frmMainWidgets& widgets, GalleryProject& boundProject, ProjectState& boundState,
                   SettingsBinderHooks hooks);

    // The fixed choice lists, filled once at start-up.
    void FillFixedLists();
    // Shows the model in the controls (values, lists, enabled and shown states).
    void SyncControlsFromProject();

private:
    void connectBindings();

    // Bindings: each control writes its member of the model and runs its rule.
    void bindCheck(QCheckBox* box, std::function<int&(GalleryProject&)> field,
                   std::function<void()> rule = {});
    void bindCombo(QComboBox* box, std::function<int&(GalleryProject&)> field,
                   std::function<void()> rule = {});
    void bindText(QLineEdit* box, std::function<QString&(GalleryProject&)> field,
                  std::function<void()> rule = {});
    // A numeric box: its range and rule are the model's for that box; then continuation.
    void bindNumber(FreeTextSpinBox* box, NumberBox number, std::function<void()> continuation = {});
    void settingChanged(const std::function<void()>& rule);
    void ApplyControlStates();
    void fillCaptionAlignmentList(QComboBox* list, int placement, int alignment);
    void updateLayoutPicture();
    void updateTableColourButton();
    void UpdatePageCountLabel() { m_hooks.UpdatePageCountLabel(); }
    void SortImageList(int sortOrder) { m_hooks.SortImageList(sortOrder); }

    GalleryProject& project;
    ProjectState& state;
    SettingsBinderHooks m_hooks;
    // How each bound control shows its member of the model (signals blocked).
    std::vector<std::function<void()>> m_bindings;
    int m_syncDepth = 0;
};
