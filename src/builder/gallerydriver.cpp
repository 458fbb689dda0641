#include "gallerydriver.h"

#include "builder/generator.h"
#include "platform/launcher.h"
#include "platform/messageservice.h"
#include "project/emptysettings.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/preferences.h"
#include "project/projectstate.h"
#include "project/tempfolder.h"
#include "publish/remotepath.h"

namespace {

// The number shown with a browser that cannot be started (VB "File not found").
constexpr int BrowserStartErrorNumber = 53;

void makeTempGalleryFolder(const Preferences& preferences) {
    // Not looked at: a folder that cannot be made fails where the run makes its folders.
    CreateTempFolder(preferences.TempFolderLocation);
}

void takeOptions(GalleryRun& run, const CreateDialogAnswers& answers) {
    run.CreateImages = answers.CreateImages;
    run.CreateThumbnails = answers.CreateThumbnails;
    run.CreateHTMLFiles = answers.CreateHTMLFiles;
    run.Overwrite = answers.Overwrite;
}

void takeServer(GalleryRun& run, const CreateDialogAnswers& answers) {
    run.ServerURL = answers.ServerURL;
    run.UserName = answers.UserName;
    run.Password = answers.Password;
    run.JumpTo = answers.JumpTo;
}

} // namespace

QString NormalisedIndexPath(const QString& indexPath) {
    if (!indexPath.isEmpty() && !indexPath.endsWith(u'\\') && !indexPath.endsWith(u'/'))
        return indexPath + u'/';
    return indexPath;
}

GalleryDriver::GalleryDriver(GalleryProject& project, ProjectState& state, const ImageList& images,
                             Preferences& preferences, GalleryDriverServices services)
    : m_project(project), m_state(state), m_images(images), m_preferences(preferences),
      m_services(std::move(services)), m_cancel(*m_services.messages) {}

void GalleryDriver::CreateGallery(int Mode, int BrowserIndex) {
    if (m_preferences.TempFolderLocation.isEmpty())
        m_preferences.TempFolderLocation = GetAppPath();
    FillEmptySettingsWithDefaults(m_project, m_state);

    MessageService& messages = *m_services.messages;
    const bool noImages = m_images.isEmpty();
    GalleryRun run;
    if (Mode == 1) {
        if (noImages) {
            messages.show("You cannot preview a Gallery without Images.", "No Images", MessageIcon::Critical);
            return;
        }
        makeTempGalleryFolder(m_preferences);
        run.TargetFolder = TempGalleryFolder(m_preferences.TempFolderLocation);
        run.IndexFileName = "index.htm";
        run.Mode = GalleryMode::Preview;
        run.CreateImages = run.CreateThumbnails = run.CreateHTMLFiles = run.Overwrite = true;
    } else if (Mode == 0) {
        const CreateDialogAnswers answers = m_services.createDialog->showCreateDialog();
        if (answers.Cancelled)
            return;
        if (answers.Mode == CreateGalleryOption::CreateGallery) {
            makeTempGalleryFolder(m_preferences);
            run.Mode = GalleryMode::Create;
            run.TargetFolder = GetFolderPart(answers.CreateFilePath);
            run.IndexFileName = GetFileNamePart(answers.CreateFilePath);
            m_preferences.CreateFolder = run.TargetFolder;
            m_preferences.GalleryIndexFileName = run.IndexFileName;
            takeOptions(run, answers);
            if (noImages) {
                messages.show("You cannot create a Gallery without Images.", "No Images",
                              MessageIcon::Critical);
                return;
            }
        } else if (answers.Mode == CreateGalleryOption::UploadGallery) {
            run.Mode = GalleryMode::Publish;
            takeServer(run, answers);
            const QString indexPath = NormalisedIndexPath(answers.IndexPath);
            run.RemoteFolder = GetRemoteFolder(indexPath + answers.IndexFile);
            run.RemoteIndexFileName = GetRemoteFileName(indexPath + answers.IndexFile);
            makeTempGalleryFolder(m_preferences);
            run.TargetFolder = TempGalleryFolder(m_preferences.TempFolderLocation);
            run.IndexFileName = run.RemoteIndexFileName;
            takeOptions(run, answers);
            if (noImages) {
                messages.show("You cannot upload a Gallery without Images.", "No Images",
                              MessageIcon::Critical);
                return;
            }
        } else {
            run.Mode = GalleryMode::UploadFolder;
            takeServer(run, answers);
            run.TargetFolder = GetFolderPart(answers.UploadSourceFolder);
            run.RemoteFolder = GetRemoteFolder(NormalisedIndexPath(answers.IndexPath));
            takeOptions(run, answers);
            m_cancel.UploadCancelNoticeShown = false;
        }
    } else {
        return;
    }

    // A run always works in pixel sizes; switching the box off marks the project as its rule does.
    if (m_project.ImageModify.Resize.SizesInPercent != 0) {
        m_project.ImageModify.Resize.SizesInPercent = 0;
        m_state.IsModified = true;
    }
    run.Project = m_project;
    run.Images = m_images.entries();
    run.ProjectFolder = m_state.CurrentProjectFolder;

    PublishSession* publish = nullptr;
    if ((run.Mode == GalleryMode::Publish || run.Mode == GalleryMode::UploadFolder) &&
        m_services.publishSession)
        publish = m_services.publishSession();
    GeneratorServices generator;
    generator.createProgress = m_services.createProgress;
    generator.messages = m_services.messages;
    generator.mainWindow = m_services.mainWindow;
    generator.cancel = &m_cancel;
    generator.publish = publish;
    generator.tempFolderLocation = m_preferences.TempFolderLocation;
    generator.jobs = m_services.jobs;

    m_cancel.CancelRequested = false;
    if (m_services.setTrayEnabled)
        m_services.setTrayEnabled(false);
    m_lastResult = GenerateGallery(run, generator);
    if (m_lastResult && run.Mode == GalleryMode::Preview)
        launchPreview(run.TargetFolder + run.IndexFileName, BrowserIndex);

    m_services.mainWindow->beep(BeepSound::Information);
    if (m_services.setTrayEnabled)
        m_services.setTrayEnabled(true);
    m_services.mainWindow->setBusyCursor(false);
    m_services.mainWindow->setStatusText("");
}

void GalleryDriver::launchPreview(const QString& page, int browserIndex) {
    if (!m_services.launcher)
        return;
    QString error;
    bool started = false;
    if (browserIndex >= 1 && browserIndex <= MaxBrowserCount)
        started =
            m_services.launcher->openInBrowser(m_preferences.BrowserLocations.at(browserIndex), page, &error);
    else
        started = m_services.launcher->openInDefaultBrowser(page, &error);
    if (!started)
        m_services.messages->show("Error: " + QString::number(BrowserStartErrorNumber) + "\r\r" + error,
                                  "Error", MessageIcon::Critical);
}
