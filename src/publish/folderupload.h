#pragma once

#include <QByteArrayList>
#include <QString>
#include <QtGlobal>

#include <functional>

class FtpClient;
class MessageService;
class ProgressSink;

// What the folder walk needs from its run.
struct FolderUploadContext {
    FtpClient& Ftp;
    ProgressSink& Progress;
    MessageService& Messages;
    // CheckForCancel with the run's progress window: true ends the walk.
    std::function<bool()> CheckForCancel;
    // The main window's status text (may be empty).
    std::function<void(const QString&)> SetStatusText;
    // Set once the cancel notice was shown in this run; the caller clears it
    // before the run.
    bool& UploadCancelNoticeShown;
    // Set when a local name was refused (its message shown): nothing should go up.
    bool RefusedName = false;
    // Canonical native paths of the folders being walked, so a link back up is not
    // entered again.
    QByteArrayList ActiveFolders;
};

// Uploads (Counter < 0) or only counts (Counter >= 0, raised by one per unit) the
// local folder tree below the current remote folder: one unit for each folder,
// one more for each sub-folder entry, one for each file. The first failure ends
// the walk at every level. A link inside the first folder uploads what it points to,
// under its own name; a link out of that folder is left out (and logged in the upload
// pass), as are links back into the walk, FIFOs, sockets and devices. Hidden files go
// up like any other. Names go up with the bytes the local file system holds, also
// where they are not UTF-8; texts shown show such a name with replacement characters.
bool UploadFolder(const QString& localFolder, const QString& remoteFolder, bool overwrite,
                  FolderUploadContext& context, qint64& counter);

// A local name that can go up under the same name: no line break, NUL or "\"
// (which the remote path would turn into a separator), not "." or "..".
bool IsUploadableName(const QString& name);
