/*
 * Shows the file system's folders as a tree and wraps it in a modal picker. ChooseFolder sets the
 * caption and start folder, blocks in exec() and then goes by Cancelled, not by the dialog's
 * result code. The button handlers set that flag before done() ends the loop, and Esc is routed
 * through the Cancel handler.
 */
#include "folderpicker.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/fixedsize.h"

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent), m_model(new QFileSystemModel(this)) {
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
}

void FolderTree::setSelectedFolder(const QString& path) {
    // A relative path is ignored like an empty one, and the current selection stays.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return;
    QString folder = QDir::cleanPath(path);
    // Climbs until a folder exists: with "/data/a/b" where just "/data" exists, it tries "/data/a"
    // and stops at "/data". The root test guarantees an end.
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
        folder = QFileInfo(folder).path();
    const QModelIndex index = m_model->index(folder);
    if (!index.isValid())
        return;
    // The parents are opened so the row can be seen; the folder itself is not expanded.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    setCurrentIndex(index);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString FolderTree::selectedFolder() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? m_model->filePath(index) : QString();
}

frmBrowseForFolder::frmBrowseForFolder(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Browse for Folder");
    ftvFolders = new FolderTree(this);
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &frmBrowseForFolder::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmBrowseForFolder::CancelButton_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ftvFolders);
    layout->addWidget(buttons);
    FixDialogSize(this, QSize(360, 420));
}

std::optional<QString> frmBrowseForFolder::ChooseFolder(const QString& caption, const QString& startFolder) {
    setWindowTitle(caption);
    ftvFolders->setSelectedFolder(startFolder);
    exec();
    if (Cancelled)
        return std::nullopt;
    // OK without a current folder gives an empty string, which callers must tell apart from the
    // nullopt of a cancel.
    return ftvFolders->selectedFolder();
}

void frmBrowseForFolder::OKButton_Click() {
    Cancelled = false;
    done(QDialog::Accepted);
}

void frmBrowseForFolder::CancelButton_Click() {
    Cancelled = true;
    done(QDialog::Rejected);
}

void frmBrowseForFolder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ftvFolders->setFocus();
    // The window is reused, so a cancel from the previous use is cleared here.
    Cancelled = false;
}

// Esc and the close box end up here: the caller must see a cancel.
void frmBrowseForFolder::reject() {
    CancelButton_Click();
}
