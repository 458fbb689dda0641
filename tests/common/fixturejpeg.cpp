/*
 * Draws test pictures in memory, compresses them with libjpeg and can turn the finished bytes into
 * truncated or mislabelled files. encodeScripted() is the common path: it unpacks a QImage into
 * interleaved samples, picks the scan script and hands both to compress(). A libjpeg error jumps
 * back into compress() and reaches callers as an empty array. endedBeforeScan() and
 * withClaimedSize() edit encoded bytes without libjpeg.
 */
#include "fixturejpeg.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// pub must stay the first member: onError() gets a pointer to it from libjpeg and casts that to
// Errors to reach jump.
struct Errors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so this jumps to the setjmp in compress(),
// which cleans up and returns false.
[[noreturn]] void onError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->jump, 1);
}

// Plain data only between setjmp and a possible longjmp.
// One DC scan for all components, then every AC coefficient of every component alone, first at
// bit refinements, then refined bit by bit down to bit 0.
std::vector<jpeg_scan_info> manyScansScript(int components, int refinements) {
    std::vector<jpeg_scan_info> script;
    jpeg_scan_info dc{};
    dc.comps_in_scan = components;
    for (int c = 0; c < components; ++c)
        dc.component_index[c] = c;
    // Ss, Se, Ah and Al stay zero, so this scan carries the DC coefficients at full precision; Se
    // below 63 in the first scan also makes libjpeg treat the script as progressive.
    script.push_back(dc);
    for (int c = 0; c < components; ++c) {
        for (int k = 1; k < DCTSIZE2; ++k) {
            for (int bit = refinements; bit >= 0; --bit) {
                jpeg_scan_info ac{};
                ac.comps_in_scan = 1;
                ac.component_index[0] = c;
                ac.Ss = k;
                ac.Se = k;
                // Ah is the bit position where this coefficient's previous scan stopped, or 0 for
                // its first. With refinements 2 the (Ah, Al) pairs are (0, 2), (2, 1), (1, 0).
                ac.Ah = bit == refinements ? 0 : bit + 1;
                ac.Al = bit;
                script.push_back(ac);
            }
        }
    }
    return script;
}

// Ss, Ah and Al stay zero and Se is 63, so each scan holds one component's whole coefficient range
// and the file stays sequential.
std::vector<jpeg_scan_info> scanPerComponentScript(int components) {
    std::vector<jpeg_scan_info> script(size_t(components), jpeg_scan_info{});
    for (int c = 0; c < components; ++c) {
        script[size_t(c)].comps_in_scan = 1;
        script[size_t(c)].component_index[0] = c;
        script[size_t(c)].Se = DCTSIZE2 - 1;
    }
    return script;
}

// Compresses into a buffer that libjpeg allocates; on success the caller must free *out. longjmp
// runs no destructors, so the samples and script belong to the caller and only plain structs live
// here.
bool compress(const std::vector<JSAMPLE>& samples, int width, int height, int components, J_COLOR_SPACE space,
              int quality, FixtureJpeg::Variant variant, unsigned char** out, unsigned long* size,
              const std::vector<jpeg_scan_info>* script = nullptr) {
    jpeg_compress_struct cinfo;
    Errors errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, so it must be set first. They also clear any scan
    // script, so the progression and script choices have to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (variant == FixtureJpeg::Variant::Progressive)
        jpeg_simple_progression(&cinfo);
    if (variant == FixtureJpeg::Variant::Arithmetic)
        cinfo.arith_code = TRUE;
    if (script) {
        // libjpeg keeps this pointer rather than a copy, so the script must live until compression
        // finishes.
        cinfo.scan_info = script->data();
        cinfo.num_scans = int(script->size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(&samples[size_t(cinfo.next_scanline) * size_t(width * components)]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

namespace FixtureJpeg {

QImage pattern(const Options& options) {
    QImage image(options.width, options.height, QImage::Format_RGB32);
    const int blockW = std::max(1, options.width / 4);
    const int blockH = std::max(1, options.height / 4);
    for (int y = 0; y < options.height; ++y) {
        for (int x = 0; x < options.width; ++x) {
            QRgb value = options.colour;
            if (options.pattern == Pattern::Gradient) {
                // Dividing by the last index makes the far edge exactly 255: at width 64, x 32
                // gives 129 and x 63 gives 255. A one-pixel side would divide by zero, hence the
                // 0.
                value = qRgb(options.width > 1 ? x * 255 / (options.width - 1) : 0,
                             options.height > 1 ? y * 255 / (options.height - 1) : 0, 96);
            } else if (options.pattern == Pattern::BrightCorner) {
                const bool left = x < blockW;
                const bool right = x >= options.width - blockW;
                const bool top = y < blockH;
                const bool bottom = y >= options.height - blockH;
                bool inBlock = false;
                switch (options.corner) {
                case Corner::TopLeft:
                    inBlock = left && top;
                    break;
                case Corner::TopRight:
                    inBlock = right && top;
                    break;
                case Corner::BottomLeft:
                    inBlock = left && bottom;
                    break;
                case Corner::BottomRight:
                    inBlock = right && bottom;
                    break;
                }
                value = inBlock ? qRgb(255, 255, 255) : qRgb(40, 40, 40);
            }
            image.setPixel(x, y, value);
        }
    }
    return image;
}

namespace {

QByteArray encodeScripted(const QImage& source, int quality, bool grayscale, Variant variant,
                          const std::vector<jpeg_scan_info>* script) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    int components = 3;
    J_COLOR_SPACE space = JCS_RGB;
    if (grayscale) {
        components = 1;
        space = JCS_GRAYSCALE;
    } else if (variant == Variant::Cmyk) {
        components = 4;
        space = JCS_CMYK;
    }
    std::vector<JSAMPLE> samples(size_t(width) * size_t(height) * size_t(components));
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = image.pixel(x, y);
            if (components == 1) {
                samples[i++] = JSAMPLE(qGray(p));
            } else if (components == 3) {
                samples[i++] = JSAMPLE(qRed(p));
                samples[i++] = JSAMPLE(qGreen(p));
                samples[i++] = JSAMPLE(qBlue(p));
            } else {
                // Adobe-style inverted CMYK.
                samples[i++] = JSAMPLE(qRed(p));
                samples[i++] = JSAMPLE(qGreen(p));
                samples[i++] = JSAMPLE(qBlue(p));
                samples[i++] = 255;
            }
        }
    }
    // Kept in this scope because compress() uses it by pointer; for ScanPerComponent it replaces
    // the script passed in.
    const std::vector<jpeg_scan_info> perComponent = scanPerComponentScript(components);
    if (variant == Variant::ScanPerComponent)
        script = &perComponent;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok =
        compress(samples, width, height, components, space, quality, variant, &out, &size, script);
    QByteArray bytes;
    if (ok)
        bytes = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

} // namespace

QByteArray encodeImage(const QImage& source, int quality, bool grayscale, Variant variant) {
    return encodeScripted(source, quality, grayscale, variant, nullptr);
}

QByteArray encode(const Options& options) {
    return encodeImage(pattern(options), options.quality, options.grayscale, options.variant);
}

// Baseline here only means no variant-specific settings; the script itself makes the file
// progressive.
QByteArray encodeManyScans(const Options& options, int refinements) {
    const std::vector<jpeg_scan_info> script = manyScansScript(options.grayscale ? 1 : 3, refinements);
    return encodeScripted(pattern(options), options.quality, options.grayscale, Variant::Baseline, &script);
}

// Counts the same script that encodeManyScans() uses, so the two agree: with refinements 2, colour
// gives 1 + 3 x 63 x 3 = 568 and grayscale 190.
int manyScansCount(const Options& options, int refinements) {
    return int(manyScansScript(options.grayscale ? 1 : 3, refinements).size());
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool write(const QString& path, const Options& options) {
    const QByteArray bytes = encode(options);
    return !bytes.isEmpty() && writeBytes(path, bytes);
}

QByteArray endedBeforeScan(const QByteArray& jpeg, int scan) {
    const QByteArray startOfScan("\xFF\xDA", 2);
    qsizetype at = -1;
    for (int i = 0; i < scan; ++i) {
        // The search resumes one byte past the previous match. For scan 2 the kept part therefore
        // includes the first scan's data and any tables before the second.
        at = jpeg.indexOf(startOfScan, at + 1);
        if (at < 0)
            return {};
    }
    return jpeg.left(at) + QByteArray("\xFF\xD9", 2);
}

QByteArray withClaimedSize(const QByteArray& jpeg, int width, int height) {
    QByteArray bytes = jpeg;
    // Walk the marker segments to the first start-of-frame (SOF0..SOF15 less DHT, JPG, DAC).
    qsizetype pos = 2;
    while (pos + 9 < bytes.size()) {
        if (quint8(bytes[pos]) != 0xFF)
            break;
        const quint8 marker = quint8(bytes[pos + 1]);
        const int length = (quint8(bytes[pos + 2]) << 8) | quint8(bytes[pos + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // From pos the segment holds marker (2 bytes), length (2), precision (1), height (2)
            // and width (2), high byte first. Height 300 is stored as 1 and 44.
            bytes[pos + 5] = char(height >> 8);
            bytes[pos + 6] = char(height & 0xFF);
            bytes[pos + 7] = char(width >> 8);
            bytes[pos + 8] = char(width & 0xFF);
            return bytes;
        }
        // The stored length counts its own two bytes but not the marker: a segment at 2 with
        // length 16 puts the next at 20.
        pos += 2 + length;
    }
    return bytes;
}

} // namespace FixtureJpeg
