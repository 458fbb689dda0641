#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace TestEnv {

// What a hostile-input case may cost the program under test. The child is killed
// when the wall-clock limit passes; the address-space limit makes a runaway
// allocation fail inside the child instead of exhausting the machine.
struct RunLimits {
    int timeoutMs = 60000;
    qint64 addressSpaceBytes = 0; // 0: no limit; not applied in a sanitized build
    qint64 fileSizeBytes = 0;     // 0: no limit
    QByteArray input;             // written to standard input, which is then closed
    QString workingDirectory;     // empty: the test's own
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::optional<uid_t> user; // run as this user (and its group) when the test is root
};

struct RunOutcome {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1; // when it exited
    int signal = 0;    // when a signal ended it
    qint64 elapsedMs = 0;
    qint64 peakRssKb = 0; // the program's largest resident set
    QByteArray out;
    QByteArray err;

    bool exitedWith(int code) const { return started && !timedOut && signal == 0 && exitCode == code; }
    // One line for QVERIFY2 messages.
    QByteArray describe() const;
};

// Runs program with arguments under limits and waits for it (no shell).
RunOutcome runLimited(const QString& program, const QStringList& arguments, const RunLimits& limits = {});

// The developer tool the tests drive headless.
QString qmtoolPath();

// A user without privileges to run a case as, when this test runs as root (CI does):
// the uid of "nobody", or nothing when the test is not root or there is no such user.
std::optional<uid_t> unprivilegedUser();
// Hands a tree to uid (recursive chown) so a case run as that user can use it.
bool giveTree(const QString& path, uid_t uid);

// A digest of everything below folder: each entry's relative path, type, mode, link
// target and content hash, sorted. Two equal digests mean nothing there changed.
QByteArray treeDigest(const QString& folder);

} // namespace TestEnv
