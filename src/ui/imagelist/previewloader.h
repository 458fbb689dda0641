#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include "ui/imagelist/previewpicture.h"

// Decodes the preview pane's picture on worker threads. Only the latest request counts:
// a newer load, or a discard, makes any picture still being decoded stale, and a stale
// picture is dropped when it is ready instead of reaching the pane.
class PreviewLoader : public QObject {
    Q_OBJECT
public:
    explicit PreviewLoader(QObject* parent = nullptr);

    // Starts decoding the image file at path for a pane of paneSize; key names the image
    // the picture is for, and comes back with it.
    void load(const QString& key, const QString& path, QSize paneSize);
    // Makes any picture still being decoded stale.
    void discardPending();

signals:
    // The picture of the latest load, on the window thread.
    void loaded(const QString& key, const QString& path, const PreviewPicture& picture);

private:
    quint64 m_generation = 0;
    // Its destruction waits for the decodes still running; their watchers then go
    // with this object, so nothing is reported to a window that is closing.
    QThreadPool m_pool;
};
