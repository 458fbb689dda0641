#pragma once

#include <QDialog>

class QPushButton;
class UnderscoreLineEdit;

// "Find Image": asks for the name of an image. The text is kept between uses, so a
// repeated search needs only Enter.
class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(QWidget* parent = nullptr);

    // The title to find; "" when the dialog was cancelled.
    QString SearchTitle;

    UnderscoreLineEdit* textTitle = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};
