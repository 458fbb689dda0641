#pragma once

#include <QString>

#include <optional>

// Gives Dest the last-access and last-write times of Source (Linux keeps no settable
// creation time). False, and Dest unchanged, when either file cannot be opened.
bool CopyFileTime(const QString& Source, const QString& Dest);

// Which file a path names, through links: two paths name the same file (a link, a hard
// link, a path through "..") exactly when their identities are equal.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// Nothing when nothing exists at path.
std::optional<FileIdentity> GetFileIdentity(const QString& path);
