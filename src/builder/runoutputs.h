#pragma once

#include <QList>
#include <QString>

#include "builder/galleryrun.h"

// One file (or folder) a run will write, worked out before it writes anything, so the
// whole set can be checked at once: against each other, against the files the run
// reads, and for paths that leave the gallery.
struct RunOutput {
    QString label;     // for messages: "the gallery image of "a"", "thumbnail page 2"
    QString name;      // the file name the run gives it ("" for a folder)
    QString local;     // where it is written on this machine; "" when nowhere
    QString remote;    // where Publish stores it on the server; "" in the other modes
    QString published; // its place in the gallery, relative to the gallery folder
    int row = -1;      // the image row it belongs to (0-based), -1 for none
    bool folder = false;
};

// Everything the run writes in its mode and with its switches, folders first (each
// level of the images and thumbnails folders), then the gallery images, the thumbnails,
// the copied graphics and the pages in the order the stages write them. Needs the
// folder texts. tempGalleryFolder: where Publish keeps re-encoded gallery images.
QList<RunOutput> RunOutputs(const GalleryRun& run, const QString& tempGalleryFolder);

// The form in which two places of the gallery are the same: "\" as "/", "." levels and
// leading separators dropped, letter case folded (servers may fold it).
QString PublishedKey(const QString& published);
