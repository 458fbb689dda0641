#pragma once

#include <QString>

// What the create dialog chose: create locally, upload the gallery, or upload a folder.
enum class CreateGalleryOption { CreateGallery, UploadGallery, UploadFolder };

// The create dialog's answers as the gallery action driver reads them after the
// modal show. Read Cancelled first; nothing else counts when it is true.
struct CreateDialogAnswers {
    bool Cancelled = true;
    CreateGalleryOption Mode = CreateGalleryOption::CreateGallery; // the option applied last
    QString CreateFilePath;     // textCreateFilePath: full path of the local index file
    QString UploadSourceFolder; // textUploadSourceFolder: absolute, ends with "/" once applied
    QString IndexPath;          // remote folder of the index file; "gallery/" or "gallery" ("/" separators)
    QString IndexFile;          // index file name on the server
    QString ServerURL;
    QString UserName;
    QString JumpTo;
    QString Password; // typed for this run only; never stored
    bool CreateImages = true;
    bool CreateThumbnails = true;
    bool CreateHTMLFiles = true;
    bool Overwrite = true;
};
