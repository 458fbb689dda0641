#include "inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <optional>

#include "settingsrules.h"
#include "platform/savefile.h"

namespace {

std::optional<QStringList> readLines(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(in.readAll());
    if (text.startsWith(QChar(0xFEFF))) // some editors save UTF-8 with a byte order mark
        text.remove(0, 1);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QStringList lines = text.split('\n');
    // The line end of the last line does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSectionLine(const QString& line, const QString& section) {
    return line.trimmed().toUpper() == '[' + section.toUpper() + ']';
}

bool startsAnySection(const QString& line) {
    return line.trimmed().startsWith('[');
}

// The writer also recognises a key written with blanks around it ("Key = x"), so an
// edited file does not end up with the key twice.
bool isKeyLine(const QString& line, const QString& key) {
    const qsizetype equals = line.indexOf('=');
    return equals >= 0 && line.left(equals).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0;
}

bool holdsLineBreak(const QString& text) {
    return text.contains('\r') || text.contains('\n');
}

} // namespace

IniString ReadINIString(const QString& section, const QString& key, const QString& file) {
    const std::optional<QStringList> lines = readLines(file);
    if (!lines)
        return {{}, IniStatus::FileError};

    const QString prefix = key.toUpper() + '=';
    qsizetype i = 0;
    while (i < lines->size() && !isSectionLine(lines->at(i), section))
        ++i;
    if (i >= lines->size())
        return {{}, IniStatus::MissingKey};
    for (++i; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        if (line.left(prefix.size()).toUpper() != prefix)
            continue;
        QString value = line.mid(prefix.size());
        if (value.startsWith('"')) {
            value.remove(0, 1);
            value.chop(1);
        }
        return {value, IniStatus::Ok};
    }
    return {{}, IniStatus::MissingKey};
}

IniLong ReadINILong(const QString& section, const QString& key, const QString& file) {
    const IniString text = ReadINIString(section, key, file);
    if (!text.ok())
        return {0, IniStatus::MissingKey};
    const std::optional<double> number = ReadNumberText(text.Value);
    if (!number)
        return {0, IniStatus::NotANumber};
    const double rounded = std::nearbyint(*number); // the default rounding mode: ties to even
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return {0, IniStatus::NotANumber};
    return {qint32(rounded), IniStatus::Ok};
}

bool WriteINIString(const QString& section, const QString& key, const QString& value, const QString& file) {
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value))
        return false;

    QStringList lines;
    if (QFile::exists(file)) {
        const std::optional<QStringList> existing = readLines(file);
        if (!existing)
            return false;
        lines = *existing;
    }

    const QString keyLine = key + "=\"" + value + '"';
    qsizetype header = 0;
    while (header < lines.size() && !isSectionLine(lines[header], section))
        ++header;
    if (header == lines.size()) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append('[' + section + ']');
        lines.append(keyLine);
    } else {
        qsizetype end = header + 1;
        while (end < lines.size() && !startsAnySection(lines[end]))
            ++end;
        qsizetype found = -1;
        for (qsizetype i = header + 1; i < end && found < 0; ++i) {
            if (isKeyLine(lines[i], key))
                found = i;
        }
        if (found >= 0) {
            lines[found] = keyLine;
        } else {
            // After the section's last non-blank line, so the blank line before the
            // next section stays where it is.
            qsizetype insertAt = end;
            while (insertAt > header + 1 && lines[insertAt - 1].trimmed().isEmpty())
                --insertAt;
            lines.insert(insertAt, keyLine);
        }
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return CommitSaveFile(out);
}
