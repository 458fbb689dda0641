#pragma once

#include <QDialog>
#include <QTreeView>

#include <optional>

class QFileSystemModel;
class QPushButton;

// A tree of the file system's folders (real folders only). The selected folder is
// written before the tree is shown and read afterwards as a path.
class FolderTree : public QTreeView {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr);

    QFileSystemModel* fileSystemModel() const { return m_model; }

    // Selects path (expanding its parents) when it names an existing folder; otherwise
    // the nearest existing parent. An empty path keeps the selection.
    void setSelectedFolder(const QString& path);
    // The selected folder's absolute path ("/" for the root); "" when none.
    QString selectedFolder() const;

private:
    QFileSystemModel* m_model = nullptr;
};

// The shared folder picker: a folder tree with OK and Cancel. Each caller sets the
// caption and the start folder, shows it modally and reads Cancelled, then the tree.
// It hides when done and keeps the tree's expanded state between uses.
class frmBrowseForFolder : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowseForFolder(QWidget* parent = nullptr);

    // True when the window was left by Cancel, Esc or its close box.
    bool Cancelled = true;

    FolderTree* ftvFolders = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Caption, start folder, modal show; the chosen folder, or nothing when cancelled.
    std::optional<QString> ChooseFolder(const QString& caption, const QString& startFolder);

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};
