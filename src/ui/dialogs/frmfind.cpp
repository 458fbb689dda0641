/*
 * Asks for an image title and leaves it in SearchTitle for the caller to read once the dialog has
 * closed. The same instance is meant to be shown repeatedly: showEvent resets the answer but keeps
 * the typed text, selected so that typing replaces it.
 */
#include "frmfind.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/fixedsize.h"
#include "ui/widgets/namedialogbuttons.h"
#include "ui/widgets/underscorelineedit.h"

frmFind::frmFind(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFind");
    setWindowTitle("Find Image");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    textTitle = new UnderscoreLineEdit(this);
    textTitle->setObjectName("textTitle");
    const NameDialogButtons buttons = makeNameDialogButtons(this, textTitle, "&Find");
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;
    connect(OKButton, &QPushButton::clicked, this, &frmFind::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmFind::CancelButton_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Image Title", this));
    layout->addWidget(textTitle);
    layout->addLayout(buttons.Row);
    FixDialogSize(this, QSize(320, 0));
}

void frmFind::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // An answer from the previous use must not survive into this one.
    SearchTitle.clear();
    textTitle->selectAll();
    textTitle->setFocus();
    // The kept text decides whether Find starts enabled.
    OKButton->setEnabled(!textTitle->text().isEmpty());
}

void frmFind::OKButton_Click() {
    if (textTitle->text().isEmpty())
        return;
    SearchTitle = textTitle->text();
    accept();
}

void frmFind::CancelButton_Click() {
    SearchTitle.clear();
    // The base version is named explicitly, because the override below calls this method and a
    // plain reject() would recurse forever.
    QDialog::reject();
}

void frmFind::reject() {
    CancelButton_Click();
}
