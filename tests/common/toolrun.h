#pragma once

#include <QString>
#include <QStringList>

#include "limitedrun.h"

namespace TestEnv {

// The bounds every hostile case holds qmtool to: a run that needs more time or more
// address space than a small gallery could need has gone wrong.
constexpr int ToolTimeoutMs = 60000;
constexpr qint64 ToolAddressSpaceBytes = qint64(3) << 30;

// Runs qmtool with arguments under those bounds, with its own application folder
// (QUILLOMAR_HOME) and one worker. Extra limits (file size, user, input) come in limits.
RunOutcome runTool(const QStringList& arguments, const QString& home, RunLimits limits = {});

// True when the run ended by itself, without a signal, inside the bounds; otherwise
// says why in *why (for QVERIFY2).
bool withinBounds(const RunOutcome& outcome, QByteArray* why);

} // namespace TestEnv
