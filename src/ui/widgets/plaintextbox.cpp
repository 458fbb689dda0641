#include "plaintextbox.h"

#include <QStringList>
#include <QTextBlock>

#include "project/editorrules.h"

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void PlainTextBox::setText(const QString& text) {
    m_given = text;
    // Change handlers that run while the box fills read the given text.
    m_filling = true;
    setPlainText(text);
    m_filling = false;
    m_shownWhenGiven = shownText();
}

QString PlainTextBox::text() const {
    if (m_filling)
        return m_given;
    const QString shown = shownText();
    return shown == m_shownWhenGiven ? m_given : shown;
}

QString PlainTextBox::shownText() const {
    // Each block is one line as it stands; reading the document as plain text would
    // turn no-break spaces into blanks.
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return TextBoxLineBreaks(lines.join(QLatin1Char('\n')));
}
