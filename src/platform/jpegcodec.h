#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The one place that talks to libjpeg-turbo. Every call has its own codec state, so the
// functions may run on any thread at once. A broken file is reported, never exit()ed on.
namespace JpegCodec {

// Decoding refuses images above this many pixels before any pixel memory is taken.
constexpr qint64 DefaultMaxPixels = 300'000'000;

struct Header {
    int width = 0;
    int height = 0;
    int components = 0; // 1 for grayscale, 3 for YCbCr/RGB, 4 for CMYK/YCCK
};

// Reads the header only. Returns false with a reason in error when the file is not a readable JPEG.
bool readHeader(const QString& path, Header& header, QString* error = nullptr);

// Where decoded rows go: given the image size, returns the address of the bottom row and the
// distance in bytes from one row to the row above it (rows are BGR, 3 bytes per pixel), or
// nullptr when no memory could be had.
using RowTarget = std::function<std::uint8_t*(int width, int height, qint64& rowStride)>;

// Decodes the whole file into the target, bottom row first in memory. Grayscale is expanded to
// three equal channels. CMYK/YCCK, images above maxPixels and truncated files fail with a reason.
bool decode(const QString& path, const RowTarget& target, QString* error = nullptr,
            qint64 maxPixels = DefaultMaxPixels);

struct EncodeFailure {
    int code = 0;        // libjpeg's message code, or 0 for a file error
    QString description; // the library's or the file system's words
};

// Encodes width x height BGR pixels whose bottom row starts at bottomRow (rowStride bytes per
// row upwards) as a baseline YCbCr JPEG, 4:2:0, ISLOW DCT, at quality 1..100 (clamped). The
// file is replaced atomically: when anything fails the old file stays as it was.
bool encode(const QString& path, const std::uint8_t* bottomRow, int width, int height, qint64 rowStride,
            int quality, EncodeFailure* failure = nullptr);

} // namespace JpegCodec
