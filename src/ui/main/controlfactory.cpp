/*
 * Lays out the controls that several settings pages share, using the small makers of the header.
 * Results go back through references to the caller's pointers.
 */
#include "controlfactory.h"

#include <QGridLayout>
#include <QStyle>

namespace Controls {

QHBoxLayout* backdropRow(QWidget* parent, const char* textName, const char* buttonName, QLineEdit*& text,
                         QPushButton*& browse) {
    auto* row = new QHBoxLayout;
    text = Controls::text(parent, textName);
    browse = button(parent, buttonName, QString());
    browse->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    row->addWidget(text);
    row->addWidget(browse);
    return row;
}

// The struct is const, but its members are references, so the assignments below set the caller's
// own pointers. The group must not have a layout yet, as the new grid is installed on it.
void fillPageSettingsGroup(QGroupBox* group, const PageSettingsControls& controls,
                           const PageSettingsNames& names) {
    auto* grid = new QGridLayout(group);
    controls.head = button(group, names.head, "<HEAD>...");
    controls.body = button(group, names.body, "<BODY>...");
    grid->addWidget(controls.head, 0, 0);
    grid->addWidget(controls.body, 0, 1);
    controls.setColors = check(group, names.setColors, "Set Colors");
    controls.colors = button(group, names.colors, "Colors...");
    grid->addWidget(controls.setColors, 1, 0);
    grid->addWidget(controls.colors, 1, 1);
    grid->addWidget(label(group, nullptr, "Backdrop Image"), 2, 0, 1, 2);
    grid->addLayout(backdropRow(group, names.backdrop, names.browse, controls.backdrop, controls.browse), 3,
                    0, 1, 2);
    // Row 4 is empty and takes the spare height, which keeps the controls together at the top.
    grid->setRowStretch(4, 1);
}

} // namespace Controls
