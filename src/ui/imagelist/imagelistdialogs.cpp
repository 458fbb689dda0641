/*
 * Runs the windows behind the image list commands and reduces what the user did to plain values
 * such as paths, a name or an answer code. Five of them are created on first use and reused until
 * the destructor; the progress, full-screen and shuffle windows are made anew for each call.
 */
#include "imagelistdialogs.h"

#include <QCheckBox>

#include "ui/dialogs/frmaddfolders.h"
#include "ui/dialogs/frmfilebrowser.h"
#include "ui/dialogs/frmfind.h"
#include "ui/dialogs/frmimagepreview.h"
#include "ui/dialogs/frminvalidimage.h"
#include "ui/dialogs/frmrename.h"
#include "ui/dialogs/frmshuffle.h"

// A window that was never opened is still null, and deleting null does nothing.
ImageListDialogs::~ImageListDialogs() {
    for (QObject* dialog :
         std::initializer_list<QObject*>{m_fileBrowser, m_folderPicker, m_find, m_rename, m_invalidImage})
        delete dialog;
}

QStringList ImageListDialogs::chooseImageFiles(QWidget* owner, const QString& startFolder) {
    if (!m_fileBrowser)
        m_fileBrowser = new frmFileBrowser;
    if (m_fileBrowser
            ->DisplayFileDialog(owner, true, true, "Add Images to the Gallery", startFolder, QString(),
                                GetImageFileFilter(), QString(), true, 0)
            .isEmpty())
        return {};
    // The browser gives one folder and bare file names, so "/pics" and "a.jpg" become
    // "/pics/a.jpg".
    QStringList paths;
    for (const QString& name : m_fileBrowser->SelectedFiles)
        paths << m_fileBrowser->SelectedFolder + '/' + name;
    return paths;
}

std::optional<ImageFolderChoice> ImageListDialogs::chooseImageFolders(QWidget* owner,
                                                                      const QString& startFolder) {
    if (!m_folderPicker)
        m_folderPicker = new frmBrowseForImageFolders(owner);
    // Set on every call, because the reused window would otherwise keep the previous start folder.
    m_folderPicker->StartFolder = startFolder;
    m_folderPicker->exec();
    if (m_folderPicker->Cancelled)
        return std::nullopt;
    return ImageFolderChoice{m_folderPicker->chosenFolders(), m_folderPicker->excludedFolders()};
}

// The caller takes ownership; ImageListController holds the window in a unique_ptr for the length
// of the scan.
frmAddFoldersProcess* ImageListDialogs::createAddFoldersProgress(QWidget* owner) {
    return new frmAddFoldersProcess(owner);
}

QString ImageListDialogs::askFindTitle(QWidget* owner) {
    if (!m_find)
        m_find = new frmFind(owner);
    m_find->exec();
    return m_find->SearchTitle;
}

std::optional<RenameRequest> ImageListDialogs::askRename(QWidget* owner) {
    if (!m_rename)
        m_rename = new frmRename(owner);
    m_rename->exec();
    const QString base = m_rename->GetNameBase();
    // NoNameBase marks that no rename was requested, which keeps it apart from any text that was
    // entered.
    if (base == frmRename::NoNameBase)
        return std::nullopt;
    return RenameRequest{base, m_rename->CheckRenameAll->isChecked()};
}

int ImageListDialogs::askInvalidImage(QWidget* owner, const QString& imageName) {
    if (!m_invalidImage)
        m_invalidImage = new frmInvalidImage(owner);
    return m_invalidImage->ShowDialog(owner, imageName);
}

void ImageListDialogs::showFullScreenPreview(QWidget* owner, const QString& title, const QString& path) {
    // Lives on the stack, so it is gone once exec() returns on closing.
    frmPreview preview(owner);
    preview.SetPicture(title, path);
    preview.exec();
}

// The controller reads true as a completed shuffle and only then clears the old selection.
bool ImageListDialogs::shuffle(QWidget* owner, ImageList& list, const UniformRandom& random) {
    frmShuffleImages window(owner);
    return window.ShowShuffle(list, random);
}
