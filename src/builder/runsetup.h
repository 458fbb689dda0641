#pragma once

#include <QString>

#include "builder/createanswers.h"
#include "builder/galleryrun.h"

class ImageList;
struct Preferences;
struct ProjectState;

// How one gallery action is set up, mode by mode. The window's driver and qmtool
// both go through these, so a project gives the same gallery from either.

// The first step of every action: empty settings get their defaults and an unset
// temporary folder location becomes the application folder. True when a setting
// was filled, so the window can show it.
bool PrepareGalleryAction(GalleryProject& project, ProjectState& state, Preferences& preferences);

// The arguments of each kind of run; the folders the run needs at once are made.
// Preview: a gallery in the temporary folder, every part written.
GalleryRun SetUpPreviewRun(const Preferences& preferences);
// Create: the folder and index file of answers.CreateFilePath, with the answers' four options.
GalleryRun SetUpCreateRun(const CreateDialogAnswers& answers, const Preferences& preferences);
// Publish: the remote folder and index file of IndexPath and IndexFile, the server
// of the answers, staged in the temporary folder.
GalleryRun SetUpPublishRun(const CreateDialogAnswers& answers, const Preferences& preferences);
// Upload folder: the local folder of answers.UploadSourceFolder to the remote folder IndexPath.
GalleryRun SetUpUploadFolderRun(const CreateDialogAnswers& answers);

// The "No Images" box text of a mode that cannot run without images ("" for a
// folder upload, which needs none).
QString NoImagesText(GalleryMode mode);

// The snapshot of the open project a run takes as it starts: sizes in pixels (the
// percent box switched off marks the project modified, as its rule does), the rows
// in gallery order, and the project's folder as the base of bare backdrop and
// link-graphic names.
void TakeProjectSnapshot(GalleryRun& run, GalleryProject& project, ProjectState& state,
                         const ImageList& images);

// The create dialog's IndexPath with a closing "/" when it has none.
QString NormalisedIndexPath(const QString& indexPath);
