#pragma once

#include <QString>

#include <optional>

#include "builder/galleryrun.h"

// A name that becomes one file name: not empty, not "." or "..", no "/", "\", NUL or
// line break ("\" is a separator on the server).
bool IsSafeFileName(const QString& name);
// A part of a file name (prefix, extension): no "/", "\", NUL or line break.
bool IsSafeNamePart(const QString& part);
// A relative folder below the gallery ("Photos/Big", "Photos\Big"): no leading "/", no
// ".." level, no NUL or line break.
bool IsSafeSubFolder(const QString& folder);

// The message for a remote path that would leave the remote folder; nothing for one
// that stays inside it.
std::optional<QString> RemotePathProblem(const QString& path);

// What would make the run write outside its target or its remote folder, write two of
// its files to one place, write into a linked folder or over a file it reads (a source,
// a backdrop, a link graphic: compared by file identity), as the message to show;
// nothing when the run may go on. Needs the folder texts; tempGalleryFolder is where
// Publish keeps re-encoded images.
std::optional<QString> RunPathProblem(const GalleryRun& run, const QString& tempGalleryFolder);
