/*
 * Walks folders for image files and keeps the tick marks that decide which folders to walk.
 * FolderCheckMarks turns its marks into roots() and excluded(), in the form the ImageFolderScan
 * constructor takes. The scan holds a stack of pending folders and reads one at a time: next()
 * hands out the current folder's files and calls enter() when they run out. One set of canonical
 * paths serves both to skip excluded folders and to enter no folder twice.
 */
#include "folderscan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "fileutils.h"
#include "imagelistops.h"

ImageFolderScan::ImageFolderScan(const QList<ImageFolderRoot>& roots, const QStringList& excluded) {
    // Excluded folders are put down as already visited, so enter() passes over them without
    // listing their sub folders. A path that does not exist has an empty canonical path and is
    // dropped.
    for (const QString& path : excluded) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            m_visited.insert(canonical);
    }
    // Pushed in reverse because takeLast() pops from the end, so the first root is walked first.
    for (auto it = roots.crbegin(); it != roots.crend(); ++it)
        m_folders.append({it->Path, it->Recursive});
}

std::optional<QString> ImageFolderScan::next() {
    // A loop rather than one test: a folder may hold no images or be refused by enter(), and the
    // walk must go on to the next.
    while (m_nextFile >= m_files.size()) {
        if (m_folders.isEmpty())
            return std::nullopt;
        enter(m_folders.takeLast());
    }
    return m_files.at(m_nextFile++);
}

void ImageFolderScan::enter(const PendingFolder& folder) {
    // Cleared before the tests below, so a refused folder leaves no old files for next() to give
    // again.
    m_files.clear();
    m_nextFile = 0;
    const QString canonical = QFileInfo(folder.Path).canonicalFilePath();
    if (canonical.isEmpty() || m_visited.contains(canonical) || !QFileInfo(canonical).isDir())
        return;
    m_visited.insert(canonical);
    m_currentFolder = folder.Path;

    const QDir dir(folder.Path);
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        if (IsSupportedImageExtension(GetFileExtension(file.fileName())))
            m_files.append(file.filePath());
    }
    if (!folder.Recursive)
        return;
    const QFileInfoList subFolders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Going on top of the stack in reverse, the sub folders are walked in name order and before
    // the remaining roots.
    for (auto it = subFolders.crbegin(); it != subFolders.crend(); ++it)
        m_folders.append({it->filePath(), true});
}

QStringList ImageFolderScan::allFiles(const QList<ImageFolderRoot>& roots, const QStringList& excluded) {
    ImageFolderScan scan(roots, excluded);
    QStringList files;
    while (const std::optional<QString> file = scan.next())
        files.append(*file);
    return files;
}

namespace {

QString cleanFolder(const QString& folder) {
    return QDir::cleanPath(folder);
}

QString parentFolder(const QString& folder) {
    if (folder == QLatin1String("/") || folder.isEmpty())
        return {};
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : folder.left(slash);
}

bool isInside(const QString& folder, const QString& ancestor) {
    // Adding "/" to the root would give "//", which no clean child path starts with, so the root
    // needs its own case.
    if (ancestor == QLatin1String("/"))
        return folder.startsWith(u'/') && folder != ancestor;
    // The added slash keeps "/photos2" from counting as inside "/photos".
    return folder.startsWith(ancestor + u'/');
}

} // namespace

void FolderCheckMarks::setChecked(const QString& folder, bool checked, bool recursive) {
    const QString path = cleanFolder(folder);
    if (recursive) {
        for (auto it = m_marks.begin(); it != m_marks.end();) {
            if (isInside(it.key(), path))
                it = m_marks.erase(it);
            else
                ++it;
        }
    }
    m_marks.insert(path, {checked, recursive});
}

// Climbs parent by parent past marks that are not recursive; the nearest recursive one wins, even
// a cleared one. The pointer leads into m_marks and holds only until the marks change.
const FolderCheckMarks::Mark* FolderCheckMarks::inheritedMark(const QString& folder) const {
    for (QString above = parentFolder(folder); !above.isEmpty(); above = parentFolder(above)) {
        const auto it = m_marks.constFind(above);
        if (it != m_marks.cend() && it->Recursive)
            return &*it;
    }
    return nullptr;
}

bool FolderCheckMarks::isChecked(const QString& folder) const {
    const QString path = cleanFolder(folder);
    const auto it = m_marks.constFind(path);
    if (it != m_marks.cend())
        return it->Checked;
    const Mark* inherited = inheritedMark(path);
    return inherited && inherited->Checked;
}

bool FolderCheckMarks::isEmpty() const {
    return std::none_of(m_marks.cbegin(), m_marks.cend(), [](const Mark& mark) { return mark.Checked; });
}

QList<ImageFolderRoot> FolderCheckMarks::roots() const {
    QStringList folders = m_marks.keys();
    folders.sort(Qt::CaseInsensitive);
    QList<ImageFolderRoot> result;
    for (const QString& folder : folders) {
        const Mark& mark = m_marks[folder];
        const Mark* inherited = inheritedMark(folder);
        // With /p ticked, /p/a cleared (both recursive) and /p/a/b ticked, b inherits from the
        // cleared /p/a and so becomes a root beside /p, while /p/a goes to excluded().
        if (mark.Checked && !(inherited && inherited->Checked))
            result.append({folder, mark.Recursive});
    }
    return result;
}

QStringList FolderCheckMarks::excluded() const {
    QStringList result;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) {
        const Mark* inherited = inheritedMark(it.key());
        if (!it->Checked && inherited && inherited->Checked)
            result.append(it.key());
    }
    result.sort();
    return result;
}
