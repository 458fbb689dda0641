#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "galleryproject.h"
#include "imageentry.h"

// The project file as UTF-8 XML without a declaration: elements and attributes in
// the format's fixed order, no whitespace between tags, code and descriptions in
// CDATA sections. The same project gives the same bytes. Nothing when a value
// cannot be written: a direct-links limit that is no number while direct links are
// on, or a character that XML cannot hold. Then refusal, when given, names the value
// ("The gallery title holds a character that a project file cannot hold (U+0001).").
std::optional<QByteArray> ProjectFileBytes(const GalleryProject& project, const QList<ImageEntry>& rows,
                                           QString* refusal = nullptr);

// Writes ProjectFileBytes to fileName through a temporary file that replaces it
// only when complete, so a failed save leaves the old file as it was. Shows
// nothing; false on any failure, with refusal set as ProjectFileBytes sets it (and
// left alone when the file itself could not be written).
bool WriteProjectFile(const QString& fileName, const GalleryProject& project, const QList<ImageEntry>& rows,
                      QString* refusal = nullptr);
