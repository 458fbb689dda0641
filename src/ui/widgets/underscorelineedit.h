#pragma once

#include <QLineEdit>

class QBoxLayout;
class QPushButton;

// A text box in which a typed blank arrives as "_" (image names become file names);
// pasted text keeps its blanks.
class UnderscoreLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The buttons of a dialog that asks for a name: an OK button (the default button,
// enabled only while the box holds text) and a Cancel button, in a row on the right.
struct NameDialogButtons {
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QBoxLayout* Row = nullptr;
};
NameDialogButtons makeNameDialogButtons(QWidget* dialog, QLineEdit* box, const QString& okCaption);
