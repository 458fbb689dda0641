#pragma once

#include <QString>

#include <functional>

// The temporary folder "QUILLOMAR_TEMP" below the TempFolderLocation preference: the
// preview gallery, images re-encoded for upload and the dialogs' preview pictures.
// It is the only folder tree the program ever deletes.

inline const QString TempFolderName = QStringLiteral("QUILLOMAR_TEMP");

// TempFolderLocation + "/QUILLOMAR_TEMP/" (a "/" is not doubled); "" for an empty
// location.
QString TempGalleryFolder(const QString& tempFolderLocation);

// Makes the folder TempGalleryFolder(tempFolderLocation), and only that level: a
// location that does not exist is not made. True when the folder exists afterwards.
bool CreateTempFolder(const QString& tempFolderLocation);

// Called while a deletion runs (per folder and once every 201 files) so the caller can
// keep its windows painted.
using TempTreeProgress = std::function<void()>;

// Deletes the folder path with everything in it. Refuses (false, nothing touched)
// unless the last component of path is "QUILLOMAR_TEMP" (exact case) and that folder
// is no symbolic link. Links inside are removed as links: their targets are never
// entered or changed, also when a folder is swapped for a link during the deletion.
// Nothing on another file system or mount is entered (false then). Read-only files and
// folders inside are removed too. True when the folder itself is gone at the end.
bool DeleteTempTree(const QString& path, const TempTreeProgress& progress = {});

// Deletes TempGalleryFolder(tempFolderLocation) and creates it again, empty
// (CreateTempFolder). False for an empty location (nothing done); otherwise the result
// of the deletion.
bool ResetTempFolder(const QString& tempFolderLocation, const TempTreeProgress& progress = {});
