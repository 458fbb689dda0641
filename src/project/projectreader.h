#pragma once

#include <QByteArray>
#include <QString>

#include "imagelist.h"

struct GalleryProject;
struct ProjectState;

struct ReadProjectResult {
    bool Ok = false;
    // When !Ok: the invalid-file box, the bad-value box (no icon, the application's
    // title) or the "File Error" box of an image whose file cannot be read.
    ProjectMessage Message;
};

// Reads a project file into the open project: every setting to its default first
// (SetProjectDefaults), the image list emptied, then what the file holds, with the
// window's value rules run as the controls would run them. On failure the settings
// and rows read so far stay; the caller decides what becomes of the project.
// A file that is missing, larger than MaxProjectFileSize, not well-formed, nested
// deeper than the format ever goes or carrying a document type (and with it any
// entity) is refused as holding no project.
ReadProjectResult ReadProjectFile(const QString& fileName, GalleryProject& project, ProjectState& state,
                                  ImageList& images);

// The same for a document already in memory; fileName only names it in messages.
ReadProjectResult ReadProjectBytes(const QByteArray& bytes, const QString& fileName, GalleryProject& project,
                                   ProjectState& state, ImageList& images);

inline constexpr qint64 MaxProjectFileSize = 64 * 1024 * 1024;

// The invalid-file box: the path in quotes, the sentence, two single CRs, the reason.
ProjectMessage InvalidProjectFileMessage(const QString& path, const QString& reason);
