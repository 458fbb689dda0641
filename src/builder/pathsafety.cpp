#include "pathsafety.h"

#include "builder/filehelpers.h"
#include "project/fileutils.h"

namespace {

bool hasControlBreak(const QString& text) {
    return text.contains(QChar(u'\0')) || text.contains(u'\r') || text.contains(u'\n');
}

QString nameMessage(const QString& what, const QString& name) {
    return "The " + what + " \"" + name +
           "\" cannot be used: a gallery file must stay inside the gallery folder, so it may not hold "
           "\"/\", a line break or a NUL character, nor be \".\" or \"..\".";
}

} // namespace

bool IsSafeNamePart(const QString& part) {
    return !part.contains(u'/') && !hasControlBreak(part);
}

bool IsSafeFileName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && IsSafeNamePart(name);
}

bool IsSafeSubFolder(const QString& folder) {
    const QString path = QString(folder).replace(u'\\', u'/');
    if (path.startsWith(u'/') || hasControlBreak(path))
        return false;
    for (const QString& level : path.split(u'/')) {
        if (level == "..")
            return false;
    }
    return true;
}

std::optional<QString> RunPathProblem(const GalleryRun& run) {
    const GalleryProject& project = run.Project;
    for (const ImageEntry& row : run.Images) {
        if (!IsSafeFileName(row.Name))
            return nameMessage("image name", row.Name);
    }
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
        if (run.Mode == GalleryMode::Publish && !IsSafeFileName(run.RemoteIndexFileName))
            return nameMessage("index file name", run.RemoteIndexFileName);
        for (const QString& part : {project.ThumbnailPage.FilePrefix, project.ThumbnailPage.FileExtension,
                                    project.ImagePage.FileExtension}) {
            if (!IsSafeNamePart(part))
                return nameMessage("page file name part", part);
        }
    }
    if (run.Mode == GalleryMode::Create) {
        for (const ImageEntry& row : run.Images) {
            const QString fileName = row.Name + GetFileExtension(row.SourcePath);
            const QString image = run.ImagesFolderPath + fileName;
            const QString thumbnail = run.ThumbsFolderPath + project.ThumbImageFilePrefix + fileName;
            if ((run.CreateImages && IsSameFile(image, row.SourcePath)) ||
                (run.CreateThumbnails && IsSameFile(thumbnail, row.SourcePath)))
                return "The gallery file for \"" + row.SourcePath +
                       "\" would be written over its own source file. Choose another gallery folder.";
        }
    }
    return std::nullopt;
}
