#pragma once

#include <QWidget>

class QLabel;

// The please-wait window of the blocking steps; Label1 takes the step text.
class frmInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
