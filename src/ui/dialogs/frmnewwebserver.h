#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The name prompt of the profile window's New button. Opens holding "Server" with
// the whole text selected; OK is available while the text is not empty.
class frmNewWebServer : public QDialog {
    Q_OBJECT
public:
    explicit frmNewWebServer(QWidget* parent = nullptr);

    QLineEdit* textServerName = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    bool IsCancelled() const { return m_cancelled; }
    // The accepted name, unchanged (not trimmed).
    QString GetServerName() const { return m_serverName; }

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QString m_serverName;
    bool m_cancelled = true;
};
