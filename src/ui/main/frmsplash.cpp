/*
 * Builds the start-up window and advances its progress bar, running pending paint events at each
 * step since the normal event loop may not be turning yet.
 */
#include "frmsplash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/productinfo.h"
#include "ui/widgets/appicon.h"

frmSplash::frmSplash(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmSplash");
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(QuillomarIcon().pixmap(64, 64));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto* title = new QLabel(ProductTitle, this);
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(new QLabel("Please wait while Quillomar is initializing...", this));
    pb1 = new QProgressBar(this);
    pb1->setObjectName("pb1");
    // SetProgress takes 0 to 7; QProgressBar ignores a value outside its range.
    pb1->setRange(0, 7);
    pb1->setValue(0);
    layout->addWidget(pb1);
    // Done last, when the layout knows all its widgets: the height follows the hint and the width
    // is at least 360.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void frmSplash::SetProgress(int value) {
    pb1->setValue(value);
    // User input stays queued, so no click is handled halfway through a step.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
