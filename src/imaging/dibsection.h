#pragma once

#include <QImage>
#include <QtGlobal>

#include <cstdint>
#include <optional>

#include "imaging/pixelmemory.h"

class QPainter;
class PixelRandomSource;

// 0x00BBGGRR, as the project stores colours.
using DibColour = quint32;

// The in-memory image: 24 bits per pixel, bytes blue, green, red; rows bottom-up (memory row 0
// is the bottom row of the picture), each row padded to a multiple of 4 bytes. Padding bytes are
// never written by the pixel operations.
//
// A buffer is move-only: the one holder owns its pixels, which are released with it (ClearUp).
// Sizes are computed in 64 bits. Every member is reentrant: different buffers may be used on
// different threads at once.
class cDIBSection {
public:
    cDIBSection() = default;
    cDIBSection(cDIBSection&& other) noexcept;
    cDIBSection& operator=(cDIBSection&& other) noexcept;
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;
    ~cDIBSection() = default;

    // Replaces whatever the buffer holds by a new image of width x height, all bytes 0. False,
    // and the buffer empty, for a size below 1 x 1 or when the memory cannot be had.
    bool Create(int width, int height);
    // The same for a caller that writes every pixel itself (a decoder, a resampler): memory an
    // earlier image left behind is not cleared first. The padding bytes are 0.
    bool CreateToFill(int width, int height);
    // Releases the image; the buffer is empty afterwards (width and height stay readable as 0).
    void ClearUp();

    // width * 3 rounded up to a multiple of 4; 0 for an empty buffer.
    qsizetype BytesPerScanLine() const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The first pixel byte (bottom-left pixel), nullptr while empty.
    std::uint8_t* DIBSectionBitsPtr() { return m_bits.data(); }
    const std::uint8_t* DIBSectionBitsPtr() const { return m_bits.data(); }
    // Memory row y (0 = bottom row).
    std::uint8_t* scanLine(int y) { return m_bits.data() + qsizetype(y) * m_bytesPerScanLine; }
    const std::uint8_t* scanLine(int y) const { return m_bits.data() + qsizetype(y) * m_bytesPerScanLine; }
    bool isEmpty() const { return !m_bits.data(); }

    // Copies a rectangle of the source (top-left origin, y downwards; a size below 0 means this
    // buffer's own) to position (0, 0) of this buffer; parts outside either buffer are skipped.
    void LoadPictureBlt(const cDIBSection& source, int lSrcLeft = 0, int lSrcTop = 0, int lSrcWidth = -1,
                        int lSrcHeight = -1);
    // Draws a rectangle of the buffer (from lSrcLeft, lSrcTop; a size below 0 means the buffer's
    // own) at (lDestLeft, lDestTop) of the painter's device, pixel for pixel.
    void PaintPicture(QPainter& painter, int lDestLeft = 0, int lDestTop = 0, int lDestWidth = -1,
                      int lDestHeight = -1, int lSrcLeft = 0, int lSrcTop = 0) const;

    // A top-down copy for display and drawing (Format_BGR888); a null image while empty.
    QImage toQImage() const;
    // Takes the size and pixels of any QImage (alpha dropped). False for a null image or when the
    // memory cannot be had; the buffer is empty then.
    bool fromQImage(const QImage& image);

    // Bilinear resampling into a new buffer; nothing when the new buffer or its tables cannot be
    // had (a size below 1 x 1 included). Height first.
    std::optional<cDIBSection> Resample(int lNewHeight, int lNewWidth) const;

    // The filters change the buffer passed to them; they may be called as dib.GrayScale(dib).
    static void GrayScale(cDIBSection& target);
    // Amount 0..255 (255 keeps the image). False, and nothing changed, for an amount outside.
    static bool Fade(cDIBSection& target, int amount);
    // Amount in percent, -100 and above (0 keeps the image). False, and nothing changed, below -100.
    static bool Lighten(cDIBSection& target, int amount);
    // Amount 0..100. Draws come from random, one source per image, in columns-outer order.
    static void AddNoise(cDIBSection& target, int amount, bool randomPixels, PixelRandomSource& random);
    // Blends source onto destination at alpha percent (100 and above copies), leaving the
    // destination unchanged under source pixels of the key colour. False, and nothing changed,
    // when the source is wider or taller than the destination.
    static bool TransparentCopy(const cDIBSection& source, cDIBSection& destination, DibColour keyColor,
                                quint8 alpha);

private:
    // False when its tables cannot be had.
    bool ResampleDib(cDIBSection& destination) const;
    bool allocate(int width, int height, PixelMemory::Fill fill);

    PixelMemory m_bits;
    int m_width = 0;
    int m_height = 0;
    qsizetype m_bytesPerScanLine = 0;
};
