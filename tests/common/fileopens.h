#pragma once

#include <QString>
#include <QStringList>

namespace TestEnv {

// The files of one folder that are opened while it watches (inotify), in the order the
// opens happened; a file opened twice in a row may show once.
class FileOpens {
public:
    explicit FileOpens(const QString& folder);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    bool isWatching() const { return m_watch >= 0; }
    // The names opened since the last call.
    QStringList take();

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace TestEnv
