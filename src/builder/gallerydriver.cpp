/*
 * Takes a gallery action from the command to its end: preview, create, publish or folder upload.
 * CreateGallery builds the run from the preferences or the create dialog's answers, adds a
 * snapshot of the project and hands both run and services to GenerateGallery, whose result it
 * keeps. One cancel controller serves all runs, so its flags are cleared between them. The early
 * returns come before the tray is disabled and leave nothing to restore.
 */
#include "gallerydriver.h"

#include "builder/generator.h"
#include "builder/runsetup.h"
#include "platform/launcher.h"
#include "platform/messageservice.h"
#include "project/imagelist.h"
#include "project/preferences.h"

namespace {

// The error number shown with a browser that cannot be started: its file was not found.
constexpr int BrowserStartErrorNumber = 53;

} // namespace

// m_cancel takes the message service from m_services, since the parameter has been moved from by
// then; m_services must therefore be declared before m_cancel, and its messages must not be null.
GalleryDriver::GalleryDriver(GalleryProject& project, ProjectState& state, const ImageList& images,
                             Preferences& preferences, GalleryDriverServices services)
    : m_project(project), m_state(state), m_images(images), m_preferences(preferences),
      m_services(std::move(services)), m_cancel(*m_services.messages) {}

// Mode 1 previews and Mode 0 asks the create dialog; with another value only the preparation
// happens. BrowserIndex matters to a preview alone.
void GalleryDriver::CreateGallery(int Mode, int BrowserIndex) {
    PrepareGalleryAction(m_project, m_state, m_preferences);

    MessageService& messages = *m_services.messages;
    const auto refuseWithoutImages = [&](GalleryMode mode) {
        if (!m_images.isEmpty())
            return false;
        messages.show(NoImagesText(mode), "No Images", MessageIcon::Critical);
        return true;
    };
    GalleryRun run;
    if (Mode == 1) {
        if (refuseWithoutImages(GalleryMode::Preview))
            return;
        run = SetUpPreviewRun(m_preferences);
    } else if (Mode == 0) {
        const CreateDialogAnswers answers = m_services.createDialog->showCreateDialog();
        if (answers.Cancelled)
            return;
        if (answers.Mode == CreateGalleryOption::CreateGallery) {
            run = SetUpCreateRun(answers, m_preferences);
            // Stored ahead of the image check, so the chosen folder and file name are remembered
            // even when the run is refused.
            m_preferences.CreateFolder = run.TargetFolder;
            m_preferences.GalleryIndexFileName = run.IndexFileName;
            if (refuseWithoutImages(run.Mode))
                return;
        } else if (answers.Mode == CreateGalleryOption::UploadGallery) {
            run = SetUpPublishRun(answers, m_preferences);
            if (refuseWithoutImages(run.Mode))
                return;
        } else {
            // Sends a folder from disk, so an empty image list does not stop it.
            run = SetUpUploadFolderRun(answers);
            m_cancel.UploadCancelNoticeShown = false;
        }
    } else {
        return;
    }
    TakeProjectSnapshot(run, m_project, m_state, m_images);

    // Stays null for a preview or a local create, which need no connection.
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
    generator.now = m_services.now;
    generator.noiseSeed = m_services.noiseSeed;

    // Left true by an earlier cancelled run, it would keep CheckForCancel from asking in this one.
    m_cancel.CancelRequested = false;
    if (m_services.setTrayEnabled)
        m_services.setTrayEnabled(false);
    m_lastResult = GenerateGallery(run, generator);
    // The path is plain concatenation, so TargetFolder has to end with a separator.
    if (m_lastResult && run.Mode == GalleryMode::Preview)
        launchPreview(run.TargetFolder + run.IndexFileName, BrowserIndex);

    // Reached after success, failure and cancel alike.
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
    // Browsers are numbered from 1, and the number itself is the index into BrowserLocations; 0 or
    // a number above MaxBrowserCount opens the default browser.
    if (browserIndex >= 1 && browserIndex <= MaxBrowserCount)
        started =
            m_services.launcher->openInBrowser(m_preferences.BrowserLocations.at(browserIndex), page, &error);
    else
        started = m_services.launcher->openInDefaultBrowser(page, &error);
    if (!started)
        m_services.messages->show("Error: " + QString::number(BrowserStartErrorNumber) + "\r\r" + error,
                                  "Error", MessageIcon::Critical);
}
