#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Fixture JPEGs written straight with libjpeg-turbo, independent of the program's own codec.
namespace FixtureJpeg {

enum class Pattern {
    Solid,        // every pixel the colour
    BrightCorner, // dark grey with a white block in one corner (orientation checks)
    Gradient,     // red rises to the right, green to the bottom, blue constant
};

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

enum class Variant {
    Baseline,         // Huffman, YCbCr 4:2:0
    Progressive,      // progressive Huffman
    Arithmetic,       // arithmetic coding
    Cmyk,             // four channels, Adobe CMYK
    ScanPerComponent, // sequential, each component in a scan of its own
};

struct Options {
    int width = 64;
    int height = 48;
    Pattern pattern = Pattern::Gradient;
    QRgb colour = qRgb(128, 128, 128); // Solid
    Corner corner = Corner::TopLeft;   // BrightCorner; the block is a quarter of each side
    bool grayscale = false;
    int quality = 90;
    Variant variant = Variant::Baseline;
};

// The picture the options describe, top row first.
QImage pattern(const Options& options);

// Encodes the options' picture; an empty array when libjpeg fails.
QByteArray encode(const Options& options);
// Encodes any picture (top row first).
QByteArray encodeImage(const QImage& image, int quality = 90, bool grayscale = false,
                       Variant variant = Variant::Baseline);

// Writes the fixture to path; false when the file cannot be written.
bool write(const QString& path, const Options& options);
bool writeBytes(const QString& path, const QByteArray& bytes);

// A valid progressive JPEG with a scan for every component, coefficient and bit: each AC
// coefficient is sent in its own scan at successive approximation refinements + 1 times.
// Colour pictures have 1 + 189 x (refinements + 1) scans (refinements 0..10).
QByteArray encodeManyScans(const Options& options, int refinements);
int manyScansCount(const Options& options, int refinements);

// The bytes before the scan-th start-of-scan marker (1-based), then an end-of-image marker: a
// file whose later scans never come. Empty when there is no such scan.
QByteArray endedBeforeScan(const QByteArray& jpeg, int scan);

// The same JPEG whose frame header claims width x height (the scan data stays as it was).
QByteArray withClaimedSize(const QByteArray& jpeg, int width, int height);

} // namespace FixtureJpeg
