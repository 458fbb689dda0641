#include "inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <optional>

#include "settingsrules.h"
#include "platform/savefile.h"

namespace {

QStringList splitLines(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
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

std::optional<QStringList> readLines(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitLines(in.readAll());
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

IniDocument::IniDocument(const QByteArray& bytes) : m_lines(splitLines(bytes)) {}

IniString IniDocument::ReadString(const QString& section, const QString& key) const {
    const QString sectionName = section.toUpper();
    auto found = m_sections.find(sectionName);
    if (found == m_sections.end()) {
        qsizetype i = 0;
        while (i < m_lines.size() && !isSectionLine(m_lines.at(i), section))
            ++i;
        if (i >= m_lines.size())
            return {{}, IniStatus::MissingKey};
        // A key line begins with the key and "="; the search runs on past later
        // section lines, and the first line of a key wins.
        QHash<QString, QString> values;
        for (++i; i < m_lines.size(); ++i) {
            const QString& line = m_lines.at(i);
            const qsizetype equals = line.indexOf('=');
            if (equals < 0)
                continue;
            const QString name = line.left(equals).toUpper();
            if (!values.contains(name))
                values.insert(name, line.mid(equals + 1));
        }
        found = m_sections.insert(sectionName, values);
    }
    const auto value = found->constFind(key.toUpper());
    if (value == found->cend())
        return {{}, IniStatus::MissingKey};
    QString text = *value;
    if (text.startsWith('"')) {
        text.remove(0, 1);
        text.chop(1);
    }
    return {text, IniStatus::Ok};
}

IniLong IniDocument::ReadLong(const QString& section, const QString& key) const {
    const IniString text = ReadString(section, key);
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

IniString ReadINIString(const QString& section, const QString& key, const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {{}, IniStatus::FileError};
    return IniDocument(in.readAll()).ReadString(section, key);
}

IniLong ReadINILong(const QString& section, const QString& key, const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {0, IniStatus::MissingKey};
    return IniDocument(in.readAll()).ReadLong(section, key);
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
