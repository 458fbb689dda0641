#pragma once

class ImageListController;
class frmMain;

// The image list controller of a main window, made on first use over the window's
// Images tab, its project state, message service and file dialogs.
ImageListController& ImageListOf(frmMain& window);

// Deletes the window's controller, if it has one; the window calls it before its
// widgets go, so no event of the list being destroyed reaches the controller.
void ReleaseImageListOf(frmMain& window);
