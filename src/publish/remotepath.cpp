/*
 * Plain string work on remote paths: the file name and the folder are cut at the same last slash,
 * so folder plus name gives the cleaned path back.
 */
#include "publish/remotepath.h"

#include <QStringList>

static QString remoteForm(const QString& path) {
    QString remote = QString(path).replace('\\', '/');
    qsizetype leading = 0;
    while (leading < remote.size() && remote[leading] == '/')
        ++leading;
    return remote.mid(leading);
}

QString GetRemoteFileName(const QString& path) {
    const QString remote = remoteForm(path);
    return remote.mid(remote.lastIndexOf('/') + 1);
}

QString GetRemoteFolder(const QString& path) {
    const QString remote = remoteForm(path);
    return remote.left(remote.lastIndexOf('/') + 1);
}

bool IsContainedRemotePath(const QString& path) {
    // remoteForm is not used here, because it would drop the leading slash that must be refused.
    const QString remote = QString(path).replace('\\', '/');
    if (remote.startsWith('/'))
        return false;
    for (const QString& level : remote.split('/')) {
        if (level == "." || level == "..")
            return false;
    }
    return true;
}
