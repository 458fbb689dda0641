/*
 * Builds a small notice window around one label and ties the wait cursor to its visibility:
 * showing the window sets the cursor, hiding it takes the cursor away again.
 */
#include "frminfo.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/main/noticewindow.h"

frmInfo::frmInfo(QWidget* owner) : QWidget(owner, NoticeWindowFlags) {
    setObjectName("frmInfo");
    SetUpNoticeWindow(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);
    setMinimumWidth(300);
}

void frmInfo::showEvent(QShowEvent* event) {
    setCursor(Qt::WaitCursor);
    QWidget::showEvent(event);
}

void frmInfo::hideEvent(QHideEvent* event) {
    unsetCursor();
    QWidget::hideEvent(event);
}
