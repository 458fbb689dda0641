#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program shuts down; lblMessage names the step.
class frmShutdown : public QWidget {
    Q_OBJECT
public:
    explicit frmShutdown(QWidget* owner = nullptr);

    QLabel* lblMessage = nullptr;
};
