/*
 * Runs one gallery action from the opening of the progress window to its ending. GenerateGallery
 * builds a GalleryGenerator, whose run() calls setUp, then stages, then the ending that fits the
 * StageOutcome. The generator is itself the RunContext given to the stages, so their progress,
 * messages, cancel checks and uploads come back through it. The stages share the GalleryRun and
 * fill it step by step, which makes their order binding. The endings undo what setUp did to the
 * main window and the cancel controller.
 */
#include "generator.h"

#include <QThread>

#include <new>

#include "builder/cancelcontroller.h"
#include "builder/galleryimages.h"
#include "builder/graphics.h"
#include "builder/imageinformation.h"
#include "builder/pagestages.h"
#include "builder/pathsafety.h"
#include "builder/publishsession.h"
#include "builder/runsteps.h"
#include "platform/messageservice.h"
#include "project/tempfolder.h"

namespace {

// Turns a subfolder setting into a URL part with forward slashes and a closing slash: "img\big"
// becomes "img/big/", and "img/" stays as it is.
QString urlFolder(const QString& subFolder) {
    QString folder = QString(subFolder).replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The run frame: set-up, stage order, cancel protocol and the three endings.
class GalleryGenerator final : public RunContext {
public:
    // Both arguments are kept by reference and must outlive the generator.
    GalleryGenerator(GalleryRun& run, const GeneratorServices& services) : m_run(run), m_services(services) {}

    bool run();

    ProgressSink& progress() override { return *m_progress; }
    // Waiting window events are handled first, so that a click on Cancel can arrive before the
    // controller is asked.
    bool checkForCancel() override {
        PumpEvents();
        return m_services.cancel->CheckForCancel(*m_progress);
    }
    // Reads the flag without handling events or asking the user, which suits code that only wants
    // to know whether a failure came from a cancel.
    bool cancelRequested() const override { return m_services.cancel->CancelRequested; }
    void setStatusText(const QString& text) override { m_services.mainWindow->setStatusText(text); }
    MessageService& messages() override { return *m_services.messages; }
    // Without a session the result is false, which callers treat like a failed upload.
    bool uploadFile(const QString& localFile, const QString& remoteFile, bool overwrite) override {
        return m_services.publish && m_services.publish->CopyFile(localFile, remoteFile, overwrite);
    }

private:
    void setUp();
    StageOutcome stages();
    void makeFolderTexts();
    bool successEnding();
    bool failureEnding();
    bool cancelEnding();
    void closeConnection();

    GalleryRun& m_run;
    const GeneratorServices& m_services;
    // Null until setUp has run; progress() dereferences it unchecked.
    std::unique_ptr<RunProgressWindow> m_progress;
};

void GalleryGenerator::setUp() {
    // GalleryRun holds the project by value, so the reset lasts for this run and does not reach
    // the user's project.
    m_run.Project.ImageModify.Resize.SizesInPercent = 0;
    m_services.mainWindow->setBusyCursor(true);
    // Keeps the user from starting another action or editing while events are pumped during the
    // run. Every ending has to enable the window again.
    m_services.mainWindow->setWindowEnabled(false);

    m_progress = m_services.createProgress();
    const GalleryMode mode = m_run.Mode;
    m_progress->SetLogToFile(mode == GalleryMode::Publish || mode == GalleryMode::UploadFolder);
    m_progress->SetCancelCheck(m_services.cancel);
    m_progress->SetLogClock(m_services.now);

    const bool wrapperPages = m_run.Project.ImagePage.Use == 1;
    int stepsPerImage = 0;
    if (mode == GalleryMode::Preview) {
        stepsPerImage = 2 + (wrapperPages ? 1 : 0);
    } else {
        stepsPerImage = int(m_run.CreateImages) + int(m_run.CreateThumbnails) + int(m_run.CreateHTMLFiles) +
                        (wrapperPages && m_run.CreateHTMLFiles ? 1 : 0);
    }
    // One more step per image is added in all modes. A Create run with images, thumbnails, HTML
    // and wrapper pages has 4 + 1 = 5 steps, so 20 images give a maximum of 100; Preview with
    // wrapper pages has 3 + 1 = 4.
    stepsPerImage += 1;
    // A folder upload does not go by gallery images, so it gets a fixed scale of 100. The other
    // product is formed in 64 bits and capped at INT_MAX, as a plain int could overflow.
    if (mode == GalleryMode::UploadFolder)
        m_progress->SetMax(100);
    else
        m_progress->SetMax(int(std::min<qint64>(qint64(m_run.Images.size()) * stepsPerImage, INT_MAX)));
    m_progress->SetProgress(0);
    m_progress->ShowWindow();

    QString text1, caption;
    switch (mode) {
    case GalleryMode::Create:
        text1 = "Please wait while the Gallery is being created...";
        caption = "Creating Gallery";
        break;
    case GalleryMode::Preview:
        text1 = "Please wait while the Gallery is prepared for Preview...";
        caption = "Preparing Gallery for Preview";
        break;
    case GalleryMode::Publish:
        text1 = "Please wait while the Gallery is being published...";
        caption = "Publishing Gallery";
        break;
    case GalleryMode::UploadFolder:
        text1 = "Please wait while the Folder is being uploaded...";
        caption = "Uploading Folder";
        break;
    }
    m_progress->SetText1(text1);
    m_progress->SetText2("");
    m_progress->SetText3("", false);
    m_progress->SetCaption(caption);
    PumpEvents();
    // Lets the cancel controller reach the connection while the run lasts; closeConnection takes
    // it back.
    m_services.cancel->setPublishSession(m_services.publish);
}

// Derives all folder texts from TargetFolder, which ends with a slash: "/out/" and the subfolder
// "pics" give "pics/" for links and "/out/pics/" for files. Preview ignores the project's
// subfolders and uses fixed ones.
void GalleryGenerator::makeFolderTexts() {
    const bool preview = m_run.Mode == GalleryMode::Preview;
    m_run.ImagesURLFolder = preview ? "images/" : urlFolder(m_run.Project.ImageSubFolder);
    m_run.ThumbsURLFolder = preview ? "thumbs/" : urlFolder(m_run.Project.ThumbImageSubFolder);
    m_run.ImagesFolderPath = m_run.TargetFolder + m_run.ImagesURLFolder;
    m_run.ThumbsFolderPath = m_run.TargetFolder + m_run.ThumbsURLFolder;
    if (m_run.Mode == GalleryMode::Publish) {
        // The replacement covers the joined text because RemoteFolder may contain backslashes of
        // its own.
        m_run.RemoteImagesFolder = QString(m_run.RemoteFolder + m_run.ImagesURLFolder).replace(u'\\', u'/');
        m_run.RemoteThumbsFolder = QString(m_run.RemoteFolder + m_run.ThumbsURLFolder).replace(u'\\', u'/');
    } else {
        m_run.RemoteImagesFolder.clear();
        m_run.RemoteThumbsFolder.clear();
    }
}

// Connects first where a server is needed, then runs the steps in order until one returns
// something other than Continue. UploadFolder leaves early, as it sends an existing folder and
// builds nothing.
StageOutcome GalleryGenerator::stages() {
    const GalleryMode mode = m_run.Mode;
    if (mode == GalleryMode::Publish || mode == GalleryMode::UploadFolder) {
        if (!m_services.publish) {
            // A missing session can be the result of a cancel, which must not be shown as a
            // connection error.
            if (cancelRequested())
                return StageOutcome::Cancel;
            return FailWithMessage(
                *this, "Cannot connect to Server.  Please check your Internet Connection and Server URL.",
                "FTP Error");
        }
        if (const StageOutcome outcome = m_services.publish->Connect(m_run, *this);
            outcome != StageOutcome::Continue)
            return outcome;
        if (mode == GalleryMode::UploadFolder) {
            if (const auto problem = RemotePathProblem(m_run.RemoteFolder))
                return FailWithMessage(*this, *problem, "File Error");
            return m_services.publish->RunFolderUpload(m_run, *this);
        }
    }

    // Read once, so that all pages of the run carry the same date.
    m_run.CreationDate = m_services.now();
    makeFolderTexts();
    const QString tempGalleryFolder = TempGalleryFolder(m_services.tempFolderLocation);
    // Checks the paths after makeFolderTexts has filled them and before any step creates or
    // removes a file.
    if (const auto problem = RunPathProblem(m_run, tempGalleryFolder))
        return FailWithMessage(*this, *problem, "File Error");

    const bool preview = mode == GalleryMode::Preview;
    // Lives in this function's scope, so its workers end when stages returns or throws. The noise
    // seed is drawn once here for the whole run.
    GalleryMediaStage media(m_run, *this, m_services.publish, tempGalleryFolder,
                            GeneratorJobCount(m_services.jobs), m_services.noiseSeed());
    // Image information comes first because later steps use its values. Outside Preview, one of
    // the next two image steps does the work: sizes are read when images are not created,
    // otherwise the images are written.
    const auto steps = {
        std::function<StageOutcome()>([&] { return CollectImageInformation(m_run, *this); }),
        std::function<StageOutcome()>([&] { return media.CreateFolders(); }),
        std::function<StageOutcome()>([&] {
            return !preview && !m_run.CreateImages ? ReadImageSizeTexts(m_run, *this, m_services.publish)
                                                   : StageOutcome::Continue;
        }),
        std::function<StageOutcome()>([&] {
            return !preview && m_run.CreateImages ? media.WriteGalleryImages() : StageOutcome::Continue;
        }),
        std::function<StageOutcome()>([&] {
            return !preview && m_run.CreateThumbnails ? media.WriteThumbnails() : StageOutcome::Continue;
        }),
        std::function<StageOutcome()>([&] { return CopyBackdrops(m_run, *this); }),
        std::function<StageOutcome()>([&] { return CopyPageLinkGraphics(m_run, *this); }),
        std::function<StageOutcome()>([&] {
            // Success, unlike Continue, ends the loop at once: without HTML files the thumbnail
            // and wrapper page steps are not reached.
            return m_run.CreateHTMLFiles ? WriteIndexPageStage(m_run, *this) : StageOutcome::Success;
        }),
        std::function<StageOutcome()>([&] { return WriteThumbnailPagesStage(m_run, *this); }),
        std::function<StageOutcome()>([&] {
            return m_run.Project.ImagePage.Use == 1 ? WriteImageWrapperPagesStage(m_run, *this)
                                                    : StageOutcome::Success;
        }),
    };
    for (const auto& step : steps) {
        const StageOutcome outcome = step();
        if (outcome != StageOutcome::Continue)
            return outcome;
    }
    return StageOutcome::Success;
}

// Closes before detaching, so the controller is not left holding a session after the run. Works
// without a session too.
void GalleryGenerator::closeConnection() {
    if (m_services.publish && m_services.publish->IsConnected())
        m_services.publish->Close();
    m_services.cancel->setPublishSession(nullptr);
}

// Fills the bar to its maximum, since steps may have advanced it by less, and enables the main
// window before the progress window goes.
bool GalleryGenerator::successEnding() {
    m_progress->SetProgress(m_progress->GetMax());
    m_services.mainWindow->setWindowEnabled(true);
    m_services.mainWindow->setBusyCursor(false);
    m_progress->SetBusyCursor(false);
    m_progress->CloseForGood();
    closeConnection();
    m_run.ImageInfos.clear();
    return true;
}

// Leaves the progress window open with its log until the user closes it. The main window stays
// disabled through that wait, so no new run can start on top of this one.
bool GalleryGenerator::failureEnding() {
    m_progress->SetCloseCaption();
    m_services.mainWindow->setStatusText("");
    m_progress->WriteLog(m_progress->LogText());
    m_progress->SetText3("", false);
    m_progress->ShowLogButton();
    m_progress->SetBusyCursor(false);
    m_services.mainWindow->setBusyCursor(false);
    m_services.mainWindow->beep(BeepSound::Exclamation);
    m_progress->WaitForCloseRequest();
    m_services.mainWindow->setWindowEnabled(true);
    m_progress->CloseForGood();
    closeConnection();
    m_run.ImageInfos.clear();
    return false;
}

// The message is shown while the main window is still disabled; only after it is the window
// released and the connection closed.
bool GalleryGenerator::cancelEnding() {
    m_services.messages->show("The User has cancelled Creation of the Gallery", "Creation cancelled",
                              MessageIcon::Exclamation);
    m_services.mainWindow->setStatusText("");
    m_services.mainWindow->setBusyCursor(false);
    m_services.mainWindow->setWindowEnabled(true);
    m_progress->CloseForGood();
    closeConnection();
    m_run.ImageInfos.clear();
    return false;
}

bool GalleryGenerator::run() {
    setUp();
    // The media stage (and with it every worker) is gone before an ending runs.
    StageOutcome outcome = StageOutcome::Failure;
    // Catching here, after stages has unwound, lets the normal failure ending run with its log and
    // progress window.
    try {
        outcome = stages();
    } catch (const std::bad_alloc&) {
        // Memory that no budget foresaw; what held it is released by now.
        outcome = FailRun(*this, "Out of memory.", OutOfMemoryErrorNumber);
    }
    switch (outcome) {
    case StageOutcome::Continue:
    case StageOutcome::Success:
        return successEnding();
    case StageOutcome::Failure:
        return failureEnding();
    case StageOutcome::Cancel:
        return cancelEnding();
    }
    // Satisfies the return type for a value outside the enumerators.
    return failureEnding();
}

} // namespace

// A positive setting is taken as it is, so 3 gives 3; zero or a negative value gives the core
// count, with at least one worker.
int GeneratorJobCount(int jobs) {
    return jobs > 0 ? jobs : std::max(1, QThread::idealThreadCount());
}

bool GenerateGallery(GalleryRun& run, const GeneratorServices& services) {
    try {
        // The generator is a temporary, so on an exception its progress window is destroyed before
        // the handler below shows the message.
        return GalleryGenerator(run, services).run();
    } catch (const std::bad_alloc&) {
        // Out of memory before the stages, or in an ending: the caller still gets its window back.
        services.messages->show(RunFailureText("Out of memory.", OutOfMemoryErrorNumber), "Failure",
                                MessageIcon::Critical);
        services.mainWindow->setBusyCursor(false);
        services.mainWindow->setWindowEnabled(true);
        return false;
    }
}
