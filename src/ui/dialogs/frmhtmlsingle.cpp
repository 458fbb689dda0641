#include "frmhtmlsingle.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "platform/messageservice.h"
#include "project/editorrules.h"
#include "ucpopupmenu.h"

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
    cursor.setPosition(at + 3, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    return false;
}

frmHTMLSingle::frmHTMLSingle(MessageService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages) {
    setObjectName(QStringLiteral("frmHTMLSingle"));
    // A title bar without a control box; the window is resizable and in the taskbar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    textHTML = new QPlainTextEdit(this);
    textHTML->setObjectName(QStringLiteral("textHTML"));
    textHTML->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textHTML->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textHTML->setGeometry(2, 7, 425, 220);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setDefault(false);
    btnClose->resize(81, 21);
    lblInfo =
        new QLabel(QStringLiteral("Click the right Mouse Button on the Text Field for more Options."), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("color: grey;"));
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->adjustSize();
    lblInfo->resize(lblInfo->width(), 14);
    popupMenu = new ucPopupMenu(this);
    popupMenu->attach(textHTML);
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    resize(429, 270);
}

void frmHTMLSingle::setText(const QString& text) {
    textHTML->setPlainText(text);
}

QString frmHTMLSingle::text() const {
    return TextBoxLineBreaks(textHTML->toPlainText());
}

bool frmHTMLSingle::btnClose_Click() {
    if (!CheckCodeText(m_messages, textHTML))
        return false;
    done(QDialog::Accepted);
    return true;
}

void frmHTMLSingle::reject() {
    btnClose_Click();
}

void frmHTMLSingle::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shownOnce && parentWidget()) {
        m_shownOnce = true;
        move(parentWidget()->geometry().center() - rect().center());
    }
    textHTML->setFocus();
}

void frmHTMLSingle::closeEvent(QCloseEvent* event) {
    // A close request runs the same check and only hides; the window stays loaded.
    event->ignore();
    btnClose_Click();
}

void frmHTMLSingle::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int m = textHTML->x();
    // A size the layout cannot give (too small a window) is skipped; the rest still moves.
    const int boxWidth = w - 2 * m;
    const int boxHeight = h - 12 - btnClose->height() - lblInfo->height() - 4;
    if (boxWidth >= 0)
        textHTML->resize(boxWidth, textHTML->height());
    if (boxHeight >= 0)
        textHTML->resize(textHTML->width(), boxHeight);
    const int buttonTop = textHTML->y() + textHTML->height() + 4;
    btnClose->move(textHTML->x() + textHTML->width() - btnClose->width(), buttonTop);
    lblInfo->move(w / 2 - lblInfo->width() / 2, buttonTop + btnClose->height() + 4);
}
