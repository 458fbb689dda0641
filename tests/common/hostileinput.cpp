/*
 * Makes awkward input files for hostile-input cases and prepares a case's tree and limits for a
 * run without root's rights.
 */
#include "hostileinput.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace TestEnv {

bool makeHostileInput(const QString& path, const QString& kind, const QByteArray& content, qint64 size) {
    if (kind == "FIFO")
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    if (kind == "device")
        return QFile::link("/dev/zero", path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    return kind != "sparse" || file.resize(size);
}

bool runUnprivileged(RunLimits& limits, const QString& tree) {
    const std::optional<uid_t> nobody = unprivilegedUser();
    // No user comes back in two cases: the test is not root, which is fine as it is, or "nobody"
    // does not exist.
    if (!nobody)
        return ::geteuid() != 0;
    limits.user = nobody;
    return giveTree(tree, *nobody);
}

} // namespace TestEnv
