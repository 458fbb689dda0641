/*
 * Builds the about box from fixed texts, the icon and a version string, and opens the product's
 * web address when its label is clicked. The label is a plain QLabel styled as a link: an event
 * filter passes its mouse releases to Label4_Click, which calls the openUrl hook if set and the
 * desktop's browser otherwise.
 */
#include "frmabout.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/productinfo.h"
#include "project/editorrules.h"
#include "ui/widgets/appicon.h"
#include "ui/widgets/fixedsize.h"

frmAbout::frmAbout(QWidget* parent, const QString& version) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quillomar"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(QuillomarIcon().pixmap(64, 64));
    Label5 = new QLabel(ProductDescription, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    const QStringList parts =
        (version.isEmpty() ? QCoreApplication::applicationVersion() : version).split(QLatin1Char('.'));
    // "major.minor.patch.revision": the build number is the fourth part.
    lblVersion = new QLabel(
        AboutVersionText(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(3).toInt()), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    Label4 = new QLabel(ProductWebAddress, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    Label4->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so its mouse events are watched from here.
    Label4->installEventFilter(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* line1 = new QFrame(this);
    line1->setFrameShape(QFrame::HLine);
    auto* line2 = new QFrame(this);
    line2->setFrameShape(QFrame::HLine);
    auto* text = new QVBoxLayout;
    text->addWidget(Label5);
    text->addWidget(line1);
    text->addWidget(lblVersion);
    text->addWidget(Label4);
    text->addWidget(line2);
    auto* top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addLayout(text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // Enter and Esc both close the box.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    FixDialogSize(this);
}

void frmAbout::Label4_Click() {
    const QUrl url(ProductWebAddress);
    if (openUrl)
        openUrl(url);
    else
        QDesktopServices::openUrl(url);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // The button is not checked, so a right click opens the address too. The event is still handed
    // to the base class afterwards and not swallowed here.
    if (watched == Label4 && event->type() == QEvent::MouseButtonRelease)
        Label4_Click();
    return QDialog::eventFilter(watched, event);
}
