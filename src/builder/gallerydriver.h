#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "builder/cancelcontroller.h"
#include "builder/clockandseed.h"
#include "builder/createanswers.h"
#include "builder/galleryrun.h"
#include "builder/mainwindowstate.h"
#include "builder/runprogress.h"

class BrowserLauncher;
class ImageList;
class MessageService;
class PublishSession;
struct Preferences;
struct ProjectState;

// The create dialog, shown modally; its answers are read after it closes.
class CreateDialogService {
public:
    virtual ~CreateDialogService() = default;
    virtual CreateDialogAnswers showCreateDialog() = 0;
};

struct GalleryDriverServices {
    MessageService* messages = nullptr;
    MainWindowState* mainWindow = nullptr;
    CreateDialogService* createDialog = nullptr;
    BrowserLauncher* launcher = nullptr;
    // The tray icon's gate: closed while a run is active.
    std::function<void(bool enabled)> setTrayEnabled;
    // A new progress window for each run.
    std::function<std::unique_ptr<RunProgressWindow>()> createProgress;
    // The FTP connection of a Publish or UploadFolder run (empty: none can be made).
    std::function<PublishSession*()> publishSession;
    // Worker threads of a run: 0 one per core, 1 serial.
    int jobs = 0;
    // Each run's clock and noise seed.
    RunClock now = SystemClock;
    NoiseSeedSource noiseSeed = SystemNoiseSeed;
};

// The entry point of every gallery action. The window keeps one and calls
// CreateGallery from its commands (mode 0 create dialog, 1 preview in a browser).
class GalleryDriver {
public:
    GalleryDriver(GalleryProject& project, ProjectState& state, const ImageList& images,
                  Preferences& preferences, GalleryDriverServices services);

    // Runs one whole action and returns when it has ended.
    void CreateGallery(int Mode, int BrowserIndex);

    // CheckForCancel and the run's cancel flags (the folder upload reads them too).
    CancelController& cancel() { return m_cancel; }
    // The result of the last GenerateGallery; false when no run started.
    bool lastRunSucceeded() const { return m_lastResult; }

private:
    void launchPreview(const QString& page, int browserIndex);

    GalleryProject& m_project;
    ProjectState& m_state;
    const ImageList& m_images;
    Preferences& m_preferences;
    GalleryDriverServices m_services;
    CancelController m_cancel;
    bool m_lastResult = false;
};
