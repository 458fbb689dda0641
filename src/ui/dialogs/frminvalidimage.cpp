/*
 * Asks what to do with an image that cannot be loaded and hands the choice back as a number.
 * ShowDialog sets the name, runs the dialog modally and returns Result, which answer() has filled
 * by then. The three buttons, Esc and the close box all end in answer(), so Result and the
 * dialog's own result code agree.
 */
#include "frminvalidimage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/widgets/fixedsize.h"

frmInvalidImage::frmInvalidImage(QWidget* parent) : QDialog(parent) {
    setObjectName("frmInvalidImage");
    setWindowTitle("Corrupted Image");
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* intro = new QLabel("The following Image appears to be corrupted:", this);
    lblImageName = new QLabel("Image Name", this);
    lblImageName->setObjectName("lblImageName");
    QFont bold = lblImageName->font();
    bold.setBold(true);
    lblImageName->setFont(bold);
    // An image name holding characters such as < or & is shown literally instead of being taken
    // for rich text.
    lblImageName->setTextFormat(Qt::PlainText);
    auto* question = new QLabel("How do you wish to proceed?", this);

    btnRetry = new QPushButton("Re&try", this);
    btnRetry->setObjectName("btnRetry");
    btnRemove = new QPushButton("&Remove Image", this);
    btnRemove->setObjectName("btnRemove");
    btnIgnore = new QPushButton("&Ignore", this);
    btnIgnore->setObjectName("btnIgnore");
    btnRetry->setDefault(true);
    connect(btnRetry, &QPushButton::clicked, this, [this] { answer(InvalidImageRetry); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { answer(InvalidImageRemove); });
    connect(btnIgnore, &QPushButton::clicked, this, [this] { answer(InvalidImageIgnore); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(intro);
    texts->addWidget(lblImageName);
    texts->addWidget(question);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnRetry, btnRemove, btnIgnore})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    FixDialogSize(this);
}

int frmInvalidImage::ShowDialog(QWidget* owner, const QString& imageName) {
    // The flags are passed along because setParent without them would turn the dialog into a plain
    // child widget inside owner.
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());
    lblImageName->setText(imageName);
    // The window fits the name, however long.
    FixDialogSize(this);
    exec();
    return Result;
}

void frmInvalidImage::answer(int choice) {
    // ShowDialog returns this member, not the value of exec(), so it has to be set before the
    // dialog ends.
    Result = choice;
    hide();
    done(choice);
}

void frmInvalidImage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QApplication::beep();
    // A dialog shown again would otherwise keep the focus on the button used last time.
    btnRetry->setFocus();
}

// Esc and the close box: the image stays as it is.
void frmInvalidImage::reject() {
    answer(InvalidImageIgnore);
}
