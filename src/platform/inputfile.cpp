/*
 * Opens a path once, judges the file by the resulting descriptor, and passes it on as a QFile, a C
 * stream or a byte array. Each way in goes through openRegular and ends with a usable handle or a
 * reason from InputFileError. Until the QFile or the stream has taken the descriptor over, the
 * code here must close it on failure.
 */
#include "platform/inputfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A non-blocking open does not wait for a FIFO's writer; once the descriptor is known to
// be a regular file it is made blocking again for ordinary reads.
int openRegular(const QByteArray& path, qint64 maxBytes, InputFileError& error) {
    error = InputFileError::None;
    if (path.isEmpty()) {
        error = InputFileError::Missing;
        return -1;
    }
    // O_NOCTTY keeps a terminal opened by this path from becoming the controlling one, and
    // O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a folder part of the path is something else, as in a/b where a is a
        // plain file, so nothing can exist under that name.
        error = errno == ENOENT || errno == ENOTDIR ? InputFileError::Missing : InputFileError::Unreadable;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = InputFileError::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        // Kind comes before size, because st_size says nothing useful about a FIFO or a device.
        error = InputFileError::NotRegular;
    } else if (maxBytes >= 0 && info.st_size > maxBytes) {
        error = InputFileError::TooLarge;
    } else {
        const int flags = ::fcntl(fd, F_GETFL);
        // Only O_NONBLOCK is cleared; the other status flags go back as they were read.
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            error = InputFileError::Unreadable;
    }
    if (error != InputFileError::None) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

InputFileError OpenInputFile(const QString& path, QFile& file, qint64 maxBytes) {
    return OpenInputFile(QFile::encodeName(path), file, maxBytes);
}

InputFileError OpenInputFile(const QByteArray& nativePath, QFile& file, qint64 maxBytes) {
    InputFileError error;
    const int fd = openRegular(nativePath, maxBytes, error);
    if (fd < 0)
        return error;
    // AutoCloseHandle makes the QFile the owner only once open succeeds.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return InputFileError::Unreadable;
    }
    return InputFileError::None;
}

std::FILE* OpenInputStream(const QString& path, InputFileError* error, qint64 maxBytes) {
    InputFileError reason;
    const int fd = openRegular(QFile::encodeName(path), maxBytes, reason);
    std::FILE* stream = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !stream) {
        ::close(fd);
        reason = InputFileError::Unreadable;
    }
    // Written on success too, as None, so a caller's old value does not linger.
    if (error)
        *error = reason;
    return stream;
}

InputFileData ReadInputFile(const QString& path, qint64 maxBytes) {
    InputFileData result;
    QFile file;
    result.error = OpenInputFile(path, file, maxBytes);
    if (!result.ok())
        return result;
    // One byte past the limit tells a file that grew while it was read.
    result.data = maxBytes < 0 ? file.readAll() : file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = InputFileError::Unreadable;
        // Bytes read before the failure are dropped, so an error comes with no partial content.
        result.data.clear();
    } else if (maxBytes >= 0 && result.data.size() > maxBytes) {
        // With maxBytes 10 up to 11 bytes are asked for: 10 are accepted, 11 prove that the file
        // is over the limit.
        result.error = InputFileError::TooLarge;
        result.data.clear();
    }
    return result;
}

QString InputFileErrorText(InputFileError error) {
    switch (error) {
    case InputFileError::None:
        return {};
    case InputFileError::Missing:
        return QStringLiteral("The file does not exist.");
    case InputFileError::NotRegular:
        return QStringLiteral("The file is not a regular file.");
    case InputFileError::TooLarge:
        return QStringLiteral("The file is too large.");
    case InputFileError::Unreadable:
        return QStringLiteral("The file cannot be read.");
    }
    return {};
}
