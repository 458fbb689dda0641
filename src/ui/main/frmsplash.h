#pragma once

#include <QWidget>

class QProgressBar;

// The start-up window: a picture, a line of text and the progress bar pb1.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);

    QProgressBar* pb1 = nullptr;

    // Sets the bar and lets the window repaint.
    void SetProgress(int value);
};
