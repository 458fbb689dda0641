#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "builder/imageinfo.h"
#include "project/galleryproject.h"
#include "project/imageentry.h"

enum class GalleryMode { Create = 0, Preview = 1, Publish = 2, UploadFolder = 3 };

// Everything the stages of one run share: a snapshot of the project and the image
// rows taken when the run starts, the run's arguments, its folder texts and the
// values the image information pass computes. Page writers read only this.
struct GalleryRun {
    GalleryProject Project;
    QList<ImageEntry> Images; // gallery order; image index i (1-based) is Images[i - 1]
    QString ProjectFolder;    // CurrentProjectFolder, base of bare backdrop/graphic names

    // Arguments.
    QString TargetFolder; // ends with "/"
    QString IndexFileName;
    GalleryMode Mode = GalleryMode::Create;
    bool CreateImages = true;
    bool CreateThumbnails = true;
    bool CreateHTMLFiles = true;
    bool Overwrite = false;
    QString RemoteFolder; // "" or ends with "/"
    QString RemoteIndexFileName;
    QString ServerURL;
    QString UserName;
    QString Password; // never stored or logged
    QString JumpTo;

    // Folder texts.
    QString ImagesURLFolder;
    QString ThumbsURLFolder;
    QString ImagesFolderPath;
    QString ThumbsFolderPath;
    QString RemoteImagesFolder;
    QString RemoteThumbsFolder;

    // Run values.
    QDateTime CreationDate;      // local time
    QList<ImageInfo> ImageInfos; // 1-based in the tags: ImageInfos[i - 1]
    int ImageCount = 0;
    int ThumbPageCount = 0;
    int MaxImageWidth = 0;
    int MaxImageHeight = 0;
    int MaxThumbWidth = 0;
    int MaxThumbHeight = 0;
    QString DirectThumbPageLinks; // of the thumbnail page being written
};
