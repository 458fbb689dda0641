#pragma once

#include <QString>
#include <QStringList>

#include "limitedrun.h"

namespace TestEnv {

// The bounds every hostile case holds qmtool to: a run that needs more time, address
// space or memory than a small gallery could need has gone wrong.
constexpr int ToolTimeoutMs = 60000;
constexpr qint64 ToolAddressSpaceBytes = qint64(3) << 30;
constexpr qint64 ToolPeakMemoryKb = qint64(1) << 20;

// Runs qmtool with arguments under those bounds, with its own application folder
// (QUILLOMAR_HOME) and one worker. Extra limits (file size, user, input) come in limits.
// A sanitized build runs without the address-space cap (the sanitizer reserves far more
// for itself); the peak-memory bound still holds.
RunOutcome runTool(const QStringList& arguments, const QString& home, RunLimits limits = {});

// True when the run ended by itself, without a signal, inside the time and memory
// bounds; *why describes the run (for QVERIFY2).
bool withinBounds(const RunOutcome& outcome, QByteArray* why);

} // namespace TestEnv
