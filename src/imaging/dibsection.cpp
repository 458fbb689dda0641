/*
 * Holds and moves the pixels of a 24-bit bottom-up image: allocation, clipped copies between
 * buffers, painting, and conversion to and from QImage. Create and CreateToFill both go through
 * allocate, which sets the sizes only once the memory is there, so the sizes and the pixels agree.
 * The copies and conversions turn the row order where picture coordinates, which count from the
 * top, meet memory rows.
 */
#include "imaging/dibsection.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <limits>

cDIBSection::cDIBSection(cDIBSection&& other) noexcept
    : m_bits(std::move(other.m_bits)), m_width(other.m_width), m_height(other.m_height),
      m_bytesPerScanLine(other.m_bytesPerScanLine) {
    // The sizes are plain numbers that a move merely copies, so they are reset by hand; other must
    // not report a size for pixels it gave away.
    other.m_width = other.m_height = 0;
    other.m_bytesPerScanLine = 0;
}

cDIBSection& cDIBSection::operator=(cDIBSection&& other) noexcept {
    // Without this test, assigning a buffer to itself would reset its own sizes.
    if (this != &other) {
        m_bits = std::move(other.m_bits);
        m_width = other.m_width;
        m_height = other.m_height;
        m_bytesPerScanLine = other.m_bytesPerScanLine;
        other.m_width = other.m_height = 0;
        other.m_bytesPerScanLine = 0;
    }
    return *this;
}

bool cDIBSection::Create(int width, int height) {
    return allocate(width, height, PixelMemory::Fill::Zero);
}

bool cDIBSection::CreateToFill(int width, int height) {
    if (!allocate(width, height, PixelMemory::Fill::Overwrite))
        return false;
    const qsizetype pixelBytes = qsizetype(width) * 3;
    // Only the padding is cleared, since the caller fills the pixels. A width of 5 has 15 pixel
    // bytes in a 16-byte row, so one byte per row is set; a width of 4 needs 12 and has no
    // padding.
    if (pixelBytes < m_bytesPerScanLine) {
        for (int y = 0; y < height; ++y)
            std::memset(scanLine(y) + pixelBytes, 0, size_t(m_bytesPerScanLine - pixelBytes));
    }
    return true;
}

bool cDIBSection::allocate(int width, int height, PixelMemory::Fill fill) {
    // The old image goes first, so each failure below leaves the buffer empty.
    ClearUp();
    if (width <= 0 || height <= 0)
        return false;
    // Adding 3 and clearing the two lowest bits rounds up to a multiple of 4: width 5 gives 15 + 3
    // = 18, then 16.
    const qint64 bytesPerScanLine = (qint64(width) * 3 + 3) & ~qint64(3);
    // Dividing the limit avoids the overflow that testing the product itself could cause.
    if (bytesPerScanLine > std::numeric_limits<qsizetype>::max() / height)
        return false;
    if (!m_bits.allocate(size_t(bytesPerScanLine * height), fill))
        return false;
    m_width = width;
    m_height = height;
    m_bytesPerScanLine = bytesPerScanLine;
    return true;
}

void cDIBSection::ClearUp() {
    // Width and height read 0 afterwards, so nobody walks pixels that are gone.
    m_bits.release();
    m_width = m_height = 0;
    m_bytesPerScanLine = 0;
}

qsizetype cDIBSection::BytesPerScanLine() const {
    return m_bytesPerScanLine;
}

void cDIBSection::LoadPictureBlt(const cDIBSection& source, int lSrcLeft, int lSrcTop, int lSrcWidth,
                                 int lSrcHeight) {
    if (isEmpty() || source.isEmpty())
        return;
    int w = lSrcWidth < 0 ? m_width : lSrcWidth;
    int h = lSrcHeight < 0 ? m_height : lSrcHeight;
    int destLeft = 0;
    int destTop = 0;
    // A negative start shifts the target instead: lSrcLeft -10 with width 100 becomes source
    // column 0, target column 10 and width 90.
    if (lSrcLeft < 0) {
        destLeft = -lSrcLeft;
        w += lSrcLeft;
        lSrcLeft = 0;
    }
    if (lSrcTop < 0) {
        destTop = -lSrcTop;
        h += lSrcTop;
        lSrcTop = 0;
    }
    // The remaining size is cut to what both buffers hold; zero or less means that the rectangles
    // do not meet.
    w = std::min({w, source.m_width - lSrcLeft, m_width - destLeft});
    h = std::min({h, source.m_height - lSrcTop, m_height - destTop});
    if (w <= 0 || h <= 0)
        return;
    // Coordinates count from the top; memory rows from the bottom.
    for (int i = 0; i < h; ++i) {
        const std::uint8_t* from =
            source.scanLine(source.m_height - 1 - (lSrcTop + i)) + 3 * qsizetype(lSrcLeft);
        std::uint8_t* to = scanLine(m_height - 1 - (destTop + i)) + 3 * qsizetype(destLeft);
        std::memcpy(to, from, size_t(w) * 3);
    }
}

void cDIBSection::PaintPicture(QPainter& painter, int lDestLeft, int lDestTop, int lDestWidth,
                               int lDestHeight, int lSrcLeft, int lSrcTop) const {
    if (isEmpty())
        return;
    const int w = lDestWidth < 0 ? m_width : lDestWidth;
    const int h = lDestHeight < 0 ? m_height : lDestHeight;
    // toQImage copies the whole image for each call, even when a small part is drawn.
    painter.drawImage(QPoint(lDestLeft, lDestTop), toQImage(), QRect(lSrcLeft, lSrcTop, w, h));
}

QImage cDIBSection::toQImage() const {
    if (isEmpty())
        return {};
    QImage image(m_width, m_height, QImage::Format_BGR888);
    if (image.isNull())
        return {};
    // The byte order is the same on both sides, so whole rows are copied, turned upside down. Only
    // the pixel bytes are taken, as each side has its own row padding.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(image.scanLine(y), scanLine(m_height - 1 - y), size_t(m_width) * 3);
    return image;
}

bool cDIBSection::fromQImage(const QImage& image) {
    if (image.isNull()) {
        ClearUp();
        return false;
    }
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    // The loop below writes every pixel, so the memory need not be cleared first.
    if (bgr.isNull() || !CreateToFill(bgr.width(), bgr.height())) {
        ClearUp();
        return false;
    }
    for (int y = 0; y < m_height; ++y)
        std::memcpy(scanLine(m_height - 1 - y), bgr.constScanLine(y), size_t(m_width) * 3);
    return true;
}
