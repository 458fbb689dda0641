#pragma once

#include <QDialog>

#include "project/imagelistops.h"

class ImageList;
class QProgressBar;
class QPushButton;

// "Shuffling Images...": moves the rows at random with a progress bar and Stop. From
// the 250th move on, events are handled before every move, so Stop can reach it.
class frmShuffleImages : public QDialog {
    Q_OBJECT
public:
    explicit frmShuffleImages(QWidget* parent = nullptr);

    // Shows the window modally and shuffles once it is up; true when every move was made.
    bool ShowShuffle(ImageList& list, const UniformRandom& random);
    // The moves themselves, with progress and Stop; true when not stopped.
    bool RunShuffle(ImageList& list, const UniformRandom& random);

    bool StopRequested = false;
    QProgressBar* pbProgress = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void reject() override;
};
