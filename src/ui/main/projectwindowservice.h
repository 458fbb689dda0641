/*
 * Declares the adapter through which project commands reach the main window, so that they depend
 * on the ProjectWindowService interface and not on frmMain.
 */
#pragma once

#include "project/projectlifecycle.h"

// A forward declaration is enough here, since the header only holds and passes a reference.
class frmMain;

// The project commands' view of the main window.
class MainProjectWindowService : public ProjectWindowService {
public:
    explicit MainProjectWindowService(frmMain& window) : m_window(window) {}

    QString chooseProjectFile(bool openMode, const QString& title, const QString& startFolder,
                              const QString& presetFileName, const QString& filter,
                              const QString& defaultExtension) override;
    void showPleaseWait(const QString& text) override;
    void hidePleaseWait() override;
    void setStatusText(const QString& text) override;
    void setBusyCursor(bool busy) override;
    void showSettings() override;
    void updateWindowCaption() override;
    void updateImageCountStatus() override;
    void refreshSelection() override;
    void hideDescriptionWindow() override;
    std::array<Colour, 16> systemColors() override;

private:
    // Not owned; the window must outlive this object, because every method goes through it.
    frmMain& m_window;
};
