/*
 * Uploads a local folder, not a project's gallery, to an FTP server. Option parsing and the upload
 * run itself are shared with the publish command; this part only turns the options into dialog
 * answers and the answers into a run.
 */
#include <QDir>
#include <QTextStream>

#include "builder/galleryrun.h"
#include "builder/runsetup.h"
#include "command.h"

// Shared with the publish command (cmd_publish.cpp).
struct FtpToolOptions {
    // This definition must match the one in cmd_publish.cpp member for member, since the functions
    // declared below are compiled against that one.
    QString local;
    QString server;
    QString user;
    QString folder;
    int port = 21;
    bool ok = true;
};
FtpToolOptions ParseFtpToolOptions(const QStringList& arguments);
int RunFtpGallery(GalleryRun& run, const FtpToolOptions& options, const QString& tempFolderLocation);

static int runUploadFolder(const QStringList& arguments) {
    const FtpToolOptions options = ParseFtpToolOptions(arguments);
    if (!options.ok) {
        QTextStream(stderr)
            << "usage: qmtool upload-folder LOCAL --server HOST --user U --folder REMOTE [--port P]"
               " (password on standard input)\n";
        return 2;
    }
    // The create dialog's answers for a folder upload.
    CreateDialogAnswers answers;
    answers.Cancelled = false;
    answers.Mode = CreateGalleryOption::UploadFolder;
    answers.UploadSourceFolder = QDir(options.local).absolutePath();
    // absolutePath gives no closing slash except for the root: "photos" in /home/me becomes
    // /home/me/photos/.
    if (!answers.UploadSourceFolder.endsWith('/'))
        answers.UploadSourceFolder += '/';
    answers.IndexPath = options.folder;
    GalleryRun run = SetUpUploadFolderRun(answers);
    return RunFtpGallery(run, options, QString());
}

static const QmCommand
    uploadFolder("upload-folder",
                 "LOCAL --server HOST --user U --folder REMOTE [--port P] (password on stdin)",
                 runUploadFolder);
