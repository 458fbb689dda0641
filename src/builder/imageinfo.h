#pragma once

#include <QDateTime>
#include <QString>

// The generator's record of one gallery image during a run.
struct ImageInfo {
    QString SourcePath;
    QString FileName;   // row Name + source extension
    QDateTime FileTime; // last-write time of the source (UTC)
    int DisplayWidth = 0;
    int DisplayHeight = 0;
    int ThumbWidth = 0;
    int ThumbHeight = 0;
    QString FileSizeText;
    bool operator==(const ImageInfo&) const = default;
};
