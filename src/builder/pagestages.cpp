#include "pagestages.h"

// Placeholder until the page writers land: the stages write nothing yet.
StageOutcome WriteIndexPageStage(GalleryRun&, RunContext&) { return StageOutcome::Continue; }
StageOutcome WriteThumbnailPagesStage(GalleryRun&, RunContext&) { return StageOutcome::Continue; }
StageOutcome WriteImageWrapperPagesStage(GalleryRun&, RunContext&) { return StageOutcome::Continue; }
