/*
 * Lists folders and examines entries through direct POSIX calls on raw byte paths, reporting a
 * listing that breaks off as a failure and not as a shorter list.
 */
#include "platform/foldernames.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the listing to its end and closes it.
std::optional<QByteArrayList> namesOf(DIR* dir) {
    QByteArrayList names;
    // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    // Taken before closedir, which may change errno.
    const bool complete = errno == 0;
    ::closedir(dir);
    if (!complete)
        return std::nullopt;
    return names;
}

} // namespace

std::optional<QByteArrayList> NamesInFolder(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return std::nullopt;
    return namesOf(dir);
}

std::optional<QByteArrayList> NamesInFolder(int folder) {
    // The listing gets a handle of its own: closing it must leave the caller's open.
    const int listing = ::dup(folder);
    if (listing < 0)
        return std::nullopt;
    // On success the stream owns the duplicate and closedir closes it; on failure it must be
    // closed here.
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return std::nullopt;
    }
    return namesOf(dir);
}

NativeEntryKind EntryKindOf(const QByteArray& path) {
    NativeEntryKind kind;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        // These two codes mean there is no such entry; any other leaves its state unknown.
        kind.Unreachable = errno != ENOENT && errno != ENOTDIR;
        return kind;
    }
    kind.IsLink = S_ISLNK(info.st_mode);
    // stat replaces info with the target's data. If that fails, only IsLink stays set.
    if (kind.IsLink && ::stat(path.constData(), &info) != 0)
        return kind;
    kind.IsFolder = S_ISDIR(info.st_mode);
    kind.IsFile = S_ISREG(info.st_mode);
    return kind;
}

QByteArray CanonicalPathOf(const QByteArray& path) {
    // Given a null buffer, realpath allocates the result with malloc, hence the free below.
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    const QByteArray canonical(resolved);
    std::free(resolved);
    return canonical;
}
