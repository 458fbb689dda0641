#include <QDir>
#include <QTextStream>

#include "builder/galleryrun.h"
#include "command.h"
#include "publish/remotepath.h"

// Shared with the publish command (cmd_publish.cpp).
struct FtpToolOptions {
    QString local;
    QString server;
    QString user;
    QString folder;
    int port = 21;
    bool ok = true;
};
FtpToolOptions ParseFtpToolOptions(const QStringList& arguments);
QString NormalisedIndexPath(const QString& indexPath);
int RunFtpGallery(GalleryRun& run, const FtpToolOptions& options, const QString& tempFolderLocation);

static int runUploadFolder(const QStringList& arguments) {
    const FtpToolOptions options = ParseFtpToolOptions(arguments);
    if (!options.ok) {
        QTextStream(stderr)
            << "usage: qmtool upload-folder LOCAL --server HOST --user U --folder REMOTE [--port P]"
               " (password on standard input)\n";
        return 2;
    }
    GalleryRun run;
    run.Mode = GalleryMode::UploadFolder;
    QString local = QDir(options.local).absolutePath();
    if (!local.endsWith('/'))
        local += '/';
    run.TargetFolder = local;
    run.RemoteFolder = GetRemoteFolder(NormalisedIndexPath(options.folder));
    run.Overwrite = true;
    return RunFtpGallery(run, options, QString());
}

static const QmCommand
    uploadFolder("upload-folder",
                 "LOCAL --server HOST --user U --folder REMOTE [--port P] (password on stdin)",
                 runUploadFolder);
