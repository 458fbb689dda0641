/*
 * Builds the borderless notice as two stacked labels, a fixed sentence and an initially empty
 * lblMessage, whose text is left for other code to set.
 */
#include "frmshutdown.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/main/noticewindow.h"

frmShutdown::frmShutdown(QWidget* owner) : QWidget(owner, NoticeWindowFlags) {
    setObjectName("frmShutdown");
    SetUpNoticeWindow(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Please wait while Quillomar is shutting down...", this));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName("lblMessage");
    layout->addWidget(lblMessage);
    setMinimumWidth(320);
}
