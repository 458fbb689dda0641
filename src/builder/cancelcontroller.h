#pragma once

#include "platform/progresssink.h"

class MessageService;
class PublishSession;

// The cancel protocol of a gallery run. CancelRequested goes from false to true at
// most once per run; the driver clears it before each run.
class CancelController : public CancelCheck {
public:
    explicit CancelController(MessageService& messages) : m_messages(messages) {}

    // Asks "Are you sure you wish to cancel?" when the window's cancelled flag is set
    // and no cancel was confirmed yet; returns the window's cancelled flag.
    bool CheckForCancel(ProgressSink& progress) override;

    // The run's FTP connection, whose running transfer a confirmed cancel aborts.
    void setPublishSession(PublishSession* session) { m_publish = session; }

    bool CancelRequested = false;
    // The folder upload's "Upload cancelled" notice was shown in this run.
    bool UploadCancelNoticeShown = false;

private:
    MessageService& m_messages;
    PublishSession* m_publish = nullptr;
};
