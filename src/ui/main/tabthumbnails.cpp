/*
 * Builds the thumbnails tab of the main window: the table arrangement on the left, and the page
 * settings above the image settings on the right. Widgets come from the control factory and are
 * kept in frmMain's fields, while unnamed captions live only in the layout. The left grid counts
 * its rows as it goes; the right one uses fixed row numbers. The general page group is filled by a
 * helper that takes fields and object names. No values are loaded and no signals connected here.
 */
#include "frmmain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/main/controlfactory.h"

using namespace Controls;

QWidget* frmMain::buildThumbnailsTab() {
    QWidget* tab = panel(nullptr, "frmThumbnails");
    auto* layout = new QHBoxLayout(tab);

    Frame3 = group(tab, "Frame3", "Thumbnail Arrangement");
    {
        QWidget* g = Frame3;
        auto* grid = new QGridLayout(g);
        // The next free grid row. Only the last widget placed in a row advances it, so a caption
        // uses r and its control r++.
        int r = 0;
        // Adds a caption and a number box as one row. The box comes in as a reference to the
        // pointer, so the frmMain field itself is set. The row counter is captured by reference
        // too, which lets these calls mix with rows placed by hand.
        auto addNumber = [&](FreeTextSpinBox*& box, const char* name, const QString& caption) {
            grid->addWidget(label(g, nullptr, caption), r, 0);
            box = number(g, name);
            grid->addWidget(box, r++, 1);
        };
        addNumber(textThumbnailsTableRows, "textThumbnailsTableRows", "Rows");
        addNumber(textThumbnailsTableColumns, "textThumbnailsTableColumns", "Columns");
        lblThumbnailsPageCount = label(g, "lblThumbnailsPageCount", QString());
        // Starts blank and spans both columns; its field lets other code write the text later.
        grid->addWidget(lblThumbnailsPageCount, r++, 0, 1, 2);
        grid->addWidget(label(g, nullptr, "Table Alignment"), r, 0);
        comboThumbnailsTableAlignment = list(g, "comboThumbnailsTableAlignment");
        grid->addWidget(comboThumbnailsTableAlignment, r++, 1);
        addNumber(textThumbnailsTableBorder, "textThumbnailsTableBorder", "Border");
        addNumber(textThumbnailsTableCellSpacing, "textThumbnailsTableCellSpacing", "Cell Spacing");
        addNumber(textThumbnailsTableCellPadding, "textThumbnailsTableCellPadding", "Cell Padding");
        grid->addWidget(label(g, nullptr, "Table Backdrop Image"), r++, 0, 1, 2);
        // The row helper does not touch r, so it makes no difference whether it or r++ is
        // evaluated first.
        grid->addLayout(backdropRow(g, "textThumbnailsTableBackdrop", "btnThumbnailsTableBackdropBrowse",
                                    textThumbnailsTableBackdrop, btnThumbnailsTableBackdropBrowse),
                        r++, 0, 1, 2);
        checkThumbnailsTableUseBGColor = check(g, "checkThumbnailsTableUseBGColor", "Table Background Color");
        grid->addWidget(checkThumbnailsTableUseBGColor, r, 0);
        // The disabled stand-in lies beneath the colour button in the same cell, so
        // hiding the button uncovers it.
        Command1 = button(g, "Command1", "(no color used)");
        Command1->setEnabled(false);
        // The row stays the same here because the colour button goes into this very cell;
        // advancing would put them one below the other.
        grid->addWidget(Command1, r, 1);
        btnThumbnailsTableBGColor = button(g, "btnThumbnailsTableBGColor", QString());
        btnThumbnailsTableBGColor->setAutoFillBackground(true);
        grid->addWidget(btnThumbnailsTableBGColor, r++, 1);
        btnThumbnailsTableBGColor->raise();
        // By now r is 10: rows 0 to 9 are in use and the first empty one takes the spare height. A
        // row added above moves this along by itself.
        grid->setRowStretch(r, 1);
    }
    layout->addWidget(Frame3);

    auto* right = new QVBoxLayout;
    Frame16 = group(tab, "Frame16", "General Thumbnail Page Settings");
    // Fields and object names are paired by position, so both lists must keep the same order when
    // an entry is added or moved.
    fillPageSettingsGroup(
        Frame16,
        {btnThumbnailsPageHEAD, btnThumbnailsPageHeaderAndFooter, checkThumbnailsPageSetColors,
         btnThumbnailsPageColors, textThumbnailsPageBackdrop, btnThumbnailsPageBackDropBrowse},
        {"btnThumbnailsPageHEAD", "btnThumbnailsPageHeaderAndFooter", "checkThumbnailsPageSetColors",
         "btnThumbnailsPageColors", "textThumbnailsPageBackdrop", "btnThumbnailsPageBackDropBrowse"});
    right->addWidget(Frame16);

    Frame2 = group(tab, "Frame2", "Thumbnail Image Settings");
    {
        QWidget* g = Frame2;
        auto* grid = new QGridLayout(g);
        checkThumbnailsImageKeepAspectRatio =
            check(g, "checkThumbnailsImageKeepAspectRatio", "Maintain Aspect Ratio");
        grid->addWidget(checkThumbnailsImageKeepAspectRatio, 0, 0, 1, 2);
        checkThumbnailsImageSetWidth = check(g, "checkThumbnailsImageSetWidth", "Set Width");
        grid->addWidget(checkThumbnailsImageSetWidth, 1, 0, 1, 2);
        // Unlike the plain captions, this one and the height label are kept in fields, so other
        // code can reach them along with their boxes.
        lblThumbnailsWidth = label(g, "lblThumbnailsWidth", "Width (Pixels)");
        textThumbnailsImageWidth = number(g, "textThumbnailsImageWidth");
        grid->addWidget(lblThumbnailsWidth, 2, 0);
        grid->addWidget(textThumbnailsImageWidth, 2, 1);
        lblThumbnailsHeight = label(g, "lblThumbnailsHeight", "Height (Pixels)");
        textThumbnailsImageHeight = number(g, "textThumbnailsImageHeight");
        grid->addWidget(lblThumbnailsHeight, 3, 0);
        grid->addWidget(textThumbnailsImageHeight, 3, 1);
        btnThumbnailsImageHeaderAndFooter =
            button(g, "btnThumbnailsImageHeaderAndFooter", "HTML Header and Footer...");
        grid->addWidget(btnThumbnailsImageHeaderAndFooter, 4, 0, 1, 2);
        btnThumbnailsImageFilters = button(g, "btnThumbnailsImageFilters", "Filters...");
        btnThumbnailsWatermark = button(g, "btnThumbnailsWatermark", "Watermark...");
        grid->addWidget(btnThumbnailsImageFilters, 5, 0);
        grid->addWidget(btnThumbnailsWatermark, 5, 1);
    }
    right->addWidget(Frame2);
    // The spare height goes below both groups, so they keep to the top of the column.
    right->addStretch();
    layout->addLayout(right);
    return tab;
}
