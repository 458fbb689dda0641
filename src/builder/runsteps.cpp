#include "runsteps.h"

#include <QCoreApplication>

void ShowStageText(RunContext& context, const QString& text) {
    context.setStatusText(text);
    context.progress().SetText2(text);
}

void PumpEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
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
