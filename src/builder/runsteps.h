#pragma once

#include <QString>

#include "builder/runcontext.h"

// Small steps every stage of a run repeats.

// The status text and the progress window's second line.
void ShowStageText(RunContext& context, const QString& text);
// Lets the progress window's buttons run between units of work.
void PumpEvents();
// A stage's own failure: its critical message box, then the failure ending.
StageOutcome FailWithMessage(RunContext& context, const QString& text, const QString& title);
// The run's error handler: the "Failure" box with the description and number.
StageOutcome FailRun(RunContext& context, const QString& description, qint64 number);
// The text of that box.
QString RunFailureText(const QString& description, qint64 number);
// An upload that failed: the cancel ending when a cancel was confirmed (the aborted
// transfer is what failed), otherwise the message and the failure ending.
StageOutcome FailUpload(RunContext& context, const QString& text, const QString& title);

// The error numbers the handler shows for memory that cannot be had and for an amount
// that does not fit the number it is taken as.
constexpr int OutOfMemoryErrorNumber = 7;
constexpr int OverflowErrorNumber = 6;
