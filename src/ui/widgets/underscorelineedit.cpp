/*
 * Swaps a key press whose text is one blank for an underscore press with the same modifiers and
 * repeat data.
 */
#include "underscorelineedit.h"

#include <QKeyEvent>

void UnderscoreLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->text() == QLatin1String(" ")) {
        QKeyEvent underscore(event->type(), Qt::Key_Underscore, event->modifiers(), QStringLiteral("_"),
                             event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&underscore);
        return;
    }
    QLineEdit::keyPressEvent(event);
}
