/*
 * Sets a button's colour through a style sheet, which replaces any sheet the button had.
 */
#include "colourbutton.h"

#include <QColor>
#include <QPushButton>

void ShowColourOnButton(QPushButton* button, const QColor& colour) {
    // Lightness runs from 0 to 255: black gets a white caption, white a black one.
    const QString caption = colour.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black");
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid "
                                         "#808080; padding: 2px 8px; }"
                                         "QPushButton:pressed { border-style: inset; border-width: 2px; }")
                              .arg(colour.name(), caption));
}
