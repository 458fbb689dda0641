#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class UnderscoreLineEdit;

// "Rename Image(s)": the name base for new image names, for the selected image or
// for all images.
class frmRename : public QDialog {
    Q_OBJECT
public:
    explicit frmRename(QWidget* parent = nullptr);

    // What GetNameBase gives when no base was confirmed.
    static const QString NoNameBase; // "?&null&?"

    // The base confirmed with OK during the last showing; NoNameBase otherwise.
    QString GetNameBase() const { return m_nameBase; }

    UnderscoreLineEdit* textNameBase = nullptr;
    QCheckBox* CheckRenameAll = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QString m_nameBase = NoNameBase;
    bool m_confirmed = false;
};
