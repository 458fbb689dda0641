#pragma once

#include <QString>

#include <optional>

#include "builder/galleryrun.h"

// A name that becomes one file name: not empty, not "." or "..", no "/", NUL or line break.
bool IsSafeFileName(const QString& name);
// A part of a file name (prefix, extension): no "/", NUL or line break.
bool IsSafeNamePart(const QString& part);
// A relative folder below the gallery ("Photos/Big"): no leading "/", no ".." level,
// no NUL or line break.
bool IsSafeSubFolder(const QString& folder);

// What would make the run write outside its target or over a source, as the message
// to show; nothing when the run may go on. Needs the folder texts.
std::optional<QString> RunPathProblem(const GalleryRun& run);
