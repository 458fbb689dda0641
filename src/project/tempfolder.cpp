#include "tempfolder.h"

#include <QDir>

#include "fileutils.h"
#include "platform/foldertree.h"

QString TempGalleryFolder(const QString& tempFolderLocation) {
    if (tempFolderLocation.isEmpty())
        return {};
    const QString separator = tempFolderLocation.endsWith('/') ? QString() : QStringLiteral("/");
    return tempFolderLocation + separator + TempFolderName + '/';
}

bool CreateTempFolder(const QString& tempFolderLocation) {
    const QString folder = TempGalleryFolder(tempFolderLocation);
    if (folder.isEmpty())
        return false;
    // One level only: a location that is no folder stays so, whatever the settings say.
    return QDir().mkdir(folder) || FolderExists(folder);
}

bool DeleteTempTree(const QString& path, const TempTreeProgress& progress) {
    // Without its trailing "/", so the last component is the folder's own name.
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    if (GetFileNamePart(trimmed) != TempFolderName)
        return false;
    return DeleteFolderTree(GetFolderPart(trimmed), TempFolderName, progress);
}

bool ResetTempFolder(const QString& tempFolderLocation, const TempTreeProgress& progress) {
    if (tempFolderLocation.isEmpty())
        return false;
    const bool deleted = DeleteTempTree(TempGalleryFolder(tempFolderLocation), progress);
    CreateTempFolder(tempFolderLocation);
    return deleted;
}
