#pragma once

#include <QString>

// One gallery image: one row of the image list, in gallery order.
struct ImageEntry {
    QString Name;
    QString Key; // "key_" + Name
    QString SourcePath;
    QString SizeKey;
    QString DateKey;
    QString Description;
    QString ThumbDescription;
    bool operator==(const ImageEntry&) const = default;
};
