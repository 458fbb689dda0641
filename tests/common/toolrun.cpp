/*
 * Runs qmtool through runLimited() with fixed time and memory bounds and judges afterwards whether
 * the outcome stayed inside them.
 */
#include "toolrun.h"

namespace TestEnv {

RunOutcome runTool(const QStringList& arguments, const QString& home, RunLimits limits) {
    // Replaces the caller's timeout; file size, user and input pass through unchanged.
    limits.timeoutMs = ToolTimeoutMs;
#ifdef QM_ASAN
    limits.addressSpaceBytes = 0;
    // A sanitizer report must not pass for the tool's own failure ending (exit code 1).
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const QString options = limits.environment.value(name);
        // Existing options are kept: "a=1" becomes "a=1:exitcode=86".
        limits.environment.insert(name, (options.isEmpty() ? QString() : options + ':') + "exitcode=86");
    }
#else
    limits.addressSpaceBytes = ToolAddressSpaceBytes;
#endif
    limits.environment.insert("QUILLOMAR_HOME", home);
    limits.environment.insert("QT_QPA_PLATFORM", "offscreen");
    QStringList withJobs = arguments;
    if (!arguments.isEmpty() && (arguments.first() == "generate" || arguments.first() == "preview"))
        withJobs << "--jobs"
                 << "1";
    return runLimited(qmtoolPath(), withJobs, limits);
}

bool withinBounds(const RunOutcome& outcome, QByteArray* why) {
    *why = outcome.describe();
    // A failing exit code such as 1 still passes; exitCode is -1 only when no normal exit was
    // recorded.
    return outcome.started && !outcome.timedOut && outcome.signal == 0 && outcome.exitCode >= 0 &&
           outcome.elapsedMs < ToolTimeoutMs && outcome.peakRssKb < ToolPeakMemoryKb;
}

} // namespace TestEnv
