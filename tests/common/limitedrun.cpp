/*
 * Runs a program in a forked child under time, memory and file-size limits, and also lists,
 * digests and hands over folder trees. runLimited() prepares everything in a ChildPlan, forks, and
 * lets runChild() apply the limits and start the program. The parent then feeds input and collects
 * both output streams in one poll loop, reaps the child, and finally reads the peak memory from
 * the meter's file. One clock, started before the fork, covers the poll loop and the wait.
 * giveTree() and treeDigest() both work on the list from entriesBelow().
 */
#include "limitedrun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestEnv {

namespace {

// The -1 left behind marks a stream as finished for the poll loop and makes a second call
// harmless.
void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Everything the child needs, built before fork: after it only async-signal-safe calls.
struct ChildPlan {
    // Owns the bytes that argv and envp point into, so it must not change once those pointers are
    // taken.
    std::vector<QByteArray> storage;
    std::vector<char*> argv;
    std::vector<char*> envp;
    QByteArray directory;
};

// A child's peak resident set from wait4 includes the memory of the test process it
// was forked from, so the program runs below GNU time, which reports the peak of
// the program alone.
constexpr char PeakMeter[] = "/usr/bin/time";

// Storage holds the command first and the environment after it, and argc is the border. With the
// meter, a program and one argument, argc is 5 + 2 = 7, so entries 0 to 6 go to argv and the rest
// to envp. Both lists end in a null pointer, as execve requires.
ChildPlan makePlan(const QString& program, const QStringList& arguments, const RunLimits& limits,
                   const QString& peakFile) {
    ChildPlan plan;
    QStringList command;
    if (!peakFile.isEmpty())
        command << QStringList{PeakMeter, "-f", "%M", "-o", peakFile};
    command << program << arguments;
    plan.storage.push_back(QFile::encodeName(command.first()));
    for (const QString& argument : command.mid(1))
        plan.storage.push_back(argument.toLocal8Bit());
    const QStringList environment = limits.environment.toStringList();
    for (const QString& entry : environment)
        plan.storage.push_back(entry.toLocal8Bit());
    const size_t argc = size_t(command.size());
    for (size_t i = 0; i < plan.storage.size(); ++i)
        (i < argc ? plan.argv : plan.envp).push_back(plan.storage[i].data());
    plan.argv.push_back(nullptr);
    plan.envp.push_back(nullptr);
    plan.directory = QFile::encodeName(limits.workingDirectory);
    return plan;
}

// Exits with 126 when the folder or the user cannot be set and 127 when execve fails. It must
// never return, or a second copy of the test would carry on. The dup2 copies stay open across
// execve, while the O_CLOEXEC originals close. Limits set here pass on through the meter to the
// program.
[[noreturn]] void runChild(const ChildPlan& plan, const RunLimits& limits, int in, int out, int err) {
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // A fresh process group, so a timeout kills whatever the child started too.
    ::setpgid(0, 0);
    // AddressSanitizer reserves terabytes of address space for its shadow memory, so a
    // sanitized build cannot run under this limit; its own checks stand in for it.
#ifndef __SANITIZE_ADDRESS__
    if (limits.addressSpaceBytes > 0) {
        const rlimit limit{rlim_t(limits.addressSpaceBytes), rlim_t(limits.addressSpaceBytes)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
#endif
    if (limits.fileSizeBytes > 0) {
        const rlimit limit{rlim_t(limits.fileSizeBytes), rlim_t(limits.fileSizeBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (!plan.directory.isEmpty() && ::chdir(plan.directory.constData()) != 0)
        ::_exit(126);
    // Groups go first, because after setuid() the process may no longer change them. The uid
    // serves as group id too, matching giveTree().
    if (limits.user && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(*limits.user) != 0 || ::setuid(*limits.user) != 0)
            ::_exit(126);
    }
    ::execve(plan.argv[0], plan.argv.data(), const_cast<char* const*>(plan.envp.data()));
    ::_exit(127);
}

} // namespace

QByteArray RunOutcome::describe() const {
    // Gives a line such as "started=1 timedOut=0 exit=0 signal=0 ms=12 peakKB=30000", with at most
    // 2000 bytes of stderr after it.
    QByteArray text = "started=" + QByteArray::number(started) + " timedOut=" + QByteArray::number(timedOut) +
                      " exit=" + QByteArray::number(exitCode) + " signal=" + QByteArray::number(signal) +
                      " ms=" + QByteArray::number(elapsedMs) + " peakKB=" + QByteArray::number(peakRssKb);
    if (!err.isEmpty())
        text += " stderr: " + err.left(2000);
    return text;
}

// A failed pipe or fork returns an outcome with started still false. The caller's thread blocks
// until the child is reaped.
RunOutcome runLimited(const QString& program, const QStringList& arguments, const RunLimits& limits) {
    RunOutcome outcome;
    int inPipe[2], outPipe[2], errPipe[2];
    if (::pipe2(inPipe, O_CLOEXEC) != 0)
        return outcome;
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        return outcome;
    // The meter writes its figure where the child's user may create a file.
    QString peakFile;
    if (QFileInfo(PeakMeter).isExecutable()) {
        // Only lends its unique name: this file is deleted at the end of the block, and the meter
        // creates the ".rss" one itself as the child's user.
        QTemporaryFile reserve(QDir::tempPath() + "/quillomar-peak-XXXXXX");
        if (reserve.open())
            peakFile = reserve.fileName() + ".rss";
    }
    const ChildPlan plan = makePlan(program, arguments, limits, peakFile);

    QElapsedTimer clock;
    clock.start();
    const pid_t pid = ::fork();
    if (pid < 0)
        return outcome;
    if (pid == 0)
        runChild(plan, limits, inPipe[0], outPipe[1], errPipe[1]);
    // The parent must close its copies of the child's pipe ends. With a write end still open here,
    // the reads below would never see the end of the output and each run would last until the
    // timeout.
    outcome.started = true;
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    int in = inPipe[1], out = outPipe[0], err = errPipe[0];
    ::fcntl(in, F_SETFL, O_NONBLOCK);

    // A child that never reads its input must not block the test on a full pipe.
    std::signal(SIGPIPE, SIG_IGN);
    qsizetype written = 0;
    // With no input the child sees end of file at once instead of waiting for data.
    if (limits.input.isEmpty())
        closeFd(in);
    // Ends when both output streams are closed; unsent input alone does not keep it going. A
    // process the child left behind can hold them open until the timeout.
    while (out >= 0 || err >= 0) {
        const qint64 left = limits.timeoutMs - clock.elapsed();
        if (left <= 0) {
            // The negative pid kills the whole group. The plain pid covers a child that has not
            // reached setpgid() yet.
            outcome.timedOut = true;
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3];
        nfds_t count = 0;
        for (int fd : {out, err}) {
            if (fd >= 0)
                fds[count++] = {fd, POLLIN, 0};
        }
        if (in >= 0)
            fds[count++] = {in, POLLOUT, 0};
        // Waits 200 ms at most, or less when less time is left, and then checks the clock again.
        // After EINTR the revents are still 0, so the loop below skips every entry.
        if (::poll(fds, count, int(std::min<qint64>(left, 200))) < 0 && errno != EINTR)
            break;
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == in) {
                const ssize_t n =
                    ::write(in, limits.input.constData() + written, limits.input.size() - written);
                if (n > 0)
                    written += n;
                // A write error, such as EPIPE when the child closed its input, ends the feeding.
                // After the last byte, closing gives the child its end of file.
                if (n < 0 || written == limits.input.size())
                    closeFd(in);
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            QByteArray& sink = fds[i].fd == out ? outcome.out : outcome.err;
            // Reading goes on past the 16 MiB mark (16 << 20 = 16,777,216 bytes) and drops the
            // data, so the child does not block on a full pipe.
            if (n > 0) {
                // Keep the start of what it said; a flood must not exhaust the test.
                if (sink.size() < (16 << 20))
                    sink.append(buffer, n);
            } else {
                closeFd(fds[i].fd == out ? out : err);
            }
        }
    }
    closeFd(in);
    closeFd(out);
    closeFd(err);

    int status = 0;
    rusage usage{};
    // The streams can close before the process ends, so this polls every 2 ms while time remains.
    // Once timedOut is set, the kill has been sent and wait4 may block.
    for (;;) {
        const pid_t done = ::wait4(pid, &status, outcome.timedOut ? 0 : WNOHANG, &usage);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            break;
        if (clock.elapsed() > limits.timeoutMs) {
            outcome.timedOut = true;
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
        } else {
            ::usleep(2000);
        }
    }
    outcome.elapsedMs = clock.elapsed();
    // Stands only when the meter leaves no usable figure, for instance because it was killed along
    // with the group.
    outcome.peakRssKb = usage.ru_maxrss;
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    if (!peakFile.isEmpty()) {
        QFile figure(peakFile);
        // The figure is the last line, since the meter may put a message before it. "Command
        // terminated by signal 9" followed by "51234" gives a peak of 51234 KB and signal 9, and
        // the exit code goes from 137 back to -1. A missing or empty file fails the number
        // conversion and changes nothing.
        const QList<QByteArray> lines =
            figure.open(QIODevice::ReadOnly) ? figure.readAll().trimmed().split('\n') : QList<QByteArray>();
        figure.remove();
        bool ok = false;
        const qint64 kilobytes = lines.value(lines.size() - 1).toLongLong(&ok);
        if (ok)
            outcome.peakRssKb = kilobytes;
        // The meter exits 128 + N for a program a signal ended; its report names the signal.
        static const QByteArray signalLine = "Command terminated by signal ";
        for (const QByteArray& line : lines) {
            if (line.startsWith(signalLine)) {
                outcome.signal = line.mid(signalLine.size()).toInt();
                outcome.exitCode = -1;
            }
        }
    }
    return outcome;
}

QString qmtoolPath() {
    return QStringLiteral(QM_TOOL_PATH);
}

std::optional<uid_t> unprivilegedUser() {
    if (::geteuid() != 0)
        return std::nullopt;
    if (const passwd* entry = ::getpwnam("nobody"))
        return entry->pw_uid;
    return std::nullopt;
}

namespace {

// Every entry below root with its native bytes: a name that is not UTF-8 must count too,
// and Qt's listings leave such names out. Links are not followed.
std::vector<std::filesystem::path> entriesBelow(const QString& root) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(QFile::encodeName(root).toStdString(), error);
    // increment() reports through error where ++ would throw. The first error ends the listing
    // with the entries found so far.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        entries.push_back(it->path());
    return entries;
}

QByteArray contentHash(const std::filesystem::path& path) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO, and O_NOFOLLOW
    // refuses a link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return "unreadable";
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        hash.addData(QByteArrayView(buffer, n));
    ::close(fd);
    return hash.result().toHex();
}

} // namespace

// lchown changes a link itself and not its target. In the loop the call stands before "&& ok", so
// one failure does not stop the remaining entries from being handed over.
bool giveTree(const QString& path, uid_t uid) {
    bool ok = ::lchown(QFile::encodeName(path).constData(), uid, uid) == 0;
    for (const std::filesystem::path& entry : entriesBelow(path))
        ok = ::lchown(entry.c_str(), uid, uid) == 0 && ok;
    return ok;
}

QByteArray treeDigest(const QString& folder) {
    QByteArrayList lines;
    const std::filesystem::path root = QFile::encodeName(folder).toStdString();
    for (const std::filesystem::path& entry : entriesBelow(folder)) {
        struct stat info {};
        if (::lstat(entry.c_str(), &info) != 0)
            continue;
        // The octal mode includes the file type: a regular file reads like "a/b.jpg 100644 HASH".
        // Folders, FIFOs and devices add nothing after the mode.
        QByteArray line = QByteArray::fromStdString(entry.lexically_relative(root).native()) + ' ' +
                          QByteArray::number(info.st_mode, 8);
        if (S_ISLNK(info.st_mode)) {
            std::error_code error;
            line += " -> " + QByteArray::fromStdString(std::filesystem::read_symlink(entry, error).native());
        } else if (S_ISREG(info.st_mode)) {
            line += ' ' + contentHash(entry);
        }
        lines.append(line);
    }
    // Directory order is not fixed, so without sorting two equal trees could give different
    // digests.
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

} // namespace TestEnv
