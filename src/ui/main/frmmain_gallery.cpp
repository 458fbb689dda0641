#include "frmmain.h"

void frmMain::ViewGalleryInBrowser(int) {}
void frmMain::CreateGalleryCommand() {}
