#pragma once

#include <QPlainTextEdit>

// A multi-line text box that gives back exactly what it holds: every character as it
// stands (a no-break space stays one) and its line breaks as CR LF. Until the user
// edits it, it gives back the very text it was given, so showing a text and reading
// it back never changes it, whatever its line breaks were.
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

private:
    // The lines the box shows, joined by CR LF.
    QString shownText() const;

    QString m_given;
    QString m_shownWhenGiven;
    bool m_filling = false;
};
