#include "inifile.h"

#include <QList>
#include <QSaveFile>

#include <cmath>
#include <optional>

#include "settingsrules.h"
#include "platform/inputfile.h"
#include "platform/savefile.h"

namespace {

// A line as it stands in the file: its bytes and the line end that closes it (empty for
// a last line without one). The writer puts back every line it does not change as these
// very bytes, whatever their encoding.
struct IniLine {
    QByteArray text;
    QByteArray end;
};

struct IniLines {
    QList<IniLine> lines;
    InputFileError error = InputFileError::None;
};

QList<IniLine> splitLines(const QByteArray& bytes) {
    QList<IniLine> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        IniLine line{bytes.mid(start, end - start), {}};
        if (end < bytes.size()) {
            const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
            line.end = bytes.mid(end, crlf ? 2 : 1);
        }
        start = end + line.end.size();
        lines.append(line);
    }
    return lines;
}

IniLines readLines(const QString& file) {
    const InputFileData data = ReadInputFile(file, MaxIniFileSize);
    return {splitLines(data.data), data.error};
}

// A line as text for comparing names; the byte order mark some editors put before the
// first line is not part of it.
QString lineText(const QList<IniLine>& lines, qsizetype i) {
    QString text = QString::fromUtf8(lines[i].text);
    if (i == 0 && text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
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

IniDocument::IniDocument(const QByteArray& bytes) {
    const QList<IniLine> lines = splitLines(bytes);
    m_lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_lines.append(lineText(lines, i));
}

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
    const InputFileData data = ReadInputFile(file, MaxIniFileSize);
    if (!data.ok())
        return {{}, IniStatus::FileError};
    return IniDocument(data.data).ReadString(section, key);
}

IniLong ReadINILong(const QString& section, const QString& key, const QString& file) {
    const InputFileData data = ReadInputFile(file, MaxIniFileSize);
    if (!data.ok())
        return {0, IniStatus::MissingKey};
    return IniDocument(data.data).ReadLong(section, key);
}

bool WriteINIString(const QString& section, const QString& key, const QString& value, const QString& file) {
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value))
        return false;

    // A file that cannot be read is left alone rather than replaced by what little this
    // writer knows; only a missing one is created.
    IniLines read = readLines(file);
    if (read.error != InputFileError::None && read.error != InputFileError::Missing)
        return false;
    QList<IniLine>& lines = read.lines;

    // Lines this writer writes end in CR LF; a last line without a line end gets one
    // before a line is added after it.
    const IniLine keyLine{(key + "=\"" + value + '"').toUtf8(), "\r\n"};
    const auto insertLine = [&lines](qsizetype at, const IniLine& line) {
        if (at == lines.size() && at > 0 && lines[at - 1].end.isEmpty())
            lines[at - 1].end = "\r\n";
        lines.insert(at, line);
    };
    qsizetype header = 0;
    while (header < lines.size() && !isSectionLine(lineText(lines, header), section))
        ++header;
    if (header == lines.size()) {
        if (!lines.isEmpty() && !lineText(lines, lines.size() - 1).trimmed().isEmpty())
            insertLine(lines.size(), {{}, "\r\n"});
        insertLine(lines.size(), {('[' + section + ']').toUtf8(), "\r\n"});
        insertLine(lines.size(), keyLine);
    } else {
        qsizetype end = header + 1;
        while (end < lines.size() && !startsAnySection(lineText(lines, end)))
            ++end;
        qsizetype found = -1;
        for (qsizetype i = header + 1; i < end && found < 0; ++i) {
            if (isKeyLine(lineText(lines, i), key))
                found = i;
        }
        if (found >= 0) {
            lines[found] = keyLine;
        } else {
            // After the section's last non-blank line, so the blank line before the
            // next section stays where it is.
            qsizetype insertAt = end;
            while (insertAt > header + 1 && lineText(lines, insertAt - 1).trimmed().isEmpty())
                --insertAt;
            insertLine(insertAt, keyLine);
        }
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const IniLine& line : lines)
        bytes += line.text + line.end;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return CommitSaveFile(out);
}
