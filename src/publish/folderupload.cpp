#include "publish/folderupload.h"

#include <QFile>
#include <QUtf8StringView>

#include "platform/foldernames.h"
#include "platform/messageservice.h"
#include "platform/progresssink.h"
#include "publish/ftpclient.h"

namespace {

// Local paths are walked as the bytes the file system holds, so that every entry is
// found and reached under its own name; a name that is not UTF-8 is shown with
// replacement characters.
QString shown(const QByteArray& localPath) {
    return QFile::decodeName(localPath);
}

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

bool refuseName(FolderUploadContext& context, const QByteArray& path) {
    context.RefusedName = true;
    context.Messages.show("The file \"" + shown(path) +
                              "\" cannot be uploaded: its name contains a line break or \"\\\".",
                          "Invalid File Name", MessageIcon::Critical, MessageButtons::Ok);
    return false;
}

// A server may take only UTF-8 names. Where it refused the command carrying a name
// that is not, the run fails with that said; any other refusal stops the walk with
// the server's reply in the log.
void tellRefusedName(FolderUploadContext& context, const QByteArray& name, const QByteArray& path,
                     const QString& what) {
    if (context.Ftp.ServerRefusedName() && !QUtf8StringView(name).isValidUtf8())
        context.Ftp.ShowFTPError("The server refused to " + what + " \"" + shown(path) +
                                 "\", whose name is not valid UTF-8.");
}

bool cancelled(FolderUploadContext& context) {
    return context.CheckForCancel && context.CheckForCancel();
}

// A link may point anywhere, "/" included: only what lies inside the chosen folder (the
// first folder of the walk) goes up.
bool leadsOutOfTheWalk(const QByteArray& path, const FolderUploadContext& context) {
    const QByteArray target = CanonicalPathOf(path);
    const QByteArray root = context.ActiveFolders.first();
    return !target.isEmpty() && target != root && !target.startsWith(root.endsWith('/') ? root : root + '/');
}

bool uploadFolder(const QByteArray& local, const QByteArray& remote, bool overwrite,
                  FolderUploadContext& context, qint64& counter) {
    const bool uploading = counter < 0;
    if (uploading) {
        showStatus(context, "Creating Directory \"" + QString::fromUtf8(remote) + "\"...");
        if (!context.Ftp.FTPCreatePathBytes(remote)) {
            tellRefusedName(context, remote.mid(remote.lastIndexOf('/') + 1), local, "create the folder");
            return false;
        }
    }
    advance(context, counter);

    const QByteArray folder = local + '/';
    const std::optional<QByteArrayList> names = NamesInFolder(folder);
    const QByteArray canonical = CanonicalPathOf(folder);
    if (!names || canonical.isEmpty())
        return false;
    context.ActiveFolders.append(canonical);

    bool result = true;
    for (const QByteArray& name : *names) {
        if (cancelled(context)) {
            result = cancelEnding(context);
            break;
        }
        const QByteArray localPath = local + '/' + name;
        const QByteArray remotePath = remote.isEmpty() ? name : remote + '/' + name;
        const NativeEntryKind entry = EntryKindOf(localPath);
        // Listed but out of sight: an upload without it would not be the folder.
        if (entry.Unreachable) {
            result = false;
            break;
        }
        if (entry.IsLink && leadsOutOfTheWalk(localPath, context)) {
            const QString skipped =
                "Skipping link \"" + shown(localPath) + "\": it leads out of the folder being uploaded.";
            if (uploading)
                context.Progress.SetText3(skipped + "\r\n", true);
            continue;
        }
        if (entry.IsFolder) {
            // A link to a folder already being walked would never end.
            if (context.ActiveFolders.contains(CanonicalPathOf(localPath)))
                continue;
            if (!IsUploadableName(shown(name))) {
                result = refuseName(context, localPath);
                break;
            }
            advance(context, counter);
            result = uploadFolder(localPath, remotePath, overwrite, context, counter);
            if (cancelled(context))
                result = cancelEnding(context);
        } else if (entry.IsFile) {
            if (!IsUploadableName(shown(name))) {
                result = refuseName(context, localPath);
                break;
            }
            if (uploading) {
                showStatus(context, "Uploading File \"" + shown(localPath) + "\"...");
                result = context.Ftp.FTPCopyFileBytes(localPath, remotePath, overwrite);
                if (!result)
                    tellRefusedName(context, name, localPath, "store the file");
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
    return uploadFolder(QFile::encodeName(local), remote.toUtf8(), overwrite, context, counter);
}
