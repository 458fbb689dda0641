#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "builder/clockandseed.h"
#include "builder/galleryrun.h"
#include "builder/mainwindowstate.h"
#include "builder/runprogress.h"

class CancelController;
class MessageService;
class PublishSession;

// What a gallery run needs besides its GalleryRun (snapshot + the thirteen arguments).
struct GeneratorServices {
    // A new progress window for each run.
    std::function<std::unique_ptr<RunProgressWindow>()> createProgress;
    MessageService* messages = nullptr;
    MainWindowState* mainWindow = nullptr;
    CancelController* cancel = nullptr;
    // The run's FTP connection in Publish and UploadFolder; may be null otherwise.
    PublishSession* publish = nullptr;
    // Holds QUILLOMAR_TEMP (Publish stages re-encoded images there).
    QString tempFolderLocation;
    // Worker threads for decoding and encoding: 0 one per core. The calling thread only waits.
    int jobs = 0;
    // The creation date of the pages and the times in the upload log.
    RunClock now = SystemClock;
    // The noise filter's first seed; each image derives its own from it.
    NoiseSeedSource noiseSeed = SystemNoiseSeed;
};

// Produces, previews, publishes or uploads one gallery; true only after the success
// ending. run.Project and run.Images are the snapshot taken when the action started;
// the arguments are run.TargetFolder ... run.JumpTo. Every message, the progress
// window and the three endings are handled inside; the caller only beeps afterwards.
bool GenerateGallery(GalleryRun& run, const GeneratorServices& services);

// The worker count a jobs setting stands for (0: the cores).
int GeneratorJobCount(int jobs);
