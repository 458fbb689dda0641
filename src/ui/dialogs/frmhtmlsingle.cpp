/*
 * Provides the shared base of the code editor windows and the editor with a single box. Subclasses
 * register their boxes through addCodeBox; every way of closing, be it the button, Esc or a window
 * close request, then leads to btnClose_Click, which checks the boxes in turn and hides the window
 * only if all pass. Layout is left to each subclass's resizeEvent, which relies on the button and
 * hint sizes set in the base constructor.
 */
#include "frmhtmlsingle.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "platform/messageservice.h"
#include "project/editorrules.h"
#include "ucpopupmenu.h"

// Returns true if the text may be kept. Otherwise it reports the problem and leaves the offending
// characters selected, ready to be overtyped.
bool CheckCodeText(MessageService& messages, QPlainTextEdit* box) {
    const int at = FindCDataTerminator(box->toPlainText());
    if (at < 0)
        return true;
    messages.show(QStringLiteral("Custom code may not contain the string \"]]>\". Please edit your code "
                                 "accordingly."),
                  QStringLiteral("Invalid Characters found"), MessageIcon::Critical, MessageButtons::Ok);
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(at);
    // The terminator is three characters long: in "ab]]>" it is found at 2, and the selection runs
    // from 2 to 5.
    cursor.setPosition(at + 3, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    return false;
}

CodeEditorDialog::CodeEditorDialog(MessageService& messages, const QString& hint, QWidget* parent)
    : QDialog(parent), m_messages(messages) {
    // A title bar without a control box; the window is resizable and in the taskbar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter types a line break; it never presses Close.
    btnClose->setAutoDefault(false);
    btnClose->setDefault(false);
    btnClose->resize(81, 21);
    lblInfo = new QLabel(hint, this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("color: grey;"));
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->adjustSize();
    // The width fits the hint text while the height is fixed at 14, which the resize calculations
    // subtract.
    lblInfo->resize(lblInfo->width(), 14);
    popupMenu = new ucPopupMenu(this);
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
}

PlainTextBox* CodeEditorDialog::addCodeBox(const QString& name) {
    auto* box = new PlainTextBox(this);
    box->setObjectName(name);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    popupMenu->attach(box);
    // The order of this list is the order of checking, and its first box receives the focus on
    // show.
    m_boxes.append(box);
    return box;
}

bool CodeEditorDialog::btnClose_Click() {
    for (QPlainTextEdit* box : m_boxes) {
        // Stopping at the first bad box shows one message at a time and leaves the focus in that
        // box.
        if (!CheckCodeText(m_messages, box))
            return false;
    }
    done(QDialog::Accepted);
    return true;
}

void CodeEditorDialog::reject() {
    // Esc must not get around the text check, so the base reject() is not called.
    btnClose_Click();
}

void CodeEditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window is centred on its parent only once; later it reappears where the user left it.
    if (!m_shownOnce && parentWidget()) {
        m_shownOnce = true;
        move(parentWidget()->geometry().center() - rect().center());
    }
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();
}

void CodeEditorDialog::closeEvent(QCloseEvent* event) {
    // A close request runs the same check and only hides; the window stays loaded.
    event->ignore();
    btnClose_Click();
}

frmHTMLSingle::frmHTMLSingle(MessageService& messages, QWidget* parent)
    : CodeEditorDialog(messages,
                       QStringLiteral("Click the right Mouse Button on the Text Field for more Options."),
                       parent) {
    setObjectName(QStringLiteral("frmHTMLSingle"));
    textHTML = addCodeBox(QStringLiteral("textHTML"));
    textHTML->setGeometry(2, 7, 425, 220);
    resize(429, 270);
}

void frmHTMLSingle::setText(const QString& text) {
    textHTML->setText(text);
}

QString frmHTMLSingle::text() const {
    return textHTML->text();
}

void frmHTMLSingle::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int m = textHTML->x();
    // A size the layout cannot give (too small a window) is skipped; the rest still moves.
    const int boxWidth = w - 2 * m;
    // At the initial height of 270 this gives 270 - 12 - 21 - 14 - 4 = 219, which puts the button
    // at 7 + 219 + 4 = 230 and the hint at 255.
    const int boxHeight = h - 12 - btnClose->height() - lblInfo->height() - 4;
    if (boxWidth >= 0)
        textHTML->resize(boxWidth, textHTML->height());
    if (boxHeight >= 0)
        textHTML->resize(textHTML->width(), boxHeight);
    // Read back from the box rather than from boxHeight, so it also holds when the resize was
    // skipped.
    const int buttonTop = textHTML->y() + textHTML->height() + 4;
    btnClose->move(textHTML->x() + textHTML->width() - btnClose->width(), buttonTop);
    lblInfo->move(w / 2 - lblInfo->width() / 2, buttonTop + btnClose->height() + 4);
}
