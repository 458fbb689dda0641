#include "filehelpers.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CopyFileTime(const QString& Source, const QString& Dest) {
    // Only the source's times are read: a FIFO put in its place must not hold the open.
    const int source = ::open(QFile::encodeName(Source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int dest = ::open(QFile::encodeName(Dest).constData(), O_RDWR | O_CLOEXEC);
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

bool ReplaceFile(const QString& source, const QString& dest) {
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(dest).constData()) == 0;
}

bool IsSameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists())
        return false;
    struct stat x {};
    struct stat y {};
    if (::stat(QFile::encodeName(a).constData(), &x) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &y) != 0)
        return false;
    return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}
