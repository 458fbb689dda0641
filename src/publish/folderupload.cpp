#include "publish/folderupload.h"

#include <QDir>
#include <QFileInfo>

#include "builder/progresssink.h"
#include "platform/foldernames.h"
#include "platform/messageservice.h"
#include "publish/ftpclient.h"

namespace {

void showStatus(FolderUploadContext& context, const QString& text) {
    context.Progress.SetText2(text);
    if (context.SetStatusText)
        context.SetStatusText(text);
}

void advance(FolderUploadContext& context, qint64& counter) {
    if (counter >= 0)
        ++counter;
    else
        context.Progress.SetProgress(context.Progress.GetProgress() + 1);
}

bool cancelEnding(FolderUploadContext& context) {
    if (!context.UploadCancelNoticeShown) {
        context.Messages.show("The User has cancelled Upload of the Gallery", "Upload cancelled",
                              MessageIcon::Exclamation, MessageButtons::Ok);
        context.UploadCancelNoticeShown = true;
    }
    return false;
}

bool refuseName(FolderUploadContext& context, const QString& path,
                const QString& reason = "contains a line break or \"\\\"") {
    context.RefusedName = true;
    context.Messages.show("The file \"" + path + "\" cannot be uploaded: its name " + reason + ".",
                          "Invalid File Name", MessageIcon::Critical, MessageButtons::Ok);
    return false;
}

bool cancelled(FolderUploadContext& context) {
    return context.CheckForCancel && context.CheckForCancel();
}

// A link may point anywhere, "/" included: only what lies inside the chosen folder (the
// first folder of the walk) goes up.
bool leadsOutOfTheWalk(const QFileInfo& entry, const FolderUploadContext& context) {
    if (!entry.isSymLink())
        return false;
    const QString target = entry.canonicalFilePath();
    const QString root = context.ActiveFolders.first();
    return !target.isEmpty() && target != root && !target.startsWith(root.endsWith('/') ? root : root + '/');
}

} // namespace

bool IsUploadableName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('\r') && !name.contains('\n') &&
           !name.contains(QChar(0)) && !name.contains('\\');
}

bool UploadFolder(const QString& localFolder, const QString& remoteFolder, bool overwrite,
                  FolderUploadContext& context, qint64& counter) {
    QString local = localFolder;
    while (local.endsWith('/'))
        local.chop(1);
    QString remote = QString(remoteFolder).replace('\\', '/');
    while (remote.endsWith('/'))
        remote.chop(1);
    const bool uploading = counter < 0;

    if (uploading) {
        showStatus(context, "Creating Directory \"" + remote + "\"...");
        if (!context.Ftp.FTPCreatePath(remote))
            return false;
    }
    advance(context, counter);

    const QFileInfo folderInfo(local + '/');
    if (!folderInfo.isDir() || !folderInfo.isReadable() || !folderInfo.isExecutable())
        return false;
    // The folder listing leaves out names that are not UTF-8; such an entry could be
    // neither read nor sent under its own name, and leaving it out would report a
    // partial upload as complete.
    if (const QStringList undecodable = NamesNotUtf8(local + '/'); !undecodable.isEmpty())
        return refuseName(context, local + '/' + undecodable.first(), "is not valid UTF-8");
    const QString canonical = folderInfo.canonicalFilePath();
    context.ActiveFolders.append(canonical);

    const QFileInfoList entries =
        QDir(local + '/')
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Unsorted);
    bool result = true;
    for (const QFileInfo& entry : entries) {
        if (cancelled(context)) {
            result = cancelEnding(context);
            break;
        }
        const QString name = entry.fileName();
        const QString localPath = local + '/' + name;
        const QString remotePath = remote.isEmpty() ? name : remote + '/' + name;
        if (leadsOutOfTheWalk(entry, context)) {
            const QString skipped =
                "Skipping link \"" + localPath + "\": it leads out of the folder being uploaded.";
            if (uploading)
                context.Progress.SetText3(skipped + "\r\n", true);
            continue;
        }
        if (entry.isDir()) {
            // A link to a folder already being walked would never end.
            if (context.ActiveFolders.contains(entry.canonicalFilePath()))
                continue;
            if (!IsUploadableName(name)) {
                result = refuseName(context, localPath);
                break;
            }
            advance(context, counter);
            result = UploadFolder(localPath, remotePath, overwrite, context, counter);
            if (cancelled(context))
                result = cancelEnding(context);
        } else if (entry.isFile()) {
            if (!IsUploadableName(name)) {
                result = refuseName(context, localPath);
                break;
            }
            if (uploading) {
                showStatus(context, "Uploading File \"" + localPath + "\"...");
                result = context.Ftp.FTPCopyFile(localPath, remotePath, overwrite);
            }
            advance(context, counter);
        }
        // FIFOs, sockets, devices and dangling links are no files to publish.
        if (!result)
            break;
    }
    context.ActiveFolders.removeLast();
    return result;
}
