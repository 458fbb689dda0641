#pragma once

#include <QAbstractSpinBox>

// A text box with an up-down spinner bound to it. The text is free: it may be
// empty or hold a fraction while the user types, and the window's change rule
// decides what stays. A spin steps the number in the box by 1 within the range
// and writes it back as text, so the rule runs as for typing.
class FreeTextSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit FreeTextSpinBox(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    QString text() const;
    void setText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    // Every change of the text, typed, spun or set by code.
    void textChanged(const QString& text);
    // Only a spin (the spinner's own change event).
    void spun();

protected:
    StepEnabled stepEnabled() const override;

private:
    int currentNumber() const;

    int m_minimum = 0;
    int m_maximum = 99999;
};
