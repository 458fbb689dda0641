#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

class QFile;

// File and path helpers every subsystem uses. Local paths are POSIX paths: "/"
// separates levels, a folder part ends with "/" and an absolute path keeps its root.
// Nothing here makes a relative path absolute.

// How FileTimeToText and GetFileDateText show a time: the system locale's formats.
enum FileTimeFormat : int { ShortDate = 0, LongDate = 1, ShortTime = 2, LongTime = 3 };

// The size text of a byte count. sortKey: the decimal digits left-padded with "0" to
// 20 characters (the image list's SizeKey, compared as text). Otherwise the number
// divided by 1024 while above 1023 (never rounded up), followed by " Bytes", "KB",
// "MB", "GB", "TB" or "?".
QString FormatSizeText(qint64 size, bool sortKey);

// FormatSizeText of the file's length; nothing when the length cannot be read
// (missing file, a folder, no rights).
std::optional<QString> FormatFileSize(const QString& path, bool sortKey);

// The last-write time of the file (UTC); nothing when the file is missing.
std::optional<QDateTime> GetFileWriteTime(const QString& path);

// The date or time part of time in the zone it is given in, in the system's short
// or long format (a zone in the time format names that zone); "" for a format other
// than 0 to 3 or an invalid time.
QString DateTimeToText(const QDateTime& time, int format);

// DateTimeToText of fileTime in UTC.
QString FileTimeToText(const QDateTime& fileTime, int format);

// sortKey: "yyyyMMdd hh:mm:ss" of the last-write time in UTC (the image list's
// DateKey); otherwise FileTimeToText with format. "" when the file is missing.
QString GetFileDateText(const QString& path, bool sortKey, int format);

// The text from the last "." of the last path component to the end, the dot
// included ("a.b.jpg" gives ".jpg", "a." gives "."); "" when that component has no ".".
QString GetFileExtension(const QString& name);

// The text up to and including the last "/" ("/gallery/index.htm" gives "/gallery/",
// "/a.jpg" gives "/"); "" when there is no "/".
QString GetFolderPart(const QString& path);

// The text after the last "/" (the whole text when there is none).
QString GetFileNamePart(const QString& path);

// Makes sure the folder exists, creating every missing level; a trailing "/" is
// optional. True when the folder exists afterwards.
bool CreatePath(const QString& path);

// Copies source (a regular file; a FIFO or device is not read) to dest. With overwrite
// an existing dest is replaced, without it an existing dest makes the copy fail; a link
// at dest is replaced, never followed (WriteOutputFile), and a failed copy leaves dest as
// it was. The copy keeps the last-write time and gets the mode of a new file. True on
// success.
bool CopyFileChecked(const QString& source, const QString& dest, bool overwrite);
// The same from a file already open for reading, copied from its start.
bool CopyFileChecked(QFile& source, const QString& dest, bool overwrite);

// True when something (a file or a folder) exists at path.
bool FileExists(const QString& path);

// True when path names an existing folder.
bool FolderExists(const QString& path);

// The text before the first NUL, with blanks removed at both ends.
QString TrimAtNul(const QString& text);

// The application folder (quillomar.ini, quillomar.pub, ftplog.txt): QUILLOMAR_HOME
// when it is set, otherwise the per-user configuration folder. Created when missing;
// returned without a trailing "/".
QString GetAppPath();

// GetAppPath() + "/quillomar.ini", the preferences file.
QString GetIniFilePath();

// GetAppPath() + "/quillomar.pub", the server profile file.
QString GetPubFilePath();
