#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

class QFile;

// Outside input (sources, pictures, project, INI and profile files) is opened only when
// it is a regular file: a FIFO or a device would block the program on open or read, and
// a file without end would exhaust it. The check is made on the open descriptor, so a
// file swapped after a look at its name cannot slip through.
enum class InputFileError { None, Missing, NotRegular, TooLarge, Unreadable };

// Opens path for reading into file (which owns the descriptor). maxBytes < 0: no limit.
InputFileError OpenInputFile(const QString& path, QFile& file, qint64 maxBytes = -1);
// The same for a path as the file system holds it: a name that is not UTF-8 has no
// QString that leads back to its bytes.
InputFileError OpenInputFile(const QByteArray& nativePath, QFile& file, qint64 maxBytes = -1);

// The same for C stdio readers (the JPEG library); nullptr with the reason in error.
std::FILE* OpenInputStream(const QString& path, InputFileError* error, qint64 maxBytes = -1);

struct InputFileData {
    QByteArray data;
    InputFileError error = InputFileError::None;
    bool ok() const { return error == InputFileError::None; }
};

// Reads the whole file, never more than maxBytes: a file that grows past the limit while
// it is read is TooLarge as well.
InputFileData ReadInputFile(const QString& path, qint64 maxBytes);

// A short reason for messages: "The file is not a regular file." and the like.
QString InputFileErrorText(InputFileError error);
