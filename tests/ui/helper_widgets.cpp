/*
 * Lets tests find controls by object name, read them as text and set or type values without
 * knowing the widget class. The functions try one class after another with qobject_cast, and
 * editorOf gives line edits and spin boxes a common path.
 */
#include "helper_widgets.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace WidgetProbe {

namespace {

QLineEdit* editorOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    // A spin box keeps its text in an inner line edit, found here as a child.
    if (qobject_cast<QAbstractSpinBox*>(control))
        return control->findChild<QLineEdit*>();
    return nullptr;
}

} // namespace

QWidget* find(QWidget* root, const QString& name) {
    // findChild searches only below the root, so the root's own name is compared first.
    QWidget* control = root->objectName() == name ? root : root->findChild<QWidget*>(name);
    if (!control)
        qWarning("no control named %s", qPrintable(name));
    return control;
}

QString shownValue(QWidget* control) {
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? "1" : "0";
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->currentText();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (QLineEdit* edit = editorOf(control))
        return edit->text();
    return QString();
}

QString listItems(QWidget* control) {
    QStringList items;
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
    }
    return items.join('|');
}

bool shownOnItsPage(QWidget* control) {
    QWidget* page = control;
    // Climbs to the page directly inside a stacked widget, or to the top window. Visibility is
    // judged relative to that page, so a control on a page not currently in front can still count
    // as shown.
    while (page->parentWidget() && !qobject_cast<QStackedWidget*>(page->parentWidget()))
        page = page->parentWidget();
    return control == page ? !control->isHidden() : control->isVisibleTo(page);
}

void setValue(QWidget* control, const QString& value) {
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(value == "1");
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(value.toInt());
    else if (QLineEdit* edit = editorOf(control))
        edit->setText(value);
}

void typeInto(QWidget* control, const QString& text) {
    QLineEdit* edit = editorOf(control);
    if (!edit)
        return;
    edit->setFocus();
    // Selecting everything lets one Backspace empty the box, and key events trigger handlers for
    // user edits that setText would not.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace WidgetProbe
