#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/freetextspinbox.h"

// Small makers for the settings controls: each gets its object name, so tests and
// style sheets find a control by the name the rest of the program uses.
namespace Controls {

inline QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                           const QString& tip = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

inline QComboBox* list(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

inline QLineEdit* text(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

inline FreeTextSpinBox* number(QWidget* parent, const char* name) {
    auto* box = new FreeTextSpinBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(80);
    return box;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(name);
    return l;
}

inline QGroupBox* group(QWidget* parent, const char* name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

inline QWidget* panel(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// A backdrop path box with its browse button beside it.
QHBoxLayout* backdropRow(QWidget* parent, const char* textName, const char* buttonName, QLineEdit*& text,
                         QPushButton*& browse);

// The page settings of a page kind: HEAD and BODY code buttons, the "Set Colors"
// switch with its button, and the backdrop image.
struct PageSettingsControls {
    QPushButton*& head;
    QPushButton*& body;
    QCheckBox*& setColors;
    QPushButton*& colors;
    QLineEdit*& backdrop;
    QPushButton*& browse;
};
struct PageSettingsNames {
    const char* head;
    const char* body;
    const char* setColors;
    const char* colors;
    const char* backdrop;
    const char* browse;
};
void fillPageSettingsGroup(QGroupBox* group, const PageSettingsControls& controls,
                           const PageSettingsNames& names);

} // namespace Controls
