#pragma once

#include <QString>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The buttons of a dialog that asks for a name: an OK button (the default button,
// enabled only while the box holds text) and a Cancel button, in a row on the right.
struct NameDialogButtons {
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QBoxLayout* Row = nullptr;
};
NameDialogButtons makeNameDialogButtons(QWidget* dialog, QLineEdit* box, const QString& okCaption);
