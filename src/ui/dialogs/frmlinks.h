#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class FileDialogService;
struct ProjectState;

// One page link: its text, graphic and (except for the index link) the graphic shown
// where the link leads nowhere. Every edit marks the project modified at once; there
// is no Cancel. While one graphic box is empty, what is typed into the other is
// copied into it until the focus leaves either box. The caller copies the three
// boxes back after the dialog has closed.
class frmLinks : public QDialog {
    Q_OBJECT
public:
    // imageSourceFolder: the start folder of the file dialog; a chosen graphic moves it.
    frmLinks(FileDialogService& files, QString& imageSourceFolder, ProjectState& state,
             QWidget* parent = nullptr);

    bool Loading = false;
    bool HasFirstLastGraphic = true;

    QLineEdit* textLinkLabel = nullptr;
    QLineEdit* textLinkGraphic = nullptr;
    QToolButton* btnLinkGraphicBrowse = nullptr;
    QLabel* lblFirstLastLink = nullptr;
    QLineEdit* textLinkGraphicDisabled = nullptr;
    QToolButton* btnLinkGraphicDisabledBrowse = nullptr;
    QPushButton* OKButton = nullptr;

    void browse(QLineEdit* box);
    void OKButton_Click();
    void reject() override;

    bool isMirroring() const { return IsMirroring; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void graphicChanged(QLineEdit* box, QLineEdit* other);

    FileDialogService& m_files;
    QString& m_imageSourceFolder;
    ProjectState& m_state;
    bool IsMirroring = false;
};
