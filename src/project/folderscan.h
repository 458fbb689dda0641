#pragma once

#include <QHash>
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

// The check marks of the image-folder picker. A mark set while the recursive option
// is on reaches every sub folder (marks set below it before are dropped); without it,
// the mark is the folder's own.
class FolderCheckMarks {
public:
    void setChecked(const QString& folder, bool checked, bool recursive);
    bool isChecked(const QString& folder) const;
    bool isEmpty() const;
    void clear() { m_marks.clear(); }

    // The folders to walk: each ticked folder not already reached through a ticked
    // recursive folder above it.
    QList<ImageFolderRoot> roots() const;
    // Cleared folders inside a ticked recursive folder: the walk skips them.
    QStringList excluded() const;

private:
    struct Mark {
        bool Checked;
        bool Recursive;
    };
    // The nearest mark above folder that reaches it (a recursive one), or nothing.
    const Mark* inheritedMark(const QString& folder) const;

    QHash<QString, Mark> m_marks; // by clean absolute path
};
