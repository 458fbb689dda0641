#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// One folder chosen for Add Folder; Recursive takes its sub folders too.
struct ImageFolderRoot {
    QString Path;
    bool Recursive = false;
    bool operator==(const ImageFolderRoot&) const = default;
};

// Walks the chosen folders one image file at a time, so the caller can show progress
// and stop between files. Order: the roots in the order given; in each folder its own
// image files by name (letter case ignored), then each sub folder in the same way.
// Every folder is entered once, by its canonical path, so symbolic links that loop
// (or lead to a folder already walked) cannot make the walk endless or repeat files.
class ImageFolderScan {
public:
    // excluded: folders (any spelling of their path) whose files and sub folders are skipped.
    explicit ImageFolderScan(const QList<ImageFolderRoot>& roots, const QStringList& excluded = {});

    // The next image file (its path as found under its root), or nothing at the end.
    std::optional<QString> next();
    // The folder whose files next() gives at present; "" before the first.
    QString currentFolder() const { return m_currentFolder; }

    // Every file of a walk, for callers that need no progress.
    static QStringList allFiles(const QList<ImageFolderRoot>& roots, const QStringList& excluded = {});

private:
    struct PendingFolder {
        QString Path;
        bool Recursive;
    };
    void enter(const PendingFolder& folder);

    QList<PendingFolder> m_folders; // a stack: the next folder is last
    QStringList m_files;            // files of the current folder still to give
    qsizetype m_nextFile = 0;
    QSet<QString> m_visited; // canonical paths
    QString m_currentFolder;
};
