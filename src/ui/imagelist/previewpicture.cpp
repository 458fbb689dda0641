/*
 * Loads a JPEG and stretches it to the pane, with three outcomes: not decoded, decoded without an
 * image for an empty pane or a failed resample, and decoded with the image.
 */
#include "previewpicture.h"

#include "imaging/dibsection.h"
#include "imaging/jpegfile.h"

PreviewPicture LoadPreviewPicture(const QString& path, QSize paneSize) {
    PreviewPicture picture;
    cDIBSection dib;
    if (!LoadJPG(dib, path))
        return picture;
    picture.Decoded = true;
    if (paneSize.isEmpty())
        return picture;
    // The proportions are not kept: the picture fills the pane.
    if (const std::optional<cDIBSection> scaled = dib.Resample(paneSize.height(), paneSize.width()))
        picture.Image = scaled->toQImage();
    return picture;
}
