#pragma once

class ImageListController;
class frmMain;

// The image list controller of a main window, made on first use over the window's
// Images tab, its project state, message service and file dialogs.
ImageListController& ImageListOf(frmMain& window);
