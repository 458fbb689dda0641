/*
 * Builds the images page: on the left the image list with two rows of commands under it, on the
 * right a narrow preview column. The list view gets no model and the buttons no handlers in this
 * function; it creates the controls, stores them in the window's members and lays them out.
 */
#include "frmmain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/main/controlfactory.h"

using namespace Controls;

QWidget* frmMain::buildImagesTab() {
    QWidget* tab = panel(nullptr, "frmImages");
    auto* layout = new QHBoxLayout(tab);

    auto* left = new QVBoxLayout;
    lvImagesList = new QTreeView(tab);
    lvImagesList->setObjectName("lvImagesList");
    // The tree view serves as a flat table: without root decoration no space is kept for expand
    // arrows.
    lvImagesList->setRootIsDecorated(false);
    // The view may measure one row and reuse its height, which keeps long lists fast; this holds
    // only while all rows are equally high.
    lvImagesList->setUniformRowHeights(true);
    lvImagesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click in any column selects the whole row, so a selection stands for images and not for
    // single cells.
    lvImagesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvImagesList->setAllColumnsShowFocus(true);
    left->addWidget(lvImagesList, 1);

    auto* commands = new QHBoxLayout;
    btnImagesAddFiles = button(tab, "btnImagesAddFiles", "Add Files...", "Add Files to the Gallery");
    btnImagesAddFolder =
        button(tab, "btnImagesAddFolder", "Add Folder...", "Add Folder Contents to the Gallery");
    btnImagesRename = button(tab, "btnImagesRename", "Rename...", "Rename one or all Images");
    btnImagesFind = button(tab, "btnImagesFind", "Find...", "Find an Image in the Gallery");
    btnImagesDescriptions =
        button(tab, "btnImagesDescriptions", "Descriptions...", "Display Image Descriptions Toolbox");
    // The braces copy the pointers, so these buttons have to exist before the loop; their order
    // here is the order on screen.
    for (QPushButton* b :
         {btnImagesAddFiles, btnImagesAddFolder, btnImagesRename, btnImagesFind, btnImagesDescriptions})
        commands->addWidget(b);
    commands->addStretch();
    left->addLayout(commands);

    auto* order = new QHBoxLayout;
    btnImagesMoveUp = button(tab, "btnImagesMoveUp", QString(), "Move up currently selected Image(s)");
    btnImagesMoveUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    btnImagesMoveDown = button(tab, "btnImagesMoveDown", QString(), "Move down currently selected Image(s)");
    btnImagesMoveDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btnImagesShuffle = button(tab, "btnImagesShuffle", "Shuffle", "Shuffle Images to create a random Order");
    btnImagesRemove = button(tab, "btnImagesRemove", "Remove", "Remove selected Images from the Gallery");
    btnImagesRemoveAll =
        button(tab, "btnImagesRemoveAll", "Remove All", "Remove all Images from the Gallery");
    for (QPushButton* b :
         {btnImagesMoveUp, btnImagesMoveDown, btnImagesShuffle, btnImagesRemove, btnImagesRemoveAll})
        order->addWidget(b);
    // The stretch separates the buttons from the sorting list, which ends up at the right edge.
    order->addStretch();
    order->addWidget(label(tab, nullptr, "Sorting"));
    comboImagesSortingOrder = list(tab, "comboImagesSortingOrder");
    order->addWidget(comboImagesSortingOrder);
    left->addLayout(order);
    // Only the left side has a stretch factor, so a wider window widens the list and not the
    // preview column.
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    checkImagesPreview = check(tab, "checkImagesPreview", "Preview");
    right->addWidget(checkImagesPreview);
    pbImagesPreview = label(tab, "pbImagesPreview", QString());
    // The label keeps this size whatever it shows, so the column does not jump between images.
    // With the centring below, a picture 100 pixels high has 30 pixels above and below it.
    pbImagesPreview->setFixedSize(160, 160);
    pbImagesPreview->setAlignment(Qt::AlignCenter);
    pbImagesPreview->setFrameShape(QFrame::StyledPanel);
    right->addWidget(pbImagesPreview);
    lblImagesSize = label(tab, "lblImagesSize", QString());
    right->addWidget(lblImagesSize);
    btnImagesFilters = button(tab, "btnImagesFilters", "Filters...");
    btnImagesWatermark = button(tab, "btnImagesWatermark", "Watermark...");
    right->addWidget(btnImagesFilters);
    right->addWidget(btnImagesWatermark);
    right->addStretch();
    layout->addLayout(right);
    return tab;
}
