#pragma once

#include <QLineEdit>

// A text box in which a typed blank arrives as "_" (image names become file names);
// pasted text keeps its blanks.
class UnderscoreLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
