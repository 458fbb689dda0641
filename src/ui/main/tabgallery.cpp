/*
 * Builds the gallery page: title, layout type and its picture on top, then one of two panels, with
 * either frame settings or slide show settings. Both panels are created once and stay in the same
 * vertical layout; hiding one and showing the other switches between them, so the pointers
 * SettingsBinder copied remain valid. The page starts with the single-frame panel, and its slide
 * show options are hidden until the project's state calls for them.
 */
#include "frmmain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/main/controlfactory.h"

using namespace Controls;

QWidget* frmMain::buildGalleryTab() {
    // The page has no parent yet: the caller takes the returned widget and has to place it in the
    // window. Controls put into its layouts become its descendants and are destroyed with it.
    QWidget* tab = panel(nullptr, "frmGallery");
    auto* layout = new QVBoxLayout(tab);

    auto* general = new QGridLayout;
    general->addWidget(label(tab, nullptr, "Gallery Title"), 0, 0);
    textGalleryTitle = text(tab, "textGalleryTitle");
    general->addWidget(textGalleryTitle, 0, 1, 1, 2);
    general->addWidget(label(tab, nullptr, "Layout Type"), 1, 0);
    comboGalleryLayoutType = list(tab, "comboGalleryLayoutType");
    general->addWidget(comboGalleryLayoutType, 1, 1);
    picLayoutType = label(tab, "picLayoutType", QString());
    picLayoutType->setFixedSize(64, 48);
    // The picture covers rows 1 and 2 of column 2. Row 2 holds nothing else, so the picture can be
    // taller than the list beside it, and the buttons have to start at row 3.
    general->addWidget(picLayoutType, 1, 2, 2, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    btnGalleryInfo = button(tab, "btnGalleryInfo", "About this Gallery...");
    btnGalleryHEAD = button(tab, "btnGalleryHEAD", "<HEAD>...");
    btnGalleryFileNameSettings =
        button(tab, "btnGalleryFileNameSettings", "P&ath and File Name Settin&gs...");
    buttons->addWidget(btnGalleryInfo);
    buttons->addWidget(btnGalleryHEAD);
    buttons->addWidget(btnGalleryFileNameSettings);
    buttons->addStretch();
    general->addLayout(buttons, 3, 0, 1, 3);
    general->setColumnStretch(1, 1);
    layout->addLayout(general);

    // Two layouts share one place: the frame settings of a two-frame layout, or the
    // slide show of the single frame.
    frmFrameLayoutMultipleFrames = panel(tab, "frmFrameLayoutMultipleFrames");
    {
        auto* multi = new QHBoxLayout(frmFrameLayoutMultipleFrames);
        // The panel is only a container, so its margins are dropped; otherwise its group boxes
        // would sit further in than the controls above.
        multi->setContentsMargins(0, 0, 0, 0);
        Frame18 = group(frmFrameLayoutMultipleFrames, "Frame18", "Frame Size Settings");
        auto* grid = new QGridLayout(Frame18);
        checkGalleryFramesResizable = check(Frame18, "checkGalleryFramesResizable", "Resizable");
        grid->addWidget(checkGalleryFramesResizable, 0, 0, 1, 2);
        comboGalleryFrameSizingPriority = list(Frame18, "comboGalleryFrameSizingPriority");
        grid->addWidget(comboGalleryFrameSizingPriority, 1, 0, 1, 2);
        lblFrameLayoutFrameSize = label(Frame18, "lblFrameLayoutFrameSize", "Frame Size (Pixels)");
        grid->addWidget(lblFrameLayoutFrameSize, 2, 0);
        // No limits are set here: the range of a number box is the model's, and
        // SettingsBinder::bindNumber() ties the two together.
        textGalleryFrameSize = number(Frame18, "textGalleryFrameSize");
        grid->addWidget(textGalleryFrameSize, 2, 1);
        checkGalleryFrameSizeInPercent = check(Frame18, "checkGalleryFrameSizeInPercent", "Size in %");
        grid->addWidget(checkGalleryFrameSizeInPercent, 3, 1);
        multi->addWidget(Frame18);

        Frame17 = group(frmFrameLayoutMultipleFrames, "Frame17", "Miscellaneous Settings");
        auto* misc = new QVBoxLayout(Frame17);
        checkGalleryFramesDisplayBorders =
            check(Frame17, "checkGalleryFramesDisplayBorders", "Display Frame Borders");
        misc->addWidget(checkGalleryFramesDisplayBorders);
        btnGalleryMultiFrameNames = button(Frame17, "btnGalleryMultiFrameNames", "Frame Names...");
        misc->addWidget(btnGalleryMultiFrameNames);
        misc->addStretch();
        multi->addWidget(Frame17);
    }
    layout->addWidget(frmFrameLayoutMultipleFrames);

    frmFrameLayoutSingleFrame = panel(tab, "frmFrameLayoutSingleFrame");
    {
        auto* single = new QHBoxLayout(frmFrameLayoutSingleFrame);
        single->setContentsMargins(0, 0, 0, 0);
        Frame4 = group(frmFrameLayoutSingleFrame, "Frame4", "Slideshow Settings");
        auto* show = new QVBoxLayout(Frame4);
        checkGallerySlideShow = check(Frame4, "checkGallerySlideShow", "Display Gallery as Slideshow");
        show->addWidget(checkGallerySlideShow);
        // A panel of its own lets the slide show options be hidden or shown in one call while the
        // check box above stays visible.
        frmFrameLayoutSlideShow = panel(Frame4, "frmFrameLayoutSlideShow");
        auto* grid = new QGridLayout(frmFrameLayoutSlideShow);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(label(frmFrameLayoutSlideShow, nullptr, "Begin with"), 0, 0);
        comboGallerySlideShowBeginWith = list(frmFrameLayoutSlideShow, "comboGallerySlideShowBeginWith");
        // Columns 1 and 2 are separate for the sake of the auto start row, which needs a number
        // box and a unit; the lists span both.
        grid->addWidget(comboGallerySlideShowBeginWith, 0, 1, 1, 2);
        // The check box text, the number box and the label after it read as one sentence across
        // row 1.
        checkGallerySlideShowAutoStart =
            check(frmFrameLayoutSlideShow, "checkGallerySlideShowAutoStart", "Jump to first Image after");
        grid->addWidget(checkGallerySlideShowAutoStart, 1, 0);
        textGallerySlideShowAutoStartDelay =
            number(frmFrameLayoutSlideShow, "textGallerySlideShowAutoStartDelay");
        grid->addWidget(textGallerySlideShowAutoStartDelay, 1, 1);
        lblSeconds = label(frmFrameLayoutSlideShow, "lblSeconds", "seconds");
        grid->addWidget(lblSeconds, 1, 2);
        grid->addWidget(label(frmFrameLayoutSlideShow, nullptr, "Delay between Images (seconds)"), 2, 0);
        textGallerySlideShowDelay = number(frmFrameLayoutSlideShow, "textGallerySlideShowDelay");
        grid->addWidget(textGallerySlideShowDelay, 2, 1);
        grid->addWidget(label(frmFrameLayoutSlideShow, nullptr, "Action after Image"), 3, 0);
        comboGallerySlideShowActionAfterImage =
            list(frmFrameLayoutSlideShow, "comboGallerySlideShowActionAfterImage");
        grid->addWidget(comboGallerySlideShowActionAfterImage, 3, 1, 1, 2);
        lblFrameLayoutSlideShowStartOverWith =
            label(frmFrameLayoutSlideShow, "lblFrameLayoutSlideShowStartOverWith", "Action after last Image");
        grid->addWidget(lblFrameLayoutSlideShowStartOverWith, 4, 0);
        comboGallerySlideShowStartOverWith =
            list(frmFrameLayoutSlideShow, "comboGallerySlideShowStartOverWith");
        grid->addWidget(comboGallerySlideShowStartOverWith, 4, 1, 1, 2);
        // An explicit hide outlasts the showing of the parent, so the options do not appear along
        // with the page.
        frmFrameLayoutSlideShow->hide();
        show->addWidget(frmFrameLayoutSlideShow);
        show->addStretch();
        single->addWidget(Frame4);

        Frame1 = group(frmFrameLayoutSingleFrame, "Frame1", "Miscellaneous Settings");
        auto* misc = new QVBoxLayout(Frame1);
        btnGallerySingleFrameNames = button(Frame1, "btnGallerySingleFrameNames", "Frame Names...");
        misc->addWidget(btnGallerySingleFrameNames);
        misc->addStretch();
        single->addWidget(Frame1);
    }
    layout->addWidget(frmFrameLayoutSingleFrame);
    // Without this both panels would appear one below the other until the first sync. A hidden
    // widget takes no room in a box layout, so the single-frame panel moves up into its place.
    frmFrameLayoutMultipleFrames->hide();
    // The stretch takes the height left under whichever panel is visible, so the page stays
    // aligned to the top.
    layout->addStretch();
    return tab;
}
