#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Test FTP servers on 127.0.0.1 at a free port, started by the test and killed
// when the object goes.

// pyftpdlib through tests/publish/servers/ftpserver.py.
class PyFtpServer {
public:
    struct Options {
        QString Mode = "normal"; // normal, reply552, drop, split, multiline, silent
        QString User = "tester";
        QString Password = "secret";
        QString Permissions = "elradfmwMT";
        int Port = 0; // 0: a free port
    };

    PyFtpServer();
    explicit PyFtpServer(const Options& options);
    ~PyFtpServer();

    bool isRunning() const { return port_ > 0; }
    int port() const { return port_; }
    QString root() const { return root_.path(); }
    const Options& options() const { return options_; }

private:
    Options options_;
    QTemporaryDir root_;
    QProcess process_;
    int port_ = 0;
};

// vsftpd with anonymous upload into pub/ below its root.
class VsftpdServer {
public:
    VsftpdServer();
    ~VsftpdServer();

    bool isRunning() const { return port_ > 0; }
    int port() const { return port_; }
    QString root() const;
    // Where anonymous uploads may go (the remote folder "pub").
    QString uploadFolder() const { return root() + "/pub"; }

private:
    QTemporaryDir base_;
    QProcess process_;
    int port_ = 0;
};

// tests/publish/servers/hostileftp.py: a scripted server that misbehaves as the
// case says (see the script for the cases).
class HostileFtpServer {
public:
    explicit HostileFtpServer(const QString& scriptCase, const QString& password = "secret");
    ~HostileFtpServer();

    bool isRunning() const { return port_ > 0; }
    int port() const { return port_; }
    QString root() const { return root_.path(); }
    // The commands it received, one a line, and its "DATA n" and "PUSHED n" notes.
    QStringList recorded() const;

private:
    QTemporaryDir root_;
    QTemporaryDir state_;
    QProcess process_;
    int port_ = 0;
};

// A port nobody listens on right now.
int FreeTcpPort();

// Writes size bytes of a repeatable pattern; false on failure.
bool WritePatternFile(const QString& path, qint64 size, int seed = 1);
// The bytes of a file, or an empty array.
QByteArray ReadWholeFile(const QString& path);

// The same for paths as the file system holds them, names that are not UTF-8 included
// (QFile cannot open those).
bool WriteNativeFile(const QByteArray& path, const QByteArray& bytes);
QByteArray ReadNativeFile(const QByteArray& path);
bool NativePathExists(const QByteArray& path);
// Every entry below root by its path relative to root, byte for byte: a folder maps to
// "<folder>", a regular file to its bytes, anything else to "<other>". Links are not
// followed.
QMap<QByteArray, QByteArray> NativeTree(const QByteArray& root);
// Removes everything below path, names that are not UTF-8 included (a QTemporaryDir
// would leave those behind).
void RemoveNativeTree(const QString& path);
