#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class MessageService;
class ucPopupMenu;

// The editor of one block of user code. The caller sets the title and textHTML,
// shows it modally and reads textHTML back; there is no Cancel. Close (also Esc and
// the window system's close request) refuses while the text holds "]]>".
class frmHTMLSingle : public QDialog {
    Q_OBJECT
public:
    explicit frmHTMLSingle(MessageService& messages, QWidget* parent = nullptr);

    QPlainTextEdit* textHTML = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblInfo = nullptr;
    ucPopupMenu* popupMenu = nullptr;

    void setText(const QString& text);
    QString text() const;

    // True when the window hid (no "]]>" in the text).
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

// The "]]>" refusal the code editors share: shows the message, selects the three
// characters in box and gives it the focus. True when the text is clean.
bool CheckCodeText(MessageService& messages, QPlainTextEdit* box);
