#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Generic looks at a window's controls by object name, for table-driven UI tests.
namespace WidgetProbe {

// The control called name below root; fails the test (QFAIL-style message) when missing.
QWidget* find(QWidget* root, const QString& name);

// What the control shows: a check box "0"/"1", a list its selected text, a text
// box or spin box its text, a label its text.
QString shownValue(QWidget* control);

// The entries of a list, joined by "|".
QString listItems(QWidget* control);

// Shown as far as its own tab page goes: hidden neither itself nor by a frame
// around it (the tab page itself may be a page not currently selected).
bool shownOnItsPage(QWidget* control);

// Sets a control the way a user edit would arrive: a check box ticked or not
// ("0"/"1"), a list's entry by index, a text box's whole text (as a paste).
void setValue(QWidget* control, const QString& value);

// Types text key by key into a text box or spin box after emptying it.
void typeInto(QWidget* control, const QString& text);

} // namespace WidgetProbe
