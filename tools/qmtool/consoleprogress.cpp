/*
 * Replaces message boxes and the progress window with console output: messages go to standard
 * error with an answer fixed by their buttons, progress lines to standard output.
 */
#include "consoleprogress.h"

#include <QTextStream>

MessageAnswer ConsoleMessageService::show(const QString& text, const QString& title, MessageIcon,
                                          MessageButtons buttons) {
    shown.append(text);
    QTextStream(stderr) << title << ": " << QString(text).replace(u'\r', u'\n') << '\n';
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        // No is the second button, so the caller goes on as if the user had declined.
        return MessageAnswer::No;
    case MessageButtons::RetryCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    }
    return MessageAnswer::Ok;
}

void ConsoleProgressWindow::SetText1(const QString& text) {
    if (text != text1() && !text.isEmpty())
        QTextStream(stdout) << text << '\n';
    // Stored only after the comparison above, which needs the previous text.
    MemoryProgressWindow::SetText1(text);
}

void ConsoleProgressWindow::SetText2(const QString& text) {
    if (!m_quiet && text != text2() && !text.isEmpty())
        QTextStream(stdout) << "  " << text << '\n';
    // Passed on even when quiet, which stops only the printing.
    MemoryProgressWindow::SetText2(text);
}
