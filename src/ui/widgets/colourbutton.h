#pragma once

class QColor;
class QPushButton;

// Fills the whole face of a button with exactly this colour, inside a plain frame;
// a caption stays readable in black or white, whichever stands out. The style's own
// button face would shade the colour.
void ShowColourOnButton(QPushButton* button, const QColor& colour);
