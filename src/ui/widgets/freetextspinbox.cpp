/*
 * Lets any text stand in the box and reads it as a number only for spinning. A spin writes its
 * result through setText, so textChanged comes before spun.
 */
#include "freetextspinbox.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "project/settingsrules.h"

FreeTextSpinBox::FreeTextSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, &FreeTextSpinBox::textChanged);
}

void FreeTextSpinBox::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    // Raised to the minimum if lower, since std::clamp needs ordered bounds. The text in the box
    // is not adjusted.
    m_maximum = std::max(minimum, maximum);
}

QString FreeTextSpinBox::text() const {
    return lineEdit()->text();
}

void FreeTextSpinBox::setText(const QString& text) {
    // Setting equal text again would still move the cursor to the end.
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

int FreeTextSpinBox::currentNumber() const {
    const std::optional<double> value = ReadNumberText(text());
    if (!value)
        return m_minimum;
    // Clamped as a double, so a huge number cannot overflow the int. Halves round to even by
    // default: 2.5 counts as 2, and one step up gives 3.
    const double clamped = std::clamp(std::nearbyint(*value), double(m_minimum), double(m_maximum));
    return int(clamped);
}

void FreeTextSpinBox::stepBy(int steps) {
    // An empty box has no number to step from: the first spin gives the bottom.
    if (!ReadNumberText(text())) {
        setText(QString::number(m_minimum));
        emit spun();
        return;
    }
    // The sum is formed in long long, so a large step near the int limits cannot overflow.
    const long long next =
        std::clamp<long long>(currentNumber() + static_cast<long long>(steps), m_minimum, m_maximum);
    setText(QString::number(next));
    emit spun();
}

QAbstractSpinBox::StepEnabled FreeTextSpinBox::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    const int value = currentNumber();
    StepEnabled flags = StepNone;
    // An empty box counts as the minimum; up stays enabled even when both bounds are equal, so a
    // spin can fill it.
    if (value < m_maximum || text().isEmpty())
        flags |= StepUpEnabled;
    if (value > m_minimum)
        flags |= StepDownEnabled;
    return flags;
}

QValidator::State FreeTextSpinBox::validate(QString&, int&) const {
    return QValidator::Acceptable; // the window's change rule checks the text
}

void FreeTextSpinBox::fixup(QString&) const {}
