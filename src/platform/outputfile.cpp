/*
 * Writes a file under a scratch name in the target's own folder, then moves it to the target name,
 * so a failed write leaves an existing target alone. WriteOutputFile creates the scratch file, has
 * a callback fill it and ends in CommitOutputFile, which moves it or deletes it. The process id in
 * the scratch name lets RemoveScratchLeftovers tell abandoned files from those of processes still
 * running.
 */
#include "platform/outputfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ".quillomar-scratch-PID-RANDOM"; earlier versions wrote ".quillomar-image-PID-N.jpg"
// and ".quillomar-thumb-PID-N.jpg", and a cut-short save adds a suffix to any of them.
const QRegularExpression& scratchPattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\.quillomar-[a-z]+-([0-9]{1,10})-"));
    return pattern;
}

QString systemError(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

bool processHasEnded(qint64 pid) {
    // kill takes 0 and negative ids as process groups, and a larger number would be cut by the
    // cast. With a 32-bit pid_t, 9999999999 is above 2147483647 and counts as ended.
    if (pid <= 0 || pid > qint64(std::numeric_limits<pid_t>::max()))
        return true;
    // Signal 0 only tests for the process. Only ESRCH proves it gone; EPERM means it exists under
    // another user.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool moveOnto(const QByteArray& from, const QByteArray& to, bool replace) {
    if (replace)
        return ::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Any other error, such as EEXIST for a taken name, is final, and errno stays set for
    // CommitOutputFile to report.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace move: a hard link fails just the same on an
    // existing name.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

} // namespace

QString OutputScratchPath(const QString& target) {
    // "/a/b.jpg" gives "/a/". A bare "b.jpg" has no slash, so -1 + 1 takes 0 characters and the
    // scratch file lands in the current folder too. Sharing the folder matters because rename
    // cannot cross file systems.
    const QString folder = target.left(target.lastIndexOf(u'/') + 1);
    return folder + QStringLiteral(".quillomar-scratch-") +
           QString::number(QCoreApplication::applicationPid()) + u'-' +
           QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
}

bool WriteOutputFile(const QString& target, const std::function<bool(QFile&)>& write, bool replace,
                     QString* error) {
    QString scratch;
    int fd = -1;
    // O_EXCL and O_NOFOLLOW: the name is made new here, whatever lies in the folder.
    for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
        scratch = OutputScratchPath(target);
        fd = ::open(QFile::encodeName(scratch).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another random one; other errors would just repeat.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    QFile file;
    bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    if (!written)
        ::close(fd);
    // flush hands Qt's buffered bytes to the system while a failure can still stop the move.
    written = written && write(file) && file.flush() && file.error() == QFileDevice::NoError;
    // Taken before close, which can reset the error.
    const QString fileError = file.error() == QFileDevice::NoError ? QString() : file.errorString();
    file.close();
    if (!written) {
        ::unlink(QFile::encodeName(scratch).constData());
        // The callback may return false without any file error, and then the general sentence is
        // used.
        if (error)
            *error = fileError.isEmpty() ? QStringLiteral("The file cannot be written.") : fileError;
        return false;
    }
    return CommitOutputFile(scratch, target, replace, error);
}

// The scratch file is gone afterwards on failure as well, so a retry has to write it anew.
bool CommitOutputFile(const QString& scratch, const QString& target, bool replace, QString* error) {
    const QByteArray from = QFile::encodeName(scratch);
    if (moveOnto(from, QFile::encodeName(target), replace))
        return true;
    // Saved at once, because unlink may overwrite errno.
    const int number = errno;
    ::unlink(from.constData());
    if (error)
        *error = systemError(number);
    return false;
}

int RemoveScratchLeftovers(const QString& folder) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return 0;
    const qint64 self = QCoreApplication::applicationPid();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        const QRegularExpressionMatch match = scratchPattern().match(name);
        if (!match.hasMatch())
            continue;
        // ".quillomar-scratch-4321-" and what follows gives 4321; ten digits at most always fit
        // the 64-bit value.
        const qint64 pid = match.captured(1).toLongLong();
        // A run of this process is not going while a new one starts.
        if (pid != self && !processHasEnded(pid))
            continue;
        struct stat info {};
        // A link is judged as itself, and unlinkat below removes the link, not what it points to.
        // Both work through the open folder handle, so they stay in the folder being listed.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode))
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}
