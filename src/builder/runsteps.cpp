#include "runsteps.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Often enough that the windows follow the run and a Cancel click is taken at once.
constexpr qint64 PumpIntervalMs = 20;

} // namespace

void ShowStageText(RunContext& context, const QString& text) {
    context.setStatusText(text);
    context.progress().SetText2(text);
}

void PumpEvents() {
    if (!QCoreApplication::instance())
        return;
    // Each pump repaints what changed since the last one; doing it for every small unit of
    // work would cost the run more than the screen can show.
    static QElapsedTimer sinceLastPump;
    if (sinceLastPump.isValid() && sinceLastPump.elapsed() < PumpIntervalMs)
        return;
    QCoreApplication::processEvents();
    sinceLastPump.start();
}

StageOutcome FailWithMessage(RunContext& context, const QString& text, const QString& title) {
    context.messages().show(text, title, MessageIcon::Critical);
    return StageOutcome::Failure;
}

StageOutcome FailRun(RunContext& context, const QString& description, qint64 number) {
    return FailWithMessage(context, RunFailureText(description, number), "Failure");
}

QString RunFailureText(const QString& description, qint64 number) {
    return "An Error has occurred during Creation of this Gallery:\r\r" + description + "\r\rError #" +
           QString::number(number);
}

StageOutcome FailUpload(RunContext& context, const QString& text, const QString& title) {
    if (context.cancelRequested())
        return StageOutcome::Cancel;
    return FailWithMessage(context, text, title);
}
