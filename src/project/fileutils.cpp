/*
 * Turns file facts into display or sort text, splits paths at "/", creates folders and copies
 * files. Failure is told by the return value: an empty optional, an empty string or false. Sizes
 * and dates each have a sort form of fixed width, so plain text comparison orders them, and a
 * display form in units or in the system locale. The ini and pub paths are built on GetAppPath, so
 * asking for either also tries to create the application folder.
 */
#include "fileutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>
#include "platform/inputfile.h"
#include "platform/savefile.h"

QString FormatSizeText(qint64 size, bool sortKey) {
    if (sortKey)
        return QString::number(size).rightJustified(20, '0');
    static const char* const units[] = {" Bytes", "KB", "MB", "GB", "TB"};
    int steps = 0;
    // Integer division drops the rest at each step: 3000000 becomes 2929, then 2, giving "2MB".
    // 1023 stays "1023 Bytes", and five steps (1024 TB and up) run past the table and show "?".
    while (size > 1023) {
        size /= 1024;
        ++steps;
    }
    return QString::number(size) + (steps < 5 ? units[steps] : "?");
}

std::optional<QString> FormatFileSize(const QString& path, bool sortKey) {
    const QFileInfo info(path);
    // size() gives 0 for a missing file, so without this test it would look like an empty one.
    if (!info.isFile())
        return std::nullopt;
    return FormatSizeText(info.size(), sortKey);
}

std::optional<QDateTime> GetFileWriteTime(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    const QDateTime time = info.lastModified().toUTC();
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString FileTimeToText(const QDateTime& fileTime, int format) {
    if (!fileTime.isValid())
        return {};
    // The time is shown as the file system keeps it (UTC), not converted to local time.
    const QDateTime utc = fileTime.toUTC();
    const QLocale locale = QLocale::system();
    switch (format) {
    case ShortDate:
        return locale.toString(utc.date(), QLocale::ShortFormat);
    case LongDate:
        return locale.toString(utc.date(), QLocale::LongFormat);
    case ShortTime:
        return locale.toString(utc.time(), QLocale::ShortFormat);
    case LongTime:
        return locale.toString(utc.time(), QLocale::LongFormat);
    default:
        return {};
    }
}

QString GetFileDateText(const QString& path, bool sortKey, int format) {
    const std::optional<QDateTime> time = GetFileWriteTime(path);
    if (!time)
        return {};
    // Year first and zero-padded, so comparing the texts compares the times; format plays no part
    // here.
    if (sortKey)
        return time->toString("yyyyMMdd hh:mm:ss");
    return FileTimeToText(*time, format);
}

QString GetFileExtension(const QString& name) {
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        // A dot in a folder name must not count: "a.b/c" gives "".
        if (name[i] == '/')
            break;
        if (name[i] == '.')
            return name.mid(i);
    }
    return {};
}

QString GetFolderPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString GetFileNamePart(const QString& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

bool CreatePath(const QString& path) {
    QString folder = path;
    while (folder.endsWith('/'))
        folder.chop(1);
    folder += '/';
    if (FolderExists(folder))
        return true;

    // Level by level from the first one that is missing, so a level that exists as a
    // file (or cannot be made) ends the creation with false.
    qsizetype end = folder.indexOf('/', folder.startsWith('/') ? 1 : 0);
    // For "/a/b" the search starts at 1 to step over the root, then tests "/a/" and "/a/b/". mkdir
    // makes one level only, so parents have to come first.
    while (end >= 0) {
        const QString level = folder.left(end + 1);
        if (!FolderExists(level) && !QDir().mkdir(level))
            return false;
        end = folder.indexOf('/', end + 1);
    }
    return FolderExists(folder);
}

bool CopyFileChecked(const QString& source, const QString& dest, bool overwrite) {
    QFile in;
    if (OpenInputFile(source, in) != InputFileError::None)
        return false;
    // Tested early to save a useless copy, and again before the commit because dest may appear
    // while the data is being written.
    if (!overwrite && QFileInfo::exists(dest))
        return false;

    // QSaveFile writes to a temporary file and dest changes only at the commit, so a failure
    // before that leaves an existing dest as it was.
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(bytes) != bytes.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (!overwrite && QFileInfo::exists(dest)) {
        out.cancelWriting();
        return false;
    }
    if (!CommitSaveFile(out))
        return false;

    // Like a system copy: the copy keeps the source's last-write time and mode.
    QFile copied(dest);
    // setFileTime needs an open file, and it has to follow the commit because later writes would
    // change the time again. If the open fails, the copy still counts as done.
    if (copied.open(QIODevice::ReadWrite)) {
        copied.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
        copied.close();
    }
    copied.setPermissions(in.permissions());
    return true;
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool FolderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString TrimAtNul(const QString& text) {
    // indexOf gives -1 when there is no NUL, and left(-1) returns the whole text, so such text is
    // only trimmed. The loops below remove spaces, not tabs or line ends.
    QString result = text.left(text.indexOf(QChar(0)));
    qsizetype begin = 0;
    while (begin < result.size() && result[begin] == ' ')
        ++begin;
    qsizetype end = result.size();
    while (end > begin && result[end - 1] == ' ')
        --end;
    return result.mid(begin, end - begin);
}

QString GetAppPath() {
    QString folder = qEnvironmentVariable("QUILLOMAR_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The size test keeps a plain "/" from being cut down to an empty path.
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    QDir().mkpath(folder);
    return folder;
}

QString GetIniFilePath() {
    return GetAppPath() + "/quillomar.ini";
}

QString GetPubFilePath() {
    return GetAppPath() + "/quillomar.pub";
}
