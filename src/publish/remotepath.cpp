#include "publish/remotepath.h"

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
