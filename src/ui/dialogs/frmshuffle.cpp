/*
 * Shuffles the image list behind a modal progress window. ShowShuffle starts RunShuffle from the
 * window's own event loop; Stop and Esc only raise a flag, which the progress callback checks
 * between moves.
 */
#include "frmshuffle.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "project/imagelist.h"
#include "ui/widgets/fixedsize.h"

frmShuffleImages::frmShuffleImages(QWidget* parent) : QDialog(parent) {
    setObjectName("frmShuffleImages");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* label = new QLabel("Shuffling Images...", this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName("pbProgress");
    pbProgress->setRange(0, 100);
    CancelButton = new QPushButton("&Stop", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setDefault(true);
    connect(CancelButton, &QPushButton::clicked, this, [this] { StopRequested = true; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(pbProgress);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    FixDialogSize(this, QSize(300, 0));
}

bool frmShuffleImages::ShowShuffle(ImageList& list, const UniformRandom& random) {
    bool completed = false;
    // The zero timer fires once exec() is handling events. The captured references stay valid
    // because exec() does not return before accept() has run.
    QTimer::singleShot(0, this, [&] {
        completed = RunShuffle(list, random);
        accept();
    });
    exec();
    return completed;
}

bool frmShuffleImages::RunShuffle(ImageList& list, const UniformRandom& random) {
    StopRequested = false;
    pbProgress->setValue(0);
    return ShuffleImageRows(list, random, [this](qint64 move, qint64 moves) {
        if (move / 250 != 0) {
            QCoreApplication::processEvents();
            if (StopRequested)
                return false;
        }
        // Multiplies before dividing, since the division is integral: move 50 of 200 gives 100 *
        // 50 / 200 = 25, while 50 / 200 would be 0.
        pbProgress->setValue(int(pbProgress->maximum() * move / moves));
        return true;
    });
}

// Esc is Stop.
void frmShuffleImages::reject() {
    // The window stays open, and ShowShuffle closes it after the moves have ended.
    StopRequested = true;
}
