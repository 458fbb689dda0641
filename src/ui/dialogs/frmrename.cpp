/*
 * Asks for the name base of a rename. Each showing starts with no answer, OK stores the text and
 * accepts, and Cancel and Esc share one path that clears the window and leaves NoNameBase behind.
 */
#include "frmrename.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/fixedsize.h"
#include "ui/widgets/namedialogbuttons.h"
#include "ui/widgets/underscorelineedit.h"

const QString frmRename::NoNameBase = QStringLiteral("?&null&?");

frmRename::frmRename(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRename");
    setWindowTitle("Rename Image(s)");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    textNameBase = new UnderscoreLineEdit(this);
    textNameBase->setObjectName("textNameBase");
    CheckRenameAll = new QCheckBox("Rename &all Images", this);
    CheckRenameAll->setObjectName("CheckRenameAll");
    const NameDialogButtons buttons = makeNameDialogButtons(this, textNameBase, "&OK");
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;
    connect(OKButton, &QPushButton::clicked, this, &frmRename::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmRename::CancelButton_Click);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Rename to", this));
    row->addWidget(textNameBase, 1);
    layout->addLayout(row);
    layout->addWidget(CheckRenameAll);
    layout->addLayout(buttons.Row);
    FixDialogSize(this, QSize(320, 0));
}

void frmRename::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window can be shown again, and after OK the box still holds its text. So the old answer
    // is dropped here, and the state of OK is taken from what the box contains now.
    m_confirmed = false;
    m_nameBase = NoNameBase;
    OKButton->setEnabled(!textNameBase->text().isEmpty());
    textNameBase->setFocus();
}

void frmRename::OKButton_Click() {
    // The slot is public and can be called without the button, so it checks for an empty box
    // itself.
    if (textNameBase->text().isEmpty())
        return;
    m_nameBase = textNameBase->text();
    m_confirmed = true;
    accept();
}

// Cancel unloads the window in its first form: the next showing starts empty.
void frmRename::CancelButton_Click() {
    m_nameBase = NoNameBase;
    m_confirmed = false;
    textNameBase->clear();
    CheckRenameAll->setChecked(false);
    // Calls the base version because the override of reject() leads back here and would recurse
    // without end.
    QDialog::reject();
}

void frmRename::reject() {
    CancelButton_Click();
}
