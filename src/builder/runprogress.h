#pragma once

#include <QString>

#include "builder/clockandseed.h"
#include "platform/progresssink.h"

// The run's progress window as the generator drives it: the sink's members plus what
// the run frame does to the window itself (showing, the Close caption, the log box,
// the wait for Close). frmProgress implements it; the console tool and tests have
// their own.
class RunProgressWindow : public ProgressSink {
public:
    // Set before ShowWindow: keep the upload log file (header on showing, footer on closing).
    virtual void SetLogToFile(bool value) = 0;
    virtual bool LogToFile() const = 0;
    // Set before ShowWindow: where the upload log's header and footer take their times.
    virtual void SetLogClock(RunClock now) = 0;
    // What the Cancel button asks when pressed.
    virtual void SetCancelCheck(CancelCheck* check) = 0;
    // Shows the window without modality; this is its activation.
    virtual void ShowWindow() = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    // The failure ending: the Cancel button becomes "&Close".
    virtual void SetCloseCaption() = 0;
    virtual QString LogText() const = 0;
    virtual void ShowLogButton() = 0;
    // Returns once the user pressed Close (an event loop, never a spin); at once
    // when Close was already pressed or nobody can press it.
    virtual void WaitForCloseRequest() = 0;
    // Closes the window for good (with LogToFile the log box and the footer go to the log).
    virtual void CloseForGood() = 0;
};
