#pragma once

#include "builder/publishsession.h"
#include "publish/ftpclient.h"

// The run's FTP connection over the application's FTP client: connect, log in and
// change to the start folder with the run's messages, the folder upload job, and
// the single operations the stages use.
class FtpPublishSession : public PublishSession {
public:
    // The generator's runs use port 21; tools and tests may pass another.
    explicit FtpPublishSession(int port = 21);

    StageOutcome Connect(GalleryRun& run, RunContext& context) override;
    StageOutcome RunFolderUpload(GalleryRun& run, RunContext& context) override;

    bool CreateRemotePath(const QString& remoteFolder) override;
    bool CopyFile(const QString& localFile, const QString& remoteFile, bool overwrite) override;
    bool FileExists(const QString& remoteFile) override;
    QString GetFileSizeText(const QString& remoteFile) override;
    void AbortTransfer() override;
    bool IsConnected() const override;
    void Close() override;

    FtpClient& client() { return ftp_; }
    // The folder upload's "shown once" flag of the cancel notice, owned by the caller
    // (which clears it before each folder upload). Without one the session keeps its
    // own, cleared at the start of every folder upload.
    void setCancelNoticeFlag(bool& flag) { cancelNoticeShown_ = &flag; }
    bool uploadCancelNoticeShown() const { return *cancelNoticeShown_; }

private:
    StageOutcome connectionFailed(RunContext& context, const QString& message);

    FtpClient ftp_;
    int port_;
    bool ownCancelNoticeShown_ = false;
    bool* cancelNoticeShown_ = &ownCancelNoticeShown_;
};
