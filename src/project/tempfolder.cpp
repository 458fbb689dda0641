#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fileutils.h"

namespace {

struct TreeDeletion {
    const TempTreeProgress& progress;
    int filesUntilProgress = 200;

    void report() const {
        if (progress)
            progress();
    }

    // path is a real folder inside the checked temporary folder (never a link).
    bool deleteFolder(const QString& path) {
        // A folder without write or search rights could not be emptied.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner |
                                        QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QFileInfoList entries =
            QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir() && !entry.isSymLink()) {
                report();
                if (!deleteFolder(entry.filePath()))
                    return false;
                continue;
            }
            // Files and links alike: unlinking never touches a link's target, and a
            // read-only file can be removed from a writable folder.
            if (!QFile::remove(entry.filePath()))
                return false;
            if (--filesUntilProgress < 0) {
                filesUntilProgress = 200;
                report();
            }
        }
        return QDir().rmdir(path);
    }
};

} // namespace

QString TempGalleryFolder(const QString& tempFolderLocation) {
    if (tempFolderLocation.isEmpty())
        return {};
    const QString separator = tempFolderLocation.endsWith('/') ? QString() : QStringLiteral("/");
    return tempFolderLocation + separator + TempFolderName + '/';
}

bool DeleteTempTree(const QString& path, const TempTreeProgress& progress) {
    // Without its trailing "/", so a link named QUILLOMAR_TEMP is seen as a link.
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const QFileInfo folder(trimmed);
    if (trimmed.isEmpty() || folder.isSymLink() || !folder.isDir())
        return false;
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty() || QFileInfo(canonical).fileName() != TempFolderName)
        return false;
    TreeDeletion deletion{progress};
    return deletion.deleteFolder(canonical);
}

bool ResetTempFolder(const QString& tempFolderLocation, const TempTreeProgress& progress) {
    if (tempFolderLocation.isEmpty())
        return false;
    const QString folder = TempGalleryFolder(tempFolderLocation);
    const bool deleted = DeleteTempTree(folder, progress);
    CreatePath(folder);
    return deleted;
}
