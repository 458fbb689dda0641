#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "ui/widgets/filedialogservice.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;

// Every open and save dialog of the program: a non-native file dialog that, in the
// image modes, carries a preview pane beside the file list (the picture stretched to
// 120 x 120, its size text and a Preview switch; a double click on the picture opens
// the full-screen preview).
class frmFileBrowser : public QObject, public FileDialogService {
    Q_OBJECT
public:
    explicit frmFileBrowser(QObject* parent = nullptr);

    // "" when cancelled. Single-file modes: the chosen full path. Several files: the
    // text of the file-name box, the names in SelectedFiles and their folder in
    // SelectedFolder.
    QString DisplayFileDialog(QWidget* owner, bool openMode, bool multiSelect, const QString& title,
                              const QString& startFolder, const QString& fileName, const QString& filter,
                              const QString& defaultExtension, bool imagePreview, int filterIndex) override;

    QStringList SelectedFiles;
    QString SelectedFolder; // no trailing "/"
    QString LastBrowsedFile;
    QString PreviewedFile;

    // The preview pane of the running dialog (null outside a call).
    QLabel* pbPreview = nullptr;
    QLabel* lblSize = nullptr;
    QCheckBox* checkPreview = nullptr;

    // The user selected path in the dialog.
    void FileBrowse(const QString& path);
    void checkPreview_Click();
    void pbPreview_DblClick();

    // Called with the running dialog once it is set up (tests drive it from here).
    std::function<void(QFileDialog&)> onDialogShown;

private:
    QWidget* buildPreviewPane(QWidget* parent);
    void clearPreview();

    QPointer<QFileDialog> m_dialog;
    QPointer<QWidget> m_owner;
};
