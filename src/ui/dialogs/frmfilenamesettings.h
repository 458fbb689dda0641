#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
struct GalleryProject;
struct ProjectState;

// The sub-folder, prefix and extension names the generator writes under. Every edit
// marks the project modified; the names are stored only by Close (also Esc). A close
// request from the window system stores nothing. Extensions are edited without dots
// and stored with one "." in front.
class frmFileNameSettings : public QDialog {
    Q_OBJECT
public:
    frmFileNameSettings(GalleryProject& project, ProjectState& state, QWidget* parent = nullptr);

    QLineEdit* textImageSettingsSubFolder = nullptr;
    QComboBox* comboImageWrapperSettingsFileExtension = nullptr;
    QLineEdit* textThumbnailPageSettingsFilePrefix = nullptr;
    QComboBox* comboThumbnailPageSettingsFileExtension = nullptr;
    QLineEdit* textThumbnailImageSettingsSubFolder = nullptr;
    QLineEdit* textThumbnailImageSettingsFilePrefix = nullptr;
    QPushButton* OKButton = nullptr;

    void OKButton_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    GalleryProject& m_project;
    ProjectState& m_state;
};
