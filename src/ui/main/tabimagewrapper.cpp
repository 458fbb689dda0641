/*
 * Builds the image wrapper page: a check box for the whole feature, and under it two groups side
 * by side, one for the image and one for the page around it. The image group is laid out here,
 * while the page group is handed to fillPageSettingsGroup(). The controls end up in the window's
 * members, from where SettingsBinder takes its copies, so this has to run before the binder is
 * made.
 */
#include "frmmain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/main/controlfactory.h"

using namespace Controls;

QWidget* frmMain::buildImageWrapperTab() {
    QWidget* tab = panel(nullptr, "frmImageWrapper");
    auto* layout = new QVBoxLayout(tab);
    checkImageWrapperUse = check(tab, "checkImageWrapperUse", "Use Image Wrapper");
    layout->addWidget(checkImageWrapperUse);

    auto* row = new QHBoxLayout;
    frmImageWrapperImageSettings = group(tab, "frmImageWrapperImageSettings", "Image Settings");
    {
        auto* v = new QVBoxLayout(frmImageWrapperImageSettings);
        btnImageWrapperImageHeaderAndFooter =
            button(frmImageWrapperImageSettings, "btnImageWrapperImageHeaderAndFooter",
                   "Image HTML Header and Footer...");
        v->addWidget(btnImageWrapperImageHeaderAndFooter);
        // This box sits outside the panel that follows, so it stays usable when the panel with the
        // size options is disabled or hidden.
        checkImageWrapperImageKeepSize =
            check(frmImageWrapperImageSettings, "checkImageWrapperImageKeepSize", "Keep Image Size");
        v->addWidget(checkImageWrapperImageKeepSize);
        // Disabling or hiding a parent widget in Qt affects all its children, so this panel lets
        // the size options be switched together.
        frmImageWrapperImageSettingsSub =
            panel(frmImageWrapperImageSettings, "frmImageWrapperImageSettingsSub");
        auto* grid = new QGridLayout(frmImageWrapperImageSettingsSub);
        grid->setContentsMargins(0, 0, 0, 0);
        // A short name for the panel; it copies the pointer, so it has to come after the
        // assignment above.
        QWidget* sub = frmImageWrapperImageSettingsSub;
        checkImageWrapperImagePhysicalResize =
            check(sub, "checkImageWrapperImagePhysicalResize", "Physically Resize");
        grid->addWidget(checkImageWrapperImagePhysicalResize, 0, 0, 1, 2);
        checkImageWrapperImageKeepAspectRatio =
            check(sub, "checkImageWrapperImageKeepAspectRatio", "Maintain Aspect Ratio");
        grid->addWidget(checkImageWrapperImageKeepAspectRatio, 1, 0, 1, 2);
        checkImageWrapperImageSetWidth = check(sub, "checkImageWrapperImageSetWidth", "Set Width");
        grid->addWidget(checkImageWrapperImageSetWidth, 2, 0, 1, 2);
        checkImageWrapperImageSizesInPercent =
            check(sub, "checkImageWrapperImageSizesInPercent", "Sizes in %");
        // The box is still created and placed, so its member points to a real control for code
        // that uses it. The explicit hide keeps it out of sight when the page is shown, and row 3
        // stays reserved for it.
        checkImageWrapperImageSizesInPercent->hide(); // never shown
        grid->addWidget(checkImageWrapperImageSizesInPercent, 3, 0, 1, 2);
        lblImageWrapperImageWidth = label(sub, "lblImageWrapperImageWidth", "Width (Pixels)");
        textImageWrapperImageWidth = number(sub, "textImageWrapperImageWidth");
        grid->addWidget(lblImageWrapperImageWidth, 4, 0);
        grid->addWidget(textImageWrapperImageWidth, 4, 1);
        lblImageWrapperImageHeight = label(sub, "lblImageWrapperImageHeight", "Height (Pixels)");
        textImageWrapperImageHeight = number(sub, "textImageWrapperImageHeight");
        grid->addWidget(lblImageWrapperImageHeight, 5, 0);
        grid->addWidget(textImageWrapperImageHeight, 5, 1);
        v->addWidget(frmImageWrapperImageSettingsSub);
        // The stretch keeps the controls at the top when the row makes this group taller than its
        // contents.
        v->addStretch();
    }
    row->addWidget(frmImageWrapperImageSettings);

    frmImageWrapperCodeSettings = group(tab, "frmImageWrapperCodeSettings", "Page Settings");
    // The two brace lists run in parallel: each control has its object name at the same position
    // in the second list. A change to the order of one needs the same change in the other, or
    // controls would be given each other's names.
    fillPageSettingsGroup(frmImageWrapperCodeSettings,
                          {btnImageWrapperHEAD, btnImageWrapperBODY, checkImageWrapperSetColors,
                           btnImageWrapperColors, textImageWrapperBackdrop, btnImageWrapperBackdropBrowse},
                          {"btnImageWrapperHEAD", "btnImageWrapperBODY", "checkImageWrapperSetColors",
                           "btnImageWrapperColors", "textImageWrapperBackdrop",
                           "btnImageWrapperBackdropBrowse"});
    row->addWidget(frmImageWrapperCodeSettings);
    layout->addLayout(row);
    layout->addStretch();
    return tab;
}
