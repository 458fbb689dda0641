#include "platform/foldertree.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/foldernames.h"

namespace {

// Deeper than any tree the program makes; each level holds one open handle while the
// levels below it are deleted, so the depth must stay far below the handle limit.
constexpr int MaxDepth = 256;

// The file system and the mount a folder lies on. A folder whose place differs from the
// top folder's is a mount point, also when a bind mount shows the same file system.
struct Place {
    dev_t device = 0;
    quint64 mount = 0; // 0 where the kernel does not tell
    bool operator==(const Place&) const = default;
};

std::optional<Place> placeOf(int fd) {
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_MNT_ID, &info) != 0)
        return std::nullopt;
    Place place;
    place.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    if (info.stx_mask & STATX_MNT_ID)
        place.mount = info.stx_mnt_id;
    return place;
}

void closeHandle(int fd) {
    if (fd >= 0)
        ::close(fd);
}

// A handle of the folder name inside parent, never through a link, with read, write
// and search rights for its owner so that it can be emptied. -1 with errno set when it
// is no folder (ELOOP for a link, ENOTDIR for anything else) or cannot be opened.
int openFolder(int parent, const QByteArray& name) {
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name.constData(), flags);
    if (fd < 0 && errno == EACCES) {
        // No read or search right: the rights are added through a handle that refers to
        // the folder itself, so a link put in its place meanwhile is never changed.
        const int path = ::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (path < 0)
            return -1;
        struct stat info {};
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(path);
        if (::fstat(path, &info) == 0 && ::chmod(self.constData(), info.st_mode | S_IRWXU) == 0)
            fd = ::openat(path, ".", flags);
        const int saved = errno;
        closeHandle(path);
        errno = saved;
        return fd;
    }
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(fd, info.st_mode | S_IRWXU);
    return fd;
}

class TreeDeletion {
public:
    TreeDeletion(const std::function<void()>& progress, Place top) : m_progress(progress), m_top(top) {}

    // Empties the open folder, which lies on the top folder's mount.
    bool empty(int folder, int depth) {
        if (depth > MaxDepth)
            return false;
        // Read whole before anything is deleted from the folder.
        const std::optional<QByteArrayList> names = NamesInFolder(folder);
        if (!names)
            return false;
        for (const QByteArray& name : *names) {
            struct stat info {};
            if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    continue;
                return false;
            }
            const bool removed =
                S_ISDIR(info.st_mode) ? removeFolder(folder, name, depth + 1) : removeFile(folder, name);
            if (!removed)
                return false;
        }
        return true;
    }

private:
    void report() const {
        if (m_progress)
            m_progress();
    }

    // Files and links alike: unlinking never touches a link's target.
    bool removeFile(int folder, const QByteArray& name) {
        if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT)
            return false;
        if (--m_filesUntilProgress < 0) {
            m_filesUntilProgress = 200;
            report();
        }
        return true;
    }

    bool removeFolder(int parent, const QByteArray& name, int depth) {
        report();
        const int folder = openFolder(parent, name);
        if (folder < 0) {
            // No folder any more: swapped for a link or a file since it was listed.
            if (errno == ELOOP || errno == ENOTDIR)
                return removeFile(parent, name);
            return errno == ENOENT;
        }
        const std::optional<Place> place = placeOf(folder);
        const bool emptied = place && *place == m_top && empty(folder, depth);
        closeHandle(folder);
        return emptied && (::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT);
    }

    const std::function<void()>& m_progress;
    const Place m_top;
    int m_filesUntilProgress = 200;
};

} // namespace

bool DeleteFolderTree(const QString& parent, const QString& name, const std::function<void()>& progress) {
    const QByteArray folderName = QFile::encodeName(name);
    if (folderName.isEmpty() || folderName.contains('/') || folderName == "." || folderName == "..")
        return false;
    // The parent is the location the user chose, links and all.
    const int parentFolder =
        ::open(QFile::encodeName(parent.isEmpty() ? QStringLiteral(".") : parent).constData(),
               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFolder < 0)
        return false;
    const int folder = openFolder(parentFolder, folderName);
    const std::optional<Place> top = folder >= 0 ? placeOf(folder) : std::nullopt;
    bool deleted = false;
    if (top) {
        TreeDeletion deletion(progress, *top);
        deleted = deletion.empty(folder, 0);
    }
    closeHandle(folder);
    deleted = deleted && ::unlinkat(parentFolder, folderName.constData(), AT_REMOVEDIR) == 0;
    closeHandle(parentFolder);
    return deleted;
}
