/*
 * Creates the OK and Cancel buttons of a name dialog and ties OK to the text. The caller connects
 * the clicks and adds the returned row to its layout.
 */
#include "namedialogbuttons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

NameDialogButtons makeNameDialogButtons(QWidget* dialog, QLineEdit* box, const QString& okCaption) {
    NameDialogButtons buttons;
    buttons.OKButton = new QPushButton(okCaption, dialog);
    buttons.OKButton->setObjectName("OKButton");
    buttons.OKButton->setDefault(true);
    // The signal below reports later changes only, so the starting text is checked here.
    buttons.OKButton->setEnabled(!box->text().isEmpty());
    buttons.CancelButton = new QPushButton("&Cancel", dialog);
    buttons.CancelButton->setObjectName("CancelButton");
    QPushButton* ok = buttons.OKButton;
    QObject::connect(box, &QLineEdit::textChanged, ok,
                     [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    buttons.Row = new QHBoxLayout;
    buttons.Row->addStretch();
    buttons.Row->addWidget(buttons.OKButton);
    buttons.Row->addWidget(buttons.CancelButton);
    return buttons;
}
