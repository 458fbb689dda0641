/*
 * Checks, before a run writes anything, that its names and paths stay inside the gallery and do
 * not clash. RunPathProblem first checks the configured names, then has RunOutputs list what the
 * run will write and passes that list through the checks for places, collisions, linked folders
 * and overwritten inputs. The first problem found comes back as the message to show, and the later
 * checks are not made. The name and place checks look only at text, while the last two look at the
 * disk, so their answer holds for the moment of the call. The small IsSafe tests also serve the
 * page stages.
 */
#include "pathsafety.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

#include "builder/filehelpers.h"
#include "builder/graphics.h"
#include "builder/runoutputs.h"
#include "publish/remotepath.h"

namespace {

// A NUL would cut the path short when it reaches the system as a C string, and a line break would
// end an FTP command early.
bool hasControlBreak(const QString& text) {
    return text.contains(QChar(u'\0')) || text.contains(u'\r') || text.contains(u'\n');
}

QString nameMessage(const QString& what, const QString& name) {
    return "The " + what + " \"" + name +
           "\" cannot be used: a gallery file must stay inside the gallery folder, so it may not hold "
           "\"/\", \"\\\", a line break or a NUL character, nor be \".\" or \"..\".";
}

QString capitalised(const QString& text) {
    // Labels begin in lower case, as in "the index page", and need a capital when they open a
    // sentence.
    return text.left(1).toUpper() + text.mid(1);
}

QString placed(const QString& label, const QString& path) {
    return label + " (\"" + path + "\")";
}

// A file the run reads and must leave as it is.
struct RunInput {
    QString path;
    int row = -1; // the image row whose source it is
    QString kind; // "backdrop" or "link graphic" when it is no source
};

// The key is "device:inode", so files are matched by what they are and not by how their paths are
// spelled. A file without an identity is left out. Inserting a key again replaces the earlier
// entry: a picture used both as a source and as a backdrop is reported as the backdrop.
QHash<QString, RunInput> inputsByIdentity(const GalleryRun& run) {
    QHash<QString, RunInput> inputs;
    const auto add = [&](const QString& path, int row, const QString& kind) {
        if (const std::optional<FileIdentity> identity = GetFileIdentity(path))
            inputs.insert(QString::number(identity->device) + ':' + QString::number(identity->inode),
                          {path, row, kind});
    };
    for (int i = 0; i < run.Images.size(); ++i)
        add(run.Images.at(i).SourcePath, i, QString());
    const auto graphics = [&](const QList<GalleryGraphic>& list, const QString& kind) {
        for (const GalleryGraphic& graphic : list) {
            // An empty setting means no graphic is configured, so there is no file to protect.
            if (!graphic.setting.isEmpty())
                add(GraphicSourcePath(graphic.setting, run.ProjectFolder), -1, kind);
        }
    };
    graphics(BackdropGraphics(run.Project), "backdrop");
    graphics(PageLinkGraphics(run.Project), "link graphic");
    return inputs;
}

// Checks the settings one by one, so that the message can name the one to change. Extensions taken
// from sources or graphics are not covered here; placeProblem sees them in the complete names.
std::optional<QString> nameProblem(const GalleryRun& run) {
    const GalleryProject& project = run.Project;
    for (const ImageEntry& row : run.Images) {
        if (!IsSafeFileName(row.Name))
            return nameMessage("image name", row.Name);
    }
    // A prefix may be empty, so the test for a name part is used and not the one for a whole name.
    if (!IsSafeNamePart(project.ThumbImageFilePrefix))
        return nameMessage("thumbnail file prefix", project.ThumbImageFilePrefix);
    if (run.Mode != GalleryMode::Preview) {
        for (const QString& folder : {project.ImageSubFolder, project.ThumbImageSubFolder}) {
            if (!IsSafeSubFolder(folder))
                return "The sub-folder \"" + folder +
                       "\" cannot be used: the images and thumbnails folders must lie inside the gallery "
                       "folder.";
        }
    }
    if (run.CreateHTMLFiles) {
        if (!IsSafeFileName(run.IndexFileName))
            return nameMessage("index file name", run.IndexFileName);
        // In Publish the index page has two names. RunOutputs gives only the remote one as its
        // name, so the local one is checked nowhere else in RunPathProblem.
        if (run.Mode == GalleryMode::Publish && !IsSafeFileName(run.RemoteIndexFileName))
            return nameMessage("index file name", run.RemoteIndexFileName);
        for (const QString& part : {project.ThumbnailPage.FilePrefix, project.ThumbnailPage.FileExtension,
                                    project.ImagePage.FileExtension}) {
            if (!IsSafeNamePart(part))
                return nameMessage("page file name part", part);
        }
    }
    return std::nullopt;
}

// The names as a whole (an extension comes from a source or a graphic setting) and the
// remote paths: none climbs out of the gallery folder or the remote folder.
std::optional<QString> placeProblem(const QList<RunOutput>& outputs) {
    for (const RunOutput& output : outputs) {
        // Folder entries carry an empty name, which IsSafeFileName would refuse.
        if (!output.folder && !IsSafeFileName(output.name))
            return nameMessage("gallery file name", output.name);
        // A null remote means nothing goes to the server. The test is for null and not for empty,
        // so a remote path that came out empty is still checked.
        if (!output.remote.isNull()) {
            if (const auto problem = RemotePathProblem(output.remote))
                return problem;
        }
    }
    return std::nullopt;
}

// A folder level below the gallery folder that is a link would take every file written
// into it somewhere else.
std::optional<QString> linkedFolderProblem(const QList<RunOutput>& outputs) {
    // lstat looks at the link itself where stat would follow it. The final "/" is cut off first,
    // because with it the system would resolve the link and report its target. A level that does
    // not exist yet makes lstat fail and passes. As the levels are listed separately, a linked
    // "Photos" is found even when the sub-folder is "Photos/Big".
    for (const RunOutput& output : outputs) {
        struct stat status {};
        if (output.folder && !output.local.isEmpty() &&
            ::lstat(QFile::encodeName(output.local.chopped(1)).constData(), &status) == 0 &&
            S_ISLNK(status.st_mode))
            return "The folder \"" + output.local +
                   "\" is a link. A gallery is written only into real folders inside its gallery folder: "
                   "remove the link or choose another sub-folder.";
    }
    return std::nullopt;
}

std::optional<QString> collisionProblem(const GalleryRun& run, const QList<RunOutput>& outputs) {
    const bool remote = run.Mode == GalleryMode::Publish;
    // Maps a published place to the first output that claims it. The pointers lead into outputs,
    // which must not change while the map is in use.
    QHash<QString, const RunOutput*> seen;
    for (const RunOutput& output : outputs) {
        // "Photos/A.jpg" and "photos/a.JPG" both give "photos/a.jpg" and so collide. An empty key
        // is the gallery folder itself and is no clash. A file and a folder of the same name do
        // clash.
        const QString key = PublishedKey(output.published);
        if (key.isEmpty())
            continue;
        const RunOutput* earlier = seen.value(key);
        if (!earlier) {
            seen.insert(key, &output);
            continue;
        }
        // One folder may hold both the images and the thumbnails.
        if (earlier->folder && output.folder)
            continue;
        // Names the server path in Publish where there is one, otherwise the local path; a folder
        // level on this machine has no remote path.
        const auto where = [remote](const RunOutput& o) {
            return remote && !o.remote.isNull() ? o.remote : o.local;
        };
        return capitalised(placed(earlier->label, where(*earlier))) + " and " +
               placed(output.label, where(output)) +
               " would be written to the same place. Names that differ only in letter case count as "
               "the same, as many servers do not tell them apart. Rename one of them.";
    }
    return std::nullopt;
}

std::optional<QString> inputProblem(const GalleryRun& run, const QList<RunOutput>& outputs) {
    const QHash<QString, RunInput> inputs = inputsByIdentity(run);
    for (const RunOutput& output : outputs) {
        // Folders overwrite no file, and an output without a local path goes only to the server.
        if (output.folder || output.local.isEmpty())
            continue;
        const std::optional<FileIdentity> identity = GetFileIdentity(output.local);
        // Without an identity no existing file was found at the output path, so there is no input
        // to match.
        if (!identity)
            continue;
        const auto input =
            inputs.find(QString::number(identity->device) + ':' + QString::number(identity->inode));
        if (input == inputs.end())
            continue;
        QString over;
        // The test for row >= 0 must come first: a graphic and a page without an image both have
        // row -1 and would otherwise count as a file and its own source.
        if (input->row >= 0 && input->row == output.row)
            over = "its own source file \"" + input->path + "\"";
        else if (input->row >= 0)
            over = "the source file \"" + input->path + "\" of the image \"" +
                   run.Images.at(input->row).Name + "\"";
        else
            over = "the " + input->kind + " \"" + input->path + "\"";
        return capitalised(placed(output.label, output.local)) + " would be written over " + over +
               ". Choose another gallery folder.";
    }
    return std::nullopt;
}

} // namespace

// Empty text, "." and ".." pass, as a part is harmless until it is joined; the joined name has to
// pass IsSafeFileName.
bool IsSafeNamePart(const QString& part) {
    return !part.contains(u'/') && !part.contains(u'\\') && !hasControlBreak(part);
}

bool IsSafeFileName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && IsSafeNamePart(name);
}

bool IsSafeSubFolder(const QString& folder) {
    // Backslashes become "/" first, so both spellings are split into the same levels. Whole levels
    // are compared: "a..b" passes, "Photos/../Big" does not. Empty text passes and means the
    // gallery folder itself.
    const QString path = QString(folder).replace(u'\\', u'/');
    if (path.startsWith(u'/') || hasControlBreak(path))
        return false;
    for (const QString& level : path.split(u'/')) {
        if (level == "..")
            return false;
    }
    return true;
}

std::optional<QString> RemotePathProblem(const QString& path) {
    if (IsContainedRemotePath(path))
        return std::nullopt;
    return "The remote path \"" + path +
           "\" cannot be used: a gallery file must stay inside the remote folder, so no level of its "
           "path may be \".\" or \"..\", and it may not begin with \"/\".";
}

std::optional<QString> RunPathProblem(const GalleryRun& run, const QString& tempGalleryFolder) {
    if (const auto problem = nameProblem(run))
        return problem;
    // Built once the configured names have passed, and shared by the four checks that follow.
    const QList<RunOutput> outputs = RunOutputs(run, tempGalleryFolder);
    if (const auto problem = placeProblem(outputs))
        return problem;
    if (const auto problem = collisionProblem(run, outputs))
        return problem;
    if (const auto problem = linkedFolderProblem(outputs))
        return problem;
    return inputProblem(run, outputs);
}
