/*
 * Carries a run's uploads over one FTP client. Connect opens the connection, logs in and changes
 * to the base directory, looking for a confirmed cancel after each step, and shows its own failure
 * messages. Once it returns Continue, the folder upload or the single file operations can use the
 * same connection; the latter pass straight through to the client.
 */
#include "builder/ftppublishsession.h"

#include <limits>

#include "publish/folderupload.h"

FtpPublishSession::FtpPublishSession(int port) : port_(port) {}

StageOutcome FtpPublishSession::connectionFailed(RunContext& context, const QString& message) {
    // A failure after a confirmed cancel is the cancel.
    if (context.cancelRequested())
        return StageOutcome::Cancel;
    context.messages().show(message, "FTP Error", MessageIcon::Critical, MessageButtons::Ok);
    return StageOutcome::Failure;
}

StageOutcome FtpPublishSession::Connect(GalleryRun& run, RunContext& context) {
    ftp_.setProgressWindow(&context.progress());
    ftp_.setMessageService(&context.messages());
    ProgressSink& progress = context.progress();

    progress.SetText2("Connecting...");
    if (!ftp_.FTPConnect(run.ServerURL, port_))
        return connectionFailed(
            context, "Cannot connect to Server.  Please check your Internet Connection and Server URL.");
    if (context.cancelRequested())
        return StageOutcome::Cancel;

    progress.SetText2("Logging in...");
    switch (ftp_.LogIn(run.UserName, run.Password)) {
    case FtpLoginResult::LoggedIn:
        break;
    case FtpLoginResult::Refused:
        // Closed before the message is shown, so no connection stays open while the user reads it.
        ftp_.Close();
        return connectionFailed(context, "Invalid User ID or Password.");
    case FtpLoginResult::BinaryRefused:
        // The login itself went through: the user and password are not the problem.
        ftp_.Close();
        return connectionFailed(context,
                                "The server refused binary transfers (TYPE I), so the files cannot be "
                                "uploaded unchanged.");
    case FtpLoginResult::ConnectionLost:
        ftp_.Close();
        return connectionFailed(context, "The connection with the server was lost while logging in.");
    }
    if (context.cancelRequested())
        return StageOutcome::Cancel;

    // An empty JumpTo leaves the session in the directory the login gave it.
    if (!run.JumpTo.isEmpty()) {
        progress.SetText2("Switching to Base Directory...");
        if (!ftp_.FTPChangeDir(run.JumpTo)) {
            ftp_.Close();
            return connectionFailed(context,
                                    "Cannot switch to specified base Directory \"" + run.JumpTo + "\".");
        }
        if (context.cancelRequested())
            return StageOutcome::Cancel;
    }
    return StageOutcome::Continue;
}

// Walks the folder twice with the same arguments. The first pass, with the counter starting at 0,
// only counts, which gives the progress bar its maximum and finds names that must be refused; the
// second, starting at -1, uploads.
StageOutcome FtpPublishSession::RunFolderUpload(GalleryRun& run, RunContext& context) {
    // The addresses tell the session's own flag from one handed in, which its owner clears.
    if (cancelNoticeShown_ == &ownCancelNoticeShown_)
        ownCancelNoticeShown_ = false;
    // The lambdas hold context by reference, which is enough because walk ends with this call.
    FolderUploadContext walk{ftp_,
                             context.progress(),
                             context.messages(),
                             [&context] { return context.checkForCancel(); },
                             [&context](const QString& text) { context.setStatusText(text); },
                             *cancelNoticeShown_,
                             false,
                             {}};

    qint64 counter = 0;
    // The return value is not used here; a refused name is reported through walk.
    UploadFolder(run.TargetFolder, run.RemoteFolder, run.Overwrite, walk, counter);
    // A name that cannot go up under its own name stops the run before anything
    // is sent.
    if (walk.RefusedName)
        return StageOutcome::Failure;
    // The counter is 64-bit but the maximum an int: 3,000,000,000 is shown as 2,147,483,647
    // instead of wrapping to a negative number.
    context.progress().SetMax(int(qMin<qint64>(counter, std::numeric_limits<int>::max())));

    counter = -1;
    // Folders noted by the first pass must not influence the second, which reuses walk.
    walk.ActiveFolders.clear();
    return UploadFolder(run.TargetFolder, run.RemoteFolder, run.Overwrite, walk, counter)
               ? StageOutcome::Success
               : StageOutcome::Failure;
}

bool FtpPublishSession::CreateRemotePath(const QString& remoteFolder) {
    return ftp_.FTPCreatePath(remoteFolder);
}

bool FtpPublishSession::CopyFile(const QString& localFile, const QString& remoteFile, bool overwrite) {
    return ftp_.FTPCopyFile(localFile, remoteFile, overwrite);
}

bool FtpPublishSession::FileExists(const QString& remoteFile) {
    return ftp_.FTPFileExists(remoteFile);
}

QString FtpPublishSession::GetFileSizeText(const QString& remoteFile) {
    return ftp_.FTPGetFileSizeText(remoteFile);
}

// CancelController calls this once the user confirms a cancel, so it can come while a transfer is
// running.
void FtpPublishSession::AbortTransfer() {
    ftp_.Cancel();
}

bool FtpPublishSession::IsConnected() const {
    return ftp_.IsConnected();
}

void FtpPublishSession::Close() {
    ftp_.Close();
}
