/*
 * Builds the page links tab of the main window: two titled groups side by side, one for thumbnail
 * pages and one for image wrappers. The control factory functions make the widgets, the method
 * keeps those that other code needs in frmMain's own fields, and grid layouts place them. Nothing
 * here fills the lists, sets values or connects signals, so a control added here only becomes
 * visible, not active.
 */
#include "frmmain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/main/controlfactory.h"

using namespace Controls;

// The page is requested with a null parent and handed back, so placing it in the window is the
// caller's task. The frmMain fields named here point to nothing usable until this method has run.
QWidget* frmMain::buildPageLinksTab() {
    QWidget* tab = panel(nullptr, "frmPageLinks");
    auto* layout = new QHBoxLayout(tab);

    Frame7 = group(tab, "Frame7", "Page Links on Thumbnail Pages");
    {
        QWidget* g = Frame7;
        auto* grid = new QGridLayout(g);
        btnPageLinksThumbnailFirstLink = button(g, "btnPageLinksThumbnailFirstLink", "First...");
        btnPageLinksThumbnailPreviousLink = button(g, "btnPageLinksThumbnailPreviousLink", "Previous...");
        btnPageLinksThumbnailNextLink = button(g, "btnPageLinksThumbnailNextLink", "Next...");
        btnPageLinksThumbnailLastLink = button(g, "btnPageLinksThumbnailLastLink", "Last...");
        grid->addWidget(btnPageLinksThumbnailFirstLink, 0, 0);
        grid->addWidget(btnPageLinksThumbnailPreviousLink, 0, 1);
        grid->addWidget(btnPageLinksThumbnailNextLink, 1, 0);
        grid->addWidget(btnPageLinksThumbnailLastLink, 1, 1);
        grid->addWidget(label(g, nullptr, "Placement"), 2, 0);
        comboPageLinksThumbnailLinkPlacement = list(g, "comboPageLinksThumbnailLinkPlacement");
        grid->addWidget(comboPageLinksThumbnailLinkPlacement, 2, 1);
        checkPageLinksThumbnailDirectLinks = check(g, "checkPageLinksThumbnailDirectLinks", "Direct Links");
        grid->addWidget(checkPageLinksThumbnailDirectLinks, 3, 0);
        // Caption and box share one grid cell through this inner row, so they stay together beside
        // the check box.
        auto* max = new QHBoxLayout;
        max->addWidget(label(g, nullptr, "Maximum"));
        textPageLinksThumbnailMaxDirectLinks = text(g, "textPageLinksThumbnailMaxDirectLinks");
        textPageLinksThumbnailMaxDirectLinks->setMaximumWidth(80);
        max->addWidget(textPageLinksThumbnailMaxDirectLinks);
        grid->addLayout(max, 3, 1);
        // Rows 0 to 3 hold controls; the empty row 4 takes the spare height and keeps them packed
        // at the top.
        grid->setRowStretch(4, 1);
    }
    layout->addWidget(Frame7);

    frmPageLinksOnImagePages = group(tab, "frmPageLinksOnImagePages", "Page Links on Image Wrappers");
    {
        QWidget* g = frmPageLinksOnImagePages;
        auto* grid = new QGridLayout(g);
        btnPageLinksImageFirstLink = button(g, "btnPageLinksImageFirstLink", "First...");
        btnPageLinksImagePreviousLink = button(g, "btnPageLinksImagePreviousLink", "Previous...");
        btnPageLinksImageNextLink = button(g, "btnPageLinksImageNextLink", "Next...");
        btnPageLinksImageLastLink = button(g, "btnPageLinksImageLastLink", "Last...");
        btnPageLinksImageIndexLink = button(g, "btnPageLinksImageIndexLink", "Index...");
        grid->addWidget(btnPageLinksImageFirstLink, 0, 0);
        grid->addWidget(btnPageLinksImagePreviousLink, 0, 1);
        grid->addWidget(btnPageLinksImageNextLink, 1, 0);
        grid->addWidget(btnPageLinksImageLastLink, 1, 1);
        // The fifth button sits alone in row 2, which moves the placement list to row 3, one lower
        // than in the other group.
        grid->addWidget(btnPageLinksImageIndexLink, 2, 0);
        grid->addWidget(label(g, nullptr, "Placement"), 3, 0);
        comboPageLinksImageLinkPlacement = list(g, "comboPageLinksImageLinkPlacement");
        grid->addWidget(comboPageLinksImageLinkPlacement, 3, 1);
        grid->setRowStretch(4, 1);
    }
    layout->addWidget(frmPageLinksOnImagePages);
    return tab;
}
