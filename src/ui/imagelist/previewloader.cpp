/*
 * Numbers each preview request and passes a decoded picture on only if its number is still the
 * current one when the decode finishes.
 */
#include "previewloader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

PreviewLoader::PreviewLoader(QObject* parent) : QObject(parent) {
    // Two decodes at most: a quick run through large pictures must not fill the memory.
    m_pool.setMaxThreadCount(2);
}

void PreviewLoader::discardPending() {
    ++m_generation;
}

void PreviewLoader::load(const QString& key, const QString& path, QSize paneSize) {
    const quint64 generation = ++m_generation;
    auto* watcher = new QFutureWatcher<PreviewPicture>(this);
    connect(watcher, &QFutureWatcher<PreviewPicture>::finished, this, [this, watcher, generation, key, path] {
        watcher->deleteLater();
        if (generation == m_generation)
            emit loaded(key, path, watcher->result());
    });
    // Set after the connect, so a decode that finishes at once is still reported.
    watcher->setFuture(QtConcurrent::run(&m_pool, LoadPreviewPicture, path, paneSize));
}
