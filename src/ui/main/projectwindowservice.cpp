/*
 * Carries out the window side of the project commands by passing each request to the main window
 * or its file dialog service. It keeps no state besides the window reference; only systemColors
 * works out a result of its own, from the application palette.
 */
#include "projectwindowservice.h"

#include <QApplication>
#include <QPalette>

#include "ui/main/frmmain.h"
#include "ui/main/services.h"

QString MainProjectWindowService::chooseProjectFile(bool openMode, const QString& title,
                                                    const QString& startFolder, const QString& presetFileName,
                                                    const QString& filter, const QString& defaultExtension) {
    // The window is passed as the dialog's owner on each call, and the service pointer is used
    // without a null check, so fileDialogs must be set before a project command asks for a file.
    return m_window.services().fileDialogs->DisplayFileDialog(
        &m_window, openMode, false, title, startFolder, presetFileName, filter, defaultExtension, false, 0);
}

void MainProjectWindowService::showPleaseWait(const QString& text) {
    m_window.ShowPleaseWait(text);
}

void MainProjectWindowService::hidePleaseWait() {
    m_window.HidePleaseWait();
}

void MainProjectWindowService::setStatusText(const QString& text) {
    m_window.SetStatusText(text);
}

void MainProjectWindowService::setBusyCursor(bool busy) {
    // unsetCursor drops the window's own cursor instead of restoring an earlier one, so busy calls
    // do not nest: one false ends any number of true calls.
    if (busy)
        m_window.setCursor(Qt::WaitCursor);
    else
        m_window.unsetCursor();
}

void MainProjectWindowService::showSettings() {
    m_window.SyncControlsFromProject();
}

void MainProjectWindowService::updateWindowCaption() {
    m_window.UpdateWindowCaption();
}

void MainProjectWindowService::updateImageCountStatus() {
    m_window.UpdateImageCountStatus();
}

void MainProjectWindowService::refreshSelection() {
    m_window.lvImagesList_Click();
}

void MainProjectWindowService::hideDescriptionWindow() {
    m_window.HideDescriptionWindow();
}

std::array<Colour, 16> MainProjectWindowService::systemColors() {
    // The desktop's palette roles stand in for the sixteen system colours.
    const QPalette palette = QApplication::palette();
    // The position in this table is the index of the returned colour, so reordering the roles
    // changes which colour a caller gets.
    const QPalette::ColorRole roles[16] = {
        QPalette::Window,      QPalette::WindowText,  QPalette::Base,   QPalette::AlternateBase,
        QPalette::ToolTipBase, QPalette::ToolTipText, QPalette::Text,   QPalette::Button,
        QPalette::ButtonText,  QPalette::BrightText,  QPalette::Light,  QPalette::Midlight,
        QPalette::Dark,        QPalette::Mid,         QPalette::Shadow, QPalette::Highlight,
    };
    std::array<Colour, 16> colours{};
    for (int k = 0; k < 16; ++k) {
        const QColor c = palette.color(roles[k]);
        // Red goes in the lowest byte, then green, then blue: red 255, green 128, blue 0 gives 255
        // + 128 * 256 = 33023.
        colours[k] = Colour(c.red()) | (Colour(c.green()) << 8) | (Colour(c.blue()) << 16);
    }
    return colours;
}
