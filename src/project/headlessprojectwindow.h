#pragma once

#include "projectlifecycle.h"

// The main window as the project commands see it when none is on the screen (the
// headless tool): no file dialog is ever answered and nothing is shown.
class HeadlessProjectWindow : public ProjectWindowService {
public:
    QString chooseProjectFile(bool, const QString&, const QString&, const QString&, const QString&,
                              const QString&) override {
        return QString();
    }
    void showPleaseWait(const QString&) override {}
    void hidePleaseWait() override {}
    void setStatusText(const QString&) override {}
    void setBusyCursor(bool) override {}
    void showSettings() override {}
    void updateWindowCaption() override {}
    void updateImageCountStatus() override {}
    void refreshSelection() override {}
    void hideDescriptionWindow() override {}
    std::array<Colour, 16> systemColors() override { return {}; }
};
