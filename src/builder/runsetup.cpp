/*
 * Fills in a GalleryRun for each kind of gallery action; nothing here starts the run.
 * PrepareGalleryAction goes first, because the preview and publish set-ups build their target
 * folder from the temporary location it may have just filled in. One SetUp function then copies
 * the dialog answers for its mode, and TakeProjectSnapshot adds the project, its images and its
 * folder. The run holds the project by the state it had at that moment, with sizes in pixels.
 */
#include "runsetup.h"

#include "project/emptysettings.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/preferences.h"
#include "project/projectstate.h"
#include "project/tempfolder.h"
#include "publish/remotepath.h"

namespace {

void makeTempGalleryFolder(const Preferences& preferences) {
    // Not looked at: a folder that cannot be made fails where the run makes its folders.
    CreateTempFolder(preferences.TempFolderLocation);
}

// Preview does not come through here, since it has no dialog answers and switches the four options
// on itself.
void takeOptions(GalleryRun& run, const CreateDialogAnswers& answers) {
    run.CreateImages = answers.CreateImages;
    run.CreateThumbnails = answers.CreateThumbnails;
    run.CreateHTMLFiles = answers.CreateHTMLFiles;
    run.Overwrite = answers.Overwrite;
}

// Shared by the two modes that upload, Publish and UploadFolder.
void takeServer(GalleryRun& run, const CreateDialogAnswers& answers) {
    run.ServerURL = answers.ServerURL;
    run.UserName = answers.UserName;
    run.Password = answers.Password;
    run.JumpTo = answers.JumpTo;
}

} // namespace

bool PrepareGalleryAction(GalleryProject& project, ProjectState& state, Preferences& preferences) {
    if (preferences.TempFolderLocation.isEmpty())
        preferences.TempFolderLocation = GetAppPath();
    // The result speaks for the project settings alone; a temporary folder filled in above does
    // not make it true.
    return FillEmptySettingsWithDefaults(project, state);
}

GalleryRun SetUpPreviewRun(const Preferences& preferences) {
    GalleryRun run;
    makeTempGalleryFolder(preferences);
    run.TargetFolder = TempGalleryFolder(preferences.TempFolderLocation);
    run.IndexFileName = "index.htm";
    run.Mode = GalleryMode::Preview;
    run.CreateImages = run.CreateThumbnails = run.CreateHTMLFiles = run.Overwrite = true;
    return run;
}

GalleryRun SetUpCreateRun(const CreateDialogAnswers& answers, const Preferences& preferences) {
    GalleryRun run;
    // The gallery itself goes to the folder of CreateFilePath, but the temporary gallery folder is
    // made for this mode too.
    makeTempGalleryFolder(preferences);
    run.Mode = GalleryMode::Create;
    run.TargetFolder = GetFolderPart(answers.CreateFilePath);
    run.IndexFileName = GetFileNamePart(answers.CreateFilePath);
    takeOptions(run, answers);
    return run;
}

GalleryRun SetUpPublishRun(const CreateDialogAnswers& answers, const Preferences& preferences) {
    GalleryRun run;
    run.Mode = GalleryMode::Publish;
    takeServer(run, answers);
    // The slash must be there before the file name is joined on: "photos" and "index.htm" give
    // "photos/index.htm", not "photosindex.htm".
    const QString indexPath = NormalisedIndexPath(answers.IndexPath);
    run.RemoteFolder = GetRemoteFolder(indexPath + answers.IndexFile);
    run.RemoteIndexFileName = GetRemoteFileName(indexPath + answers.IndexFile);
    makeTempGalleryFolder(preferences);
    run.TargetFolder = TempGalleryFolder(preferences.TempFolderLocation);
    // The staged index file carries its remote name, so the local and remote names agree.
    run.IndexFileName = run.RemoteIndexFileName;
    takeOptions(run, answers);
    return run;
}

GalleryRun SetUpUploadFolderRun(const CreateDialogAnswers& answers) {
    GalleryRun run;
    run.Mode = GalleryMode::UploadFolder;
    takeServer(run, answers);
    run.TargetFolder = GetFolderPart(answers.UploadSourceFolder);
    // No file name is joined on here, so the closing slash is what marks the last part of the path
    // as a folder.
    run.RemoteFolder = GetRemoteFolder(NormalisedIndexPath(answers.IndexPath));
    takeOptions(run, answers);
    return run;
}

QString NoImagesText(GalleryMode mode) {
    switch (mode) {
    case GalleryMode::Create:
        return "You cannot create a Gallery without Images.";
    case GalleryMode::Preview:
        return "You cannot preview a Gallery without Images.";
    case GalleryMode::Publish:
        return "You cannot upload a Gallery without Images.";
    case GalleryMode::UploadFolder:
        break;
    }
    return QString();
}

void TakeProjectSnapshot(GalleryRun& run, GalleryProject& project, ProjectState& state,
                         const ImageList& images) {
    // A run always works in pixel sizes; switching the box off marks the project as its rule does.
    if (project.ImageModify.Resize.SizesInPercent != 0) {
        // Changed in the open project before the copy below, so the project and the snapshot
        // agree.
        project.ImageModify.Resize.SizesInPercent = 0;
        state.IsModified = true;
    }
    run.Project = project;
    run.Images = images.entries();
    run.ProjectFolder = state.CurrentProjectFolder;
}

QString NormalisedIndexPath(const QString& indexPath) {
    // An empty path stays empty, as a lone "/" would turn a relative location into the root.
    // Either kind of slash counts as closed: "a\" is kept, "a" becomes "a/".
    if (!indexPath.isEmpty() && !indexPath.endsWith(u'\\') && !indexPath.endsWith(u'/'))
        return indexPath + u'/';
    return indexPath;
}
