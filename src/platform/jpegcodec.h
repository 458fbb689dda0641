#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The one place that talks to libjpeg-turbo. Every call has its own codec state, so the
// functions may run on any thread at once. A broken file is reported, never exit()ed on.
namespace JpegCodec {

// Decoding refuses images above this many pixels before any pixel memory is taken.
constexpr qint64 DefaultMaxPixels = 300'000'000;
// libjpeg's own tools write at most 100 scans; a file with more is built to make the decoder
// pass over the whole image again and again.
constexpr int DefaultMaxScans = 100;
// Larger files are refused unread: no picture within the pixel limit needs this many bytes.
constexpr qint64 DefaultMaxFileBytes = qint64(2) << 30;
// The decoder's own working memory (progressive coefficient buffers included) without a budget.
constexpr qint64 DefaultMaxDecoderBytes = qint64(2) << 30;

struct Header {
    int width = 0;
    int height = 0;
    int components = 0;     // 1 for grayscale, 3 for YCbCr/RGB, 4 for CMYK/YCCK
    bool multiScan = false; // progressive, or components in scans of their own
    // What libjpeg itself takes to decode the file, besides the caller's pixel rows: the
    // whole-image coefficient buffers of a multi-scan file and the row buffers.
    qint64 decoderBytes = 0;
};

// Reads the header only. Returns false with a reason in error when the file is not a readable JPEG.
bool readHeader(const QString& path, Header& header, QString* error = nullptr);

// Where decoded rows go: given the image size, returns the address of the bottom row and the
// distance in bytes from one row to the row above it (rows are BGR, 3 bytes per pixel), or
// nullptr when no memory could be had.
using RowTarget = std::function<std::uint8_t*(int width, int height, qint64& rowStride)>;

struct DecodeLimits {
    qint64 maxPixels = DefaultMaxPixels;
    qint64 maxDecoderBytes = DefaultMaxDecoderBytes;
    int maxScans = DefaultMaxScans;
    // Asked once the header is read, before any pixel or coefficient memory is taken: false
    // refuses the file (the caller knows why). A memory budget is taken here.
    std::function<bool(const Header& header)> admit;
    // Asked between scans and between slices of rows, from the decoding thread: true stops.
    std::function<bool()> cancelled;
};

enum class DecodeStatus {
    Ok,
    Unreadable,   // not a regular file, missing, or not readable
    Broken,       // libjpeg refused the data
    Incomplete,   // the scan data ends before the picture does
    Unsupported,  // CMYK or YCCK
    TooLarge,     // more pixels than maxPixels
    TooManyScans, // more scans than maxScans
    OutOfMemory,  // more decoder memory than maxDecoderBytes, or an allocation failed
    Refused,      // admit said no
    Cancelled,
};

struct DecodeResult {
    DecodeStatus status = DecodeStatus::Ok;
    QString reason; // a sentence for the user; empty for Ok, Refused and Cancelled
    Header header;  // as far as it was read
    bool ok() const { return status == DecodeStatus::Ok; }
};

// Decodes the whole file into the target, bottom row first in memory. Grayscale is expanded to
// three equal channels. The file is opened only when it is a regular file.
DecodeResult decode(const QString& path, const RowTarget& target, const DecodeLimits& limits = {});
// The same with the default limits; the reason goes to error.
bool decode(const QString& path, const RowTarget& target, QString* error);

struct EncodeFailure {
    int code = 0;        // libjpeg's message code, or 0 for a file error
    QString description; // the library's or the file system's words
};

// Encodes width x height BGR pixels whose bottom row starts at bottomRow (rowStride bytes per
// row upwards) as a baseline YCbCr JPEG, 4:2:0, ISLOW DCT, at quality 1..100 (clamped). The
// file is replaced atomically: when anything fails the old file stays as it was.
bool encode(const QString& path, const std::uint8_t* bottomRow, int width, int height, qint64 rowStride,
            int quality, EncodeFailure* failure = nullptr);

// The encoder's own working memory for rows of width pixels.
qint64 encoderBytes(int width);

} // namespace JpegCodec
