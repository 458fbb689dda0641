/*
 * Records which files in a folder get opened: the constructor sets an inotify watch and take()
 * drains the events queued since.
 */
#include "fileopens.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

namespace TestEnv {

FileOpens::FileOpens(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
}

FileOpens::~FileOpens() {
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList FileOpens::take() {
    QStringList names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        // The descriptor is non-blocking, so an empty queue gives -1 here instead of waiting, and
        // that ends the loop.
        if (length <= 0)
            return names;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0)
                names.append(QFile::decodeName(event->name));
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace TestEnv
