#pragma once

#include <QDialog>

#include "project/folderscan.h"

class FolderTree;
class QCheckBox;
class QLabel;
class QPushButton;

// "Add Folder to Gallery": the folder tree with a check box at every folder. The
// folders to add are the ticked ones, or the selected folder when none is ticked.
// With "Recursive Folder Selection" a tick reaches the sub folders and they are walked.
class frmBrowseForImageFolders : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowseForImageFolders(QWidget* parent = nullptr);

    bool Cancelled = true;
    QString StartFolder;

    QLabel* lblInfo = nullptr;
    FolderTree* ftvFolders = nullptr;
    QCheckBox* checkRecursive = nullptr;
    QLabel* lblnote = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    FolderCheckMarks& checkMarks() { return m_marks; }
    // Ticks or clears a folder as a click on its check box does.
    void toggleFolder(const QString& folder);
    // What to walk: the ticked folders, or the selected one.
    QList<ImageFolderRoot> chosenFolders() const;
    QStringList excludedFolders() const { return m_marks.excluded(); }

    void btnOK_Click();
    void btnCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void layOut();
    FolderCheckMarks m_marks;
};

// "Adding Images...": shown while a folder is added; Stop ends the run, the owner
// closes the window.
class frmAddFoldersProcess : public QDialog {
    Q_OBJECT
public:
    explicit frmAddFoldersProcess(QWidget* parent = nullptr);

    bool StopRequested = false;
    QLabel* lblFolder = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* OKButton = nullptr;

    void setProgress(const QString& folder, int added);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};
