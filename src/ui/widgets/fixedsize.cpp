#include "fixedsize.h"

#include <QLayout>
#include <QWidget>

void FixDialogSize(QWidget* window, QSize designSize) {
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->ensurePolished();
    // Nested layouts keep the sizes of what they held before until the layout runs.
    if (QLayout* layout = window->layout())
        layout->activate();
    QSize size = designSize.expandedTo(window->sizeHint()).expandedTo(window->minimumSizeHint());
    if (window->hasHeightForWidth())
        size.setHeight(qMax(size.height(), window->heightForWidth(size.width())));
    window->setFixedSize(size);
}
