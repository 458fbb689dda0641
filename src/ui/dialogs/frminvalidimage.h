#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The answers of the invalid-image dialog.
enum InvalidImageChoice : int { InvalidImageRemove = 3, InvalidImageRetry = 4, InvalidImageIgnore = 5 };

// "Corrupted Image": the selected gallery image cannot be loaded; Retry, Remove or
// Ignore. Enter is Retry; Esc and the close box are Ignore.
class frmInvalidImage : public QDialog {
    Q_OBJECT
public:
    explicit frmInvalidImage(QWidget* parent = nullptr);

    // Shows the dialog modally over owner with the image's name; the answer.
    int ShowDialog(QWidget* owner, const QString& imageName);

    int Result = 0;
    QLabel* lblImageName = nullptr;
    QPushButton* btnRetry = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnIgnore = nullptr;

    void answer(int choice);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};
