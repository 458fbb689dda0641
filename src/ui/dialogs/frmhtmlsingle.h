#pragma once

#include <QDialog>

#include "ui/widgets/plaintextbox.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class MessageService;
class ucPopupMenu;

// What the two code editors share: a title bar without a control box, the grey
// hint, the tag menu, and Close (also Esc and the window system's close request),
// which refuses while a box holds "]]>" and otherwise only hides the window.
class CodeEditorDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* btnClose = nullptr;
    QLabel* lblInfo = nullptr;
    ucPopupMenu* popupMenu = nullptr;

    // True when the window hid (no "]]>" in any box).
    bool btnClose_Click();
    void reject() override;

protected:
    CodeEditorDialog(MessageService& messages, const QString& hint, QWidget* parent);
    // Multi-line, wrapping, with the tag menu; it gives back exactly what it holds.
    PlainTextBox* addCodeBox(const QString& name);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MessageService& m_messages;
    QList<QPlainTextEdit*> m_boxes; // checked in this order; the first gets the focus
    bool m_shownOnce = false;
};

// The editor of one block of user code. The caller sets the title and textHTML,
// shows it modally and reads textHTML back; there is no Cancel.
class frmHTMLSingle : public CodeEditorDialog {
    Q_OBJECT
public:
    explicit frmHTMLSingle(MessageService& messages, QWidget* parent = nullptr);

    PlainTextBox* textHTML = nullptr;

    void setText(const QString& text);
    QString text() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The "]]>" refusal the code editors share: shows the message, selects the three
// characters in box and gives it the focus. True when the text is clean.
bool CheckCodeText(MessageService& messages, QPlainTextEdit* box);
