#pragma once

#include <QString>

#include "platform/messageservice.h"
#include "platform/progresssink.h"

// How a stage of a gallery run ends: the next stage, or one of the run's endings.
enum class StageOutcome { Continue, Success, Failure, Cancel };

// What a stage gets from the run frame (the generator implements it).
class RunContext {
public:
    virtual ~RunContext() = default;

    virtual ProgressSink& progress() = 0;
    // Pumps pending events, then asks CheckForCancel; true: take the cancel ending.
    virtual bool checkForCancel() = 0;
    // A cancel was confirmed in this run; a later upload failure is reported as the cancel.
    virtual bool cancelRequested() const = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual MessageService& messages() = 0;
    // Publish only: stores a local file on the run's FTP connection; false on failure
    // (the caller shows its own message unless cancelRequested()).
    virtual bool uploadFile(const QString& localFile, const QString& remoteFile, bool overwrite) = 0;
};
