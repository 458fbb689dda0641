#pragma once

#include <QSize>

class QWidget;

// Makes a window a fixed one: it takes designSize, or more where its contents need
// more, and the user cannot drag its border to another size. Called again after the
// contents changed, it fits the window to them anew.
void FixDialogSize(QWidget* window, QSize designSize = QSize());
