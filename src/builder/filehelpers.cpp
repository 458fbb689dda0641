#include "filehelpers.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CopyFileTime(const QString& Source, const QString& Dest) {
    // Only the source's times are read: a FIFO put in its place must not hold the open.
    const int source = ::open(QFile::encodeName(Source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The run sets times only on files it has just written; a link there is not its own.
    const int dest = ::open(QFile::encodeName(Dest).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    bool copied = false;
    if (source >= 0 && dest >= 0) {
        struct stat status {};
        if (::fstat(source, &status) == 0) {
            const struct timespec times[2] = {status.st_atim, status.st_mtim};
            copied = ::futimens(dest, times) == 0;
        }
    }
    if (source >= 0)
        ::close(source);
    if (dest >= 0)
        ::close(dest);
    return copied;
}

std::optional<FileIdentity> GetFileIdentity(const QString& path) {
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}
