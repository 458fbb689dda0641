#pragma once

#include <QString>

#include "builder/galleryrun.h"
#include "builder/runcontext.h"

// The run's one FTP control connection in Publish and UploadFolder. The generator
// drives it; the FTP client implements it.
class PublishSession {
public:
    virtual ~PublishSession() = default;

    // Connect, log in and change to the start folder, showing the connection's own
    // messages; Continue, or the ending the run must take.
    virtual StageOutcome Connect(GalleryRun& run, RunContext& context) = 0;
    // The whole UploadFolder job (counting pass, upload pass); always an ending.
    virtual StageOutcome RunFolderUpload(GalleryRun& run, RunContext& context) = 0;

    virtual bool CreateRemotePath(const QString& remoteFolder) = 0;
    virtual bool CopyFile(const QString& localFile, const QString& remoteFile, bool overwrite) = 0;
    // Whether the server holds the file (asked only when the run keeps existing files).
    virtual bool FileExists(const QString& remoteFile) = 0;
    virtual QString GetFileSizeText(const QString& remoteFile) = 0;
    // A confirmed cancel: aborts a running data transfer, and any wait for the server
    // ends within a second; the operation under way then fails.
    virtual void AbortTransfer() = 0;
    virtual bool IsConnected() const = 0;
    virtual void Close() = 0;
};
