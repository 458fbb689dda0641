#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class MessageService;
class ucPopupMenu;

// The editor of a header and footer pair of user code. The caller sets the title
// and both boxes, shows it modally and reads both back; there is no Cancel. Close
// (also Esc and the window system's close request) refuses while either text holds
// "]]>", the header's first.
class frmHTML : public QDialog {
    Q_OBJECT
public:
    explicit frmHTML(MessageService& messages, QWidget* parent = nullptr);

    QLabel* lblHeader = nullptr;
    QPlainTextEdit* textHeader = nullptr;
    QLabel* lblFooter = nullptr;
    QPlainTextEdit* textFooter = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblInfo = nullptr;
    ucPopupMenu* popupMenu = nullptr;

    void setTexts(const QString& header, const QString& footer);
    QString header() const;
    QString footer() const;

    bool btnClose_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MessageService& m_messages;
    bool m_shownOnce = false;
};
