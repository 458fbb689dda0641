#pragma once

#include <QByteArray>
#include <QString>

#include "limitedrun.h"

namespace TestEnv {

// Outside input of a hostile kind at path, for the hostile-input tables:
//   "FIFO"   a named pipe nobody writes to,
//   "device" a link to /dev/zero, which never ends,
//   "sparse" a regular file that starts with content and is stretched to size bytes,
//   anything else a regular file holding content.
bool makeHostileInput(const QString& path, const QString& kind, const QByteArray& content = {},
                      qint64 size = 0);

// Lets a case run as the user without privileges when the test is root: hands tree to
// that user and sets limits.user. False when the test is root and there is no such user.
bool runUnprivileged(RunLimits& limits, const QString& tree);

} // namespace TestEnv
