/*
 * Turns a cancel in the progress window into a confirmed cancel of the run, and passes it on to
 * the upload.
 */
#include "cancelcontroller.h"

#include "builder/publishsession.h"
#include "builder/runprogress.h"
#include "platform/messageservice.h"

bool CancelController::CheckForCancel(ProgressSink& progress) {
    if (!CancelRequested && progress.IsCancelled()) {
        const MessageAnswer answer = m_messages.show("Are you sure you wish to cancel?", "Cancel Request",
                                                     MessageIcon::Question, MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) {
            progress.SetText3("\r\nCancelling Request...\r\n", true);
            if (auto* window = dynamic_cast<RunProgressWindow*>(&progress))
                window->SetBusyCursor(true);
            CancelRequested = true;
            // Null when the run has no connection to abort.
            if (m_publish)
                m_publish->AbortTransfer();
        } else {
            // Clearing the window's flag lets the run go on; a later cancel asks again.
            progress.SetIsCancelled(false);
        }
    }
    return progress.IsCancelled();
}
