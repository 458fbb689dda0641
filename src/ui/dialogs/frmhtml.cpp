#include "frmhtml.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frmhtmlsingle.h"
#include "platform/messageservice.h"
#include "project/editorrules.h"
#include "ucpopupmenu.h"

namespace {

QPlainTextEdit* codeBox(QWidget* parent, const QString& name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QLabel* boldLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

frmHTML::frmHTML(MessageService& messages, QWidget* parent) : QDialog(parent), m_messages(messages) {
    setObjectName(QStringLiteral("frmHTML"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblHeader = boldLabel(this, QStringLiteral("lblHeader"), QStringLiteral("Header"));
    lblHeader->setGeometry(8, 0, 482, 17);
    textHeader = codeBox(this, QStringLiteral("textHeader"));
    textHeader->setGeometry(8, 16, 482, 140);
    lblFooter = boldLabel(this, QStringLiteral("lblFooter"), QStringLiteral("Footer"));
    lblFooter->setGeometry(8, 160, 482, 17);
    textFooter = codeBox(this, QStringLiteral("textFooter"));
    textFooter->setGeometry(8, 177, 482, 140);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setDefault(false);
    btnClose->resize(81, 21);
    lblInfo =
        new QLabel(QStringLiteral("Click the right Mouse Button on the Text Fields for more Options."), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("color: grey;"));
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->adjustSize();
    lblInfo->resize(lblInfo->width(), 14);
    popupMenu = new ucPopupMenu(this);
    popupMenu->attach(textHeader);
    popupMenu->attach(textFooter);
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    resize(498, 362);
}

void frmHTML::setTexts(const QString& header, const QString& footer) {
    textHeader->setPlainText(header);
    textFooter->setPlainText(footer);
}

QString frmHTML::header() const {
    return TextBoxLineBreaks(textHeader->toPlainText());
}

QString frmHTML::footer() const {
    return TextBoxLineBreaks(textFooter->toPlainText());
}

bool frmHTML::btnClose_Click() {
    if (!CheckCodeText(m_messages, textHeader) || !CheckCodeText(m_messages, textFooter))
        return false;
    done(QDialog::Accepted);
    return true;
}

void frmHTML::reject() {
    btnClose_Click();
}

void frmHTML::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shownOnce && parentWidget()) {
        m_shownOnce = true;
        move(parentWidget()->geometry().center() - rect().center());
    }
    textHeader->setFocus();
}

void frmHTML::closeEvent(QCloseEvent* event) {
    event->ignore();
    btnClose_Click();
}

void frmHTML::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int m = textHeader->x();
    const int boxWidth = w - 2 * m;
    const int boxHeight = (h - 12 - btnClose->height() - 2 * lblHeader->height() - lblInfo->height() - 4) / 2;
    // Sizes the window cannot give are skipped; every other step still runs.
    if (boxWidth >= 0) {
        for (QWidget* item : {static_cast<QWidget*>(textHeader), static_cast<QWidget*>(lblHeader),
                              static_cast<QWidget*>(lblFooter), static_cast<QWidget*>(textFooter)})
            item->resize(boxWidth, item->height());
    }
    if (boxHeight >= 0) {
        textHeader->resize(textHeader->width(), boxHeight);
        textFooter->resize(textFooter->width(), boxHeight);
    }
    lblFooter->move(lblFooter->x(), textHeader->y() + textHeader->height() + 4);
    textFooter->move(textFooter->x(), lblFooter->y() + lblFooter->height());
    const int buttonTop = textFooter->y() + textFooter->height() + 4;
    btnClose->move(textFooter->x() + textFooter->width() - btnClose->width(), buttonTop);
    lblInfo->move(w / 2 - lblInfo->width() / 2, buttonTop + btnClose->height() + 4);
}
