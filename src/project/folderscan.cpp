#include "folderscan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "fileutils.h"
#include "imagelistops.h"

ImageFolderScan::ImageFolderScan(const QList<ImageFolderRoot>& roots, const QStringList& excluded) {
    for (const QString& path : excluded) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            m_visited.insert(canonical);
    }
    for (auto it = roots.crbegin(); it != roots.crend(); ++it)
        m_folders.append({it->Path, it->Recursive});
}

std::optional<QString> ImageFolderScan::next() {
    while (m_nextFile >= m_files.size()) {
        if (m_folders.isEmpty())
            return std::nullopt;
        enter(m_folders.takeLast());
    }
    return m_files.at(m_nextFile++);
}

void ImageFolderScan::enter(const PendingFolder& folder) {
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
    const QFileInfoList subFolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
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
