/*
 * Runs FTP servers as child processes for the upload tests and supplies the port and file helpers
 * around them. A constructor sets port_ only once its server has announced itself or answered a
 * connection, so a port of 0 is how a failed start reaches isRunning(). The script servers report
 * their own port on standard output, while vsftpd is given a port beforehand and probed until it
 * accepts. Destructors kill the child first and then delete its folder tree. The native helpers
 * take paths as raw bytes, so a test can create, read and compare names that Qt's string paths
 * cannot carry.
 */
#include "helper_ftpserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts a server script and waits for its "PORT n" line; 0 when none came.
int startServerScript(QProcess& process, const QString& script, const QStringList& arguments) {
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Nothing reads standard error, so it is discarded and only standard output is searched for
    // the port line.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start("/usr/bin/python3",
                  QStringList{QStringLiteral(QM_SOURCE_DIR) + "/tests/publish/servers/" + script} +
                      arguments);
    // Returning 0 here covers an interpreter that is absent or does not start within 5 seconds.
    if (!process.waitForStarted(5000))
        return 0;
    QByteArray line;
    QElapsedTimer clock;
    clock.start();
    // Output may arrive in pieces, so it is collected until a line feed shows up: "PO" and then
    // "RT 2121\n" still give one line. The loop also ends after 10 seconds or when the child
    // exits. Waiting in steps of 200 ms lets both limits be checked while the script is silent.
    while (!line.contains('\n') && clock.elapsed() < 10000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        line += process.readAllStandardOutput();
    }
    // "PORT 2121\n" loses its first five characters and the line feed and gives 2121. Text that is
    // not a number gives 0 from toInt, the same value as a failed start.
    return line.startsWith("PORT ") ? line.mid(5).trimmed().toInt() : 0;
}

void stopServerScript(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // Waiting for the exit matters to the destructors, which remove the served folder next: a
        // child still alive could go on writing there.
        process.waitForFinished(5000);
    }
}

} // namespace

PyFtpServer::PyFtpServer() : PyFtpServer(Options()) {}

PyFtpServer::PyFtpServer(const Options& options) : options_(options) {
    // The members exist before this body runs, so root_ already names a real folder. Port 0 is
    // passed on as it stands, and the port in use is learned from the script's reply.
    port_ = startServerScript(process_, "ftpserver.py",
                              {"--root", root_.path(), "--mode", options.Mode, "--user", options.User,
                               "--password", options.Password, "--perm", options.Permissions, "--port",
                               QString::number(options.Port)});
}

PyFtpServer::~PyFtpServer() {
    stopServerScript(process_);
    // The tree goes before root_ is destroyed, so names that QTemporaryDir cannot remove are not
    // left behind.
    RemoveNativeTree(root_.path());
}

HostileFtpServer::HostileFtpServer(const QString& scriptCase, const QString& password) {
    // The record file lives in state_, apart from root_, so it never turns up among the files the
    // server holds.
    port_ = startServerScript(process_, "hostileftp.py",
                              {"--root", root_.path(), "--record", state_.filePath("record"), "--case",
                               scriptCase, "--password", password});
}

HostileFtpServer::~HostileFtpServer() {
    stopServerScript(process_);
    RemoveNativeTree(root_.path());
}

QStringList HostileFtpServer::recorded() const {
    // A record file that does not exist yet reads as empty and gives an empty list. Bytes that are
    // not UTF-8 become replacement characters here, so tests must expect those in a recorded
    // command.
    return QString::fromUtf8(ReadWholeFile(state_.filePath("record"))).split('\n', Qt::SkipEmptyParts);
}

VsftpdServer::VsftpdServer() {
    // vsftpd runs its anonymous session as "ftp": it must reach the root, the root
    // itself must not be writable, and uploads go to pub/ owned by ftp.
    const struct passwd* ftp = getpwnam("ftp");
    // Each early return in this constructor leaves port_ at 0, so a machine without the ftp
    // account just reports a server that is not running.
    if (!ftp)
        return;
    const QString rootPath = root();
    const QString emptyPath = base_.path() + "/empty";
    QDir().mkpath(rootPath + "/pub");
    QDir().mkpath(emptyPath);
    // QTemporaryDir creates its folder for the owner alone. The ftp user has to pass through it to
    // reach the root, hence 0755 on the base as well.
    chmod(QFile::encodeName(base_.path()).constData(), 0755);
    chmod(QFile::encodeName(rootPath).constData(), 0755);
    chmod(QFile::encodeName(emptyPath).constData(), 0755);
    // Giving a folder to another user normally takes root rights, so an ordinary user's run ends
    // here.
    if (chown(QFile::encodeName(rootPath + "/pub").constData(), ftp->pw_uid, ftp->pw_gid) != 0)
        return;

    const int port = FreeTcpPort();
    const QString config = base_.path() + "/vsftpd.conf";
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The port fills %1 first. The two paths then go in through one arg call, so a percent sign
    // inside the first path cannot be taken for a placeholder of the second. background=NO keeps
    // vsftpd as the direct child, which the destructor's kill relies on.
    file.write(QStringLiteral("listen=YES\nlisten_ipv6=NO\nbackground=NO\nlisten_address=127.0.0.1\n"
                              "listen_port=%1\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\n"
                              "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
                              "anon_other_write_enable=YES\nanon_root=%2\nseccomp_sandbox=NO\n"
                              "connect_from_port_20=NO\nsecure_chroot_dir=%3\nxferlog_enable=NO\n"
                              "anon_umask=022\n")
                   .arg(port)
                   .arg(rootPath, emptyPath)
                   .toUtf8());
    // Closing flushes the configuration to disk before vsftpd starts and reads it.
    file.close();
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start("/usr/sbin/vsftpd", {config});
    if (!process_.waitForStarted(5000))
        return;
    QElapsedTimer clock;
    clock.start();
    // Nothing announces that vsftpd is ready, so a connection is tried until one succeeds. The
    // loop gives up after 5 seconds, or at once when the process exits, for example over a
    // rejected configuration.
    while (clock.elapsed() < 5000 && process_.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost("127.0.0.1", quint16(port));
        if (probe.waitForConnected(500)) {
            probe.abort();
            port_ = port;
            return;
        }
        QThread::msleep(20);
    }
}

VsftpdServer::~VsftpdServer() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    RemoveNativeTree(base_.path());
}

QString VsftpdServer::root() const {
    return base_.path() + "/root";
}

int FreeTcpPort() {
    QTcpServer server;
    // Port 0 lets the system choose. The listening socket closes when the function returns, which
    // frees the number for the caller to use.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

bool WritePatternFile(const QString& path, qint64 size, int seed) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(65536, Qt::Uninitialized);
    // The seed is spread over 32 bits with unsigned wrap-around, so seed 0 starts at 1 and seed 1
    // at 2654435762. The same seed always gives the same bytes, and a shorter file is a prefix of
    // a longer one.
    quint32 state = quint32(seed) * 2654435761u + 1;
    qint64 left = size;
    while (left > 0) {
        for (char& byte : block) {
            state = state * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat after short
            // periods.
            byte = char(state >> 24);
        }
        // The last block is cut to what is left: 100000 bytes go out as 65536 and 34464. A size of
        // 0 leaves an empty file and still returns true.
        const qint64 length = qMin<qint64>(left, block.size());
        if (file.write(block.constData(), length) != length)
            return false;
        left -= length;
    }
    return true;
}

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteNativeFile(const QByteArray& path, const QByteArray& bytes) {
    std::FILE* file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    // fclose stands first so that the file is closed even after a short write. It also reports
    // errors that show up only when the buffer is flushed.
    return std::fclose(file) == 0 && written;
}

QByteArray ReadNativeFile(const QByteArray& path) {
    // A file that cannot be opened gives an empty array, the same as an empty file;
    // NativePathExists tells the two apart.
    std::ifstream file(path.toStdString(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return QByteArray::fromStdString(bytes);
}

bool NativePathExists(const QByteArray& path) {
    struct stat info {};
    // lstat looks at the link itself, so a link with a missing target still counts as present.
    return ::lstat(path.constData(), &info) == 0;
}

QMap<QByteArray, QByteArray> NativeTree(const QByteArray& root) {
    QMap<QByteArray, QByteArray> tree;
    std::error_code error;
    const std::filesystem::path top(root.toStdString());
    // The error code replaces exceptions: a folder that cannot be read ends the walk, and the map
    // holds what was found until then.
    for (std::filesystem::recursive_directory_iterator it(top, error), end; !error && it != end;
         it.increment(error)) {
        const QByteArray relative = QByteArray::fromStdString(it->path().lexically_relative(top).native());
        // symlink_status keeps a link from being taken for its target, so a link to a folder is
        // entered as "<other>".
        const std::filesystem::file_status status = it->symlink_status();
        if (std::filesystem::is_directory(status))
            tree.insert(relative, "<folder>");
        else if (std::filesystem::is_regular_file(status))
            tree.insert(relative, ReadNativeFile(QByteArray::fromStdString(it->path().native())));
        else
            tree.insert(relative, "<other>");
    }
    return tree;
}

void RemoveNativeTree(const QString& path) {
    std::error_code error;
    // Destructors call this, so the overload that does not throw is used and a failure is ignored.
    // Links are removed themselves, not what they point to.
    std::filesystem::remove_all(QFile::encodeName(path).toStdString(), error);
}
