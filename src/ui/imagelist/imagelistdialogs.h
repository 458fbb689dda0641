#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include "project/folderscan.h"
#include "project/imagelistops.h"

class ImageList;
class QWidget;
class frmAddFoldersProcess;
class frmBrowseForImageFolders;
class frmFileBrowser;
class frmFind;
class frmInvalidImage;
class frmRename;

struct ImageFolderChoice {
    QList<ImageFolderRoot> Folders;
    QStringList Excluded;
};

struct RenameRequest {
    QString NameBase;
    bool RenameAll = false;
};

// The dialogs the image list commands open. The default is the program's own windows,
// each a single instance; tests replace single dialogs by answers.
class ImageListDialogs {
public:
    virtual ~ImageListDialogs();
    // Full paths of the chosen JPEG files; empty when cancelled.
    virtual QStringList chooseImageFiles(QWidget* owner, const QString& startFolder);
    virtual std::optional<ImageFolderChoice> chooseImageFolders(QWidget* owner, const QString& startFolder);
    // The progress window of Add Folder (owned by the caller).
    virtual frmAddFoldersProcess* createAddFoldersProgress(QWidget* owner);
    // "" when cancelled.
    virtual QString askFindTitle(QWidget* owner);
    virtual std::optional<RenameRequest> askRename(QWidget* owner);
    // An InvalidImageChoice.
    virtual int askInvalidImage(QWidget* owner, const QString& imageName);
    virtual void showFullScreenPreview(QWidget* owner, const QString& title, const QString& path);
    // True when every move was made (not stopped).
    virtual bool shuffle(QWidget* owner, ImageList& list, const UniformRandom& random);

private:
    QPointer<frmFileBrowser> m_fileBrowser;
    QPointer<frmBrowseForImageFolders> m_folderPicker;
    QPointer<frmFind> m_find;
    QPointer<frmRename> m_rename;
    QPointer<frmInvalidImage> m_invalidImage;
};
