/*
 * Stacks two labelled code boxes above the Close button and the hint line, which come from
 * CodeEditorDialog along with the text check. Widgets are placed by hand, not by a layout: the
 * constructor gives starting positions, and resizeEvent then derives each position from the widget
 * above it.
 */
#include "frmhtml.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/widgets/plaintextbox.h"

namespace {

QLabel* boldLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

frmHTML::frmHTML(MessageService& messages, QWidget* parent)
    : CodeEditorDialog(messages,
                       QStringLiteral("Click the right Mouse Button on the Text Fields for more Options."),
                       parent) {
    setObjectName(QStringLiteral("frmHTML"));
    lblHeader = boldLabel(this, QStringLiteral("lblHeader"), QStringLiteral("Header"));
    lblHeader->setGeometry(8, 0, 482, 17);
    // The header box must be added before the footer box: the base class checks its boxes in that
    // order and gives focus to the first.
    textHeader = addCodeBox(QStringLiteral("textHeader"));
    textHeader->setGeometry(8, 16, 482, 140);
    lblFooter = boldLabel(this, QStringLiteral("lblFooter"), QStringLiteral("Footer"));
    lblFooter->setGeometry(8, 160, 482, 17);
    textFooter = addCodeBox(QStringLiteral("textFooter"));
    textFooter->setGeometry(8, 177, 482, 140);
    resize(498, 362);
}

void frmHTML::setTexts(const QString& header, const QString& footer) {
    textHeader->setText(header);
    textFooter->setText(footer);
}

QString frmHTML::header() const {
    return textHeader->text();
}

QString frmHTML::footer() const {
    return textFooter->text();
}

void frmHTML::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int m = textHeader->x();
    const int boxWidth = w - 2 * m;
    // The two boxes share the height left over by fixed parts and gaps. At the initial 498 x 362
    // this is (362 - 12 - 21 - 34 - 14 - 4) / 2 = 138, and boxWidth is 498 - 16 = 482.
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
    // From here the order matters, as each step reads what the one before has set. With boxes 138
    // high the footer label lands at 16 + 138 + 4 = 158, its box at 175 and the button at 317.
    lblFooter->move(lblFooter->x(), textHeader->y() + textHeader->height() + 4);
    textFooter->move(textFooter->x(), lblFooter->y() + lblFooter->height());
    const int buttonTop = textFooter->y() + textFooter->height() + 4;
    btnClose->move(textFooter->x() + textFooter->width() - btnClose->width(), buttonTop);
    lblInfo->move(w / 2 - lblInfo->width() / 2, buttonTop + btnClose->height() + 4);
}
