/*
 * Builds the captions page of the main window: two group boxes side by side, one for images and
 * one for thumbnails, with the same six controls in each. One helper fills both groups and writes
 * each control it makes through a reference into the window's own pointer member. SettingsBinder
 * copies those pointers, so the page has to be built before the binder.
 */
#include "frmmain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/main/controlfactory.h"

using namespace Controls;

namespace {

// These are references to the window's pointer members, not copies, so an assignment in
// fillCaptionGroup() lands in the window. The fields come in pairs of the same type, so
// initialisers swapped within a pair still compile.
struct CaptionGroup {
    QCheckBox*& regular;
    QPushButton*& regularButton;
    QComboBox*& placement;
    QComboBox*& alignment;
    QCheckBox*& popup;
    QPushButton*& popupButton;
};

// The names run parallel to the fields of CaptionGroup: 0 and 1 regular, 2 and 3 the lists, 4 and
// 5 popup. The parameter is a plain pointer despite the 6, so a shorter array would be read past
// its end.
void fillCaptionGroup(QGroupBox* g, const CaptionGroup& c, const char* names[6]) {
    auto* grid = new QGridLayout(g);
    c.regular = check(g, names[0], "Regular Caption");
    c.regularButton = button(g, names[1], "Regular Caption...");
    grid->addWidget(c.regular, 0, 0);
    grid->addWidget(c.regularButton, 0, 1);
    grid->addWidget(label(g, nullptr, "Placement"), 1, 0);
    c.placement = list(g, names[2]);
    grid->addWidget(c.placement, 1, 1);
    grid->addWidget(label(g, nullptr, "Alignment"), 2, 0);
    c.alignment = list(g, names[3]);
    grid->addWidget(c.alignment, 2, 1);
    c.popup = check(g, names[4], "Popup Caption");
    c.popupButton = button(g, names[5], "Popup Caption...");
    grid->addWidget(c.popup, 3, 0);
    grid->addWidget(c.popupButton, 3, 1);
    // The controls fill rows 0 to 3; the empty row 4 takes the spare height and keeps them
    // together at the top.
    grid->setRowStretch(4, 1);
}

} // namespace

QWidget* frmMain::buildCaptionsTab() {
    QWidget* tab = panel(nullptr, "frmCaptions");
    auto* layout = new QHBoxLayout(tab);

    frmCaptionsImages = group(tab, "frmCaptionsImages", "Image Caption Settings");
    const char* imageNames[6] = {"checkCaptionsImagesRegular",
                                 "btnCaptionsImagesRegular",
                                 "comboCaptionsImagesRegularPlacement",
                                 "comboCaptionsImagesRegularAlignment",
                                 "checkCaptionsImagesPopup",
                                 "btnCaptionsImagesPopup"};
    fillCaptionGroup(frmCaptionsImages,
                     {checkCaptionsImagesRegular, btnCaptionsImagesRegular,
                      comboCaptionsImagesRegularPlacement, comboCaptionsImagesRegularAlignment,
                      checkCaptionsImagesPopup, btnCaptionsImagesPopup},
                     imageNames);
    layout->addWidget(frmCaptionsImages);

    Frame12 = group(tab, "Frame12", "Thumbnail Caption Settings");
    const char* thumbNames[6] = {"checkCaptionsThumbnailsRegular",
                                 "btnCaptionsThumbnailsRegular",
                                 "comboCaptionsThumbnailsRegularPlacement",
                                 "comboCaptionsThumbnailsRegularAlignment",
                                 "checkCaptionsThumbnailsPopup",
                                 "btnCaptionsThumbnailsPopup"};
    fillCaptionGroup(Frame12,
                     {checkCaptionsThumbnailsRegular, btnCaptionsThumbnailsRegular,
                      comboCaptionsThumbnailsRegularPlacement, comboCaptionsThumbnailsRegularAlignment,
                      checkCaptionsThumbnailsPopup, btnCaptionsThumbnailsPopup},
                     thumbNames);
    layout->addWidget(Frame12);
    return tab;
}
