#include "frmmain.h"

#include "ui/main/services.h"

void frmMain::ViewGalleryInBrowser(int browserIndex) {
    CreateGallery(1, browserIndex);
}

void frmMain::CreateGalleryCommand() {
    CreateGallery(0, 0);
}

void frmMain::CreateGallery(int mode, int browserIndex) {
    if (m_galleryRunActive)
        return;
    m_galleryRunActive = true;
    if (services().createGallery)
        services().createGallery(*this, mode, browserIndex);
    m_galleryRunActive = false;
}
