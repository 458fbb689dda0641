#pragma once

#include "builder/galleryrun.h"
#include "builder/runcontext.h"

// The three HTML stages of a run, in stage order. Each writes its pages into the
// target folder (uploading them in Publish) and reports progress through the context.
StageOutcome WriteIndexPageStage(GalleryRun& run, RunContext& context);
StageOutcome WriteThumbnailPagesStage(GalleryRun& run, RunContext& context);
StageOutcome WriteImageWrapperPagesStage(GalleryRun& run, RunContext& context);
