#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The picture of the preview pane: the JPEG decoded and stretched to the pane's size.
// Takes values and gives a value back, so it runs on a worker thread.
struct PreviewPicture {
    bool Decoded = false; // false: the file is no readable JPEG
    QImage Image;         // the stretched picture; null when the pane size is empty
};
PreviewPicture LoadPreviewPicture(const QString& path, QSize paneSize);
