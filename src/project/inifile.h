#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Own reader and writer for the INI-style files beside the program (quillomar.ini,
// quillomar.pub). Lines end in CR LF when written; LF or CR alone are read as line
// ends too. Section and key names are compared without regard to case.

// No settings file the program writes comes near this; a larger file is not read.
inline constexpr qint64 MaxIniFileSize = 1024 * 1024;

// Why a read failed; the callers decide whether a default applies.
enum class IniStatus {
    Ok,
    FileError,  // the file could not be opened: missing, no regular file, or larger than
                // MaxIniFileSize
    MissingKey, // no such section, or no such key after it
    NotANumber, // ReadINILong only: the value is not a 32-bit number
};

struct IniString {
    QString Value;
    IniStatus Status = IniStatus::Ok;
    bool ok() const { return Status == IniStatus::Ok; }
};

struct IniLong {
    qint32 Value = 0; // 0 whenever Status is not Ok
    IniStatus Status = IniStatus::Ok;
    bool ok() const { return Status == IniStatus::Ok; }
};

// Finds the first line that, trimmed and in upper case, is "[SECTION]"; from there the
// first line that begins with "KEY=" in upper case (key lines are not trimmed; the
// search runs on to the end of the file, past later section lines). The value is the
// rest of that line; when it begins with a double quote, its first and last
// characters are removed.
IniString ReadINIString(const QString& section, const QString& key, const QString& file);

// ReadINIString converted to a whole number: blanks around it allowed, a fraction
// rounded to the nearest whole number (a half to even). A failed read gives
// MissingKey, whatever the reason; a value that is no 32-bit number NotANumber.
IniLong ReadINILong(const QString& section, const QString& key, const QString& file);

// An INI text taken apart once, for a caller that reads many keys of one file (the
// server profile file holds six per profile): each lookup follows ReadINIString's
// rules without reading or scanning the file again.
class IniDocument {
public:
    explicit IniDocument(const QByteArray& bytes = {});
    IniString ReadString(const QString& section, const QString& key) const;
    IniLong ReadLong(const QString& section, const QString& key) const;

private:
    QStringList m_lines;
    // Per section (in upper case) the first value of each key (in upper case) after
    // the section's first line, built when the section is first asked for.
    mutable QHash<QString, QHash<QString, QString>> m_sections;
};

// Stores key="value" in [section] of file: replaces the key's line when the section
// holds the key, otherwise adds it after the section's last line, adds the section at
// the end of the file when it is missing, and creates the file when there is none.
// Every other line is kept byte for byte (its encoding, line end and a byte order mark
// before it); the lines written end in CR LF. Written to a temporary file and renamed,
// so a failed write leaves the old file. Refuses (false, nothing written) a section,
// key or value that holds CR or LF, because it would add lines, and a file that exists
// but cannot be read as a settings file.
bool WriteINIString(const QString& section, const QString& key, const QString& value, const QString& file);
