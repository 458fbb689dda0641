#include "platform/foldernames.h"

#include <QByteArray>
#include <QFile>

#include <filesystem>
#include <system_error>

QStringList NamesNotUtf8(const QString& folder) {
    QStringList names;
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        const QByteArray name = QByteArray::fromStdString(it->path().filename().native());
        // Valid UTF-8 comes back unchanged; a bad byte comes back as a replacement.
        const QString decoded = QString::fromUtf8(name);
        if (decoded.toUtf8() != name)
            names.append(decoded);
    }
    return names;
}
