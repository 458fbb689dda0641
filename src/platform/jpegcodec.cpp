#include "platform/jpegcodec.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>
#include "platform/savefile.h"

// libjpeg reports fatal errors through error_exit, which must not return. We jump back to the
// call that started the work. Everything between setjmp and a possible longjmp is plain data
// (libjpeg's own pools hold the row tables), so the jump skips no destructor.
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

[[noreturn]] void onFatalError(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    // After an early end of file the later errors are only its consequence.
    if (!manager->truncated)
        (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level >= 0)
        return; // trace messages
    cinfo->err->num_warnings++;
    // A file that ends early decodes as grey padding in libjpeg; we treat it as broken.
    if (cinfo->err->msg_code == JWRN_JPEG_EOF && !manager->truncated) {
        manager->truncated = true;
        (*cinfo->err->format_message)(cinfo, manager->message);
    }
}

void installErrorManager(ErrorManager& manager, jpeg_error_mgr*& slot) {
    slot = jpeg_std_error(&manager.pub);
    manager.pub.error_exit = onFatalError;
    manager.pub.emit_message = onMessage;
    manager.message[0] = 0;
    manager.truncated = false;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openForReading(const QString& path) {
    if (path.isEmpty())
        return nullptr;
    return FilePtr(std::fopen(QFile::encodeName(path).constData(), "rb"));
}

enum class Outcome { Ok, LibraryError, Truncated, Unsupported, TooLarge, NoMemory };

struct DecodeRequest {
    std::FILE* file;
    bool headerOnly;
    qint64 maxPixels;
    const JpegCodec::RowTarget* target;
    JpegCodec::Header header;
};

Outcome runDecoder(DecodeRequest& request, ErrorManager& errors) {
    jpeg_decompress_struct cinfo;
    installErrorManager(errors, cinfo.err);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return Outcome::LibraryError;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, request.file);
    jpeg_read_header(&cinfo, TRUE);

    request.header.width = int(cinfo.image_width);
    request.header.height = int(cinfo.image_height);
    request.header.components = cinfo.num_components;
    if (request.headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return Outcome::Ok;
    }
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&cinfo);
        return Outcome::Unsupported;
    }
    if (qint64(cinfo.image_width) * qint64(cinfo.image_height) > request.maxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return Outcome::TooLarge;
    }

    cinfo.out_color_space = JCS_EXT_BGR;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);

    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    qint64 stride = 0;
    std::uint8_t* bottomRow = (*request.target)(width, height, stride);
    if (!bottomRow) {
        jpeg_destroy_decompress(&cinfo);
        return Outcome::NoMemory;
    }
    // Straight into the caller's memory, top image row to the last memory row.
    auto rows = static_cast<JSAMPARRAY>((*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                                  JPOOL_IMAGE, sizeof(JSAMPROW) * height));
    for (int i = 0; i < height; ++i)
        rows[i] = bottomRow + qint64(height - 1 - i) * stride;
    // In slices, so a file that ends early stops the work early.
    constexpr JDIMENSION Slice = 64;
    while (cinfo.output_scanline < cinfo.output_height && !errors.truncated)
        jpeg_read_scanlines(&cinfo, rows + cinfo.output_scanline,
                            std::min(Slice, cinfo.output_height - cinfo.output_scanline));
    if (errors.truncated) {
        jpeg_destroy_decompress(&cinfo);
        return Outcome::Truncated;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return errors.truncated ? Outcome::Truncated : Outcome::Ok;
}

bool decodeOrRead(const QString& path, bool headerOnly, const JpegCodec::RowTarget* target,
                  JpegCodec::Header* header, QString* error, qint64 maxPixels) {
    FilePtr file = openForReading(path);
    if (!file) {
        if (error)
            *error = QStringLiteral("Cannot open the file \"%1\".").arg(path);
        return false;
    }
    DecodeRequest request{file.get(), headerOnly, maxPixels, target, {}};
    ErrorManager errors;
    const Outcome outcome = runDecoder(request, errors);
    if (header)
        *header = request.header;
    if (error) {
        switch (outcome) {
        case Outcome::Ok:
            break;
        case Outcome::LibraryError:
        case Outcome::Truncated:
            *error = QString::fromLocal8Bit(errors.message);
            break;
        case Outcome::Unsupported:
            *error = QStringLiteral("CMYK and YCCK JPEG files are not supported.");
            break;
        case Outcome::TooLarge:
            *error = QStringLiteral("The image is too large: %1 x %2 pixels (the limit is %3 megapixels).")
                         .arg(request.header.width)
                         .arg(request.header.height)
                         .arg(maxPixels / 1'000'000);
            break;
        case Outcome::NoMemory:
            *error = QStringLiteral("Not enough memory for an image of %1 x %2 pixels.")
                         .arg(request.header.width)
                         .arg(request.header.height);
            break;
        }
    }
    return outcome == Outcome::Ok;
}

// Destination manager that hands compressed bytes to a QSaveFile.
constexpr size_t OutputChunk = 64 * 1024;

struct SaveFileDestination {
    jpeg_destination_mgr pub;
    QSaveFile* file;
    JOCTET* buffer;
    bool writeFailed;
};

void initDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<SaveFileDestination*>(cinfo->dest);
    dest->buffer = static_cast<JOCTET*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, OutputChunk));
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = OutputChunk;
}

void writeOut(j_compress_ptr cinfo, size_t count) {
    auto* dest = reinterpret_cast<SaveFileDestination*>(cinfo->dest);
    if (dest->file->write(reinterpret_cast<const char*>(dest->buffer), qint64(count)) != qint64(count)) {
        dest->writeFailed = true;
        ERREXIT(cinfo, JERR_FILE_WRITE);
    }
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<SaveFileDestination*>(cinfo->dest);
    writeOut(cinfo, OutputChunk);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = OutputChunk;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<SaveFileDestination*>(cinfo->dest);
    writeOut(cinfo, OutputChunk - dest->pub.free_in_buffer);
}

struct EncodeRequest {
    QSaveFile* file;
    const std::uint8_t* bottomRow;
    int width;
    int height;
    qint64 stride;
    int quality;
};

bool runEncoder(const EncodeRequest& request, ErrorManager& errors, SaveFileDestination& dest) {
    jpeg_compress_struct cinfo;
    installErrorManager(errors, cinfo.err);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    dest.pub.init_destination = initDestination;
    dest.pub.empty_output_buffer = emptyOutputBuffer;
    dest.pub.term_destination = termDestination;
    dest.file = request.file;
    dest.buffer = nullptr;
    dest.writeFailed = false;
    cinfo.dest = &dest.pub;

    cinfo.image_width = JDIMENSION(request.width);
    cinfo.image_height = JDIMENSION(request.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(request.quality, 1, 100), TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    // Fixed 4:2:0 so a file's look never depends on the library's defaults.
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);

    constexpr int Batch = 16;
    JSAMPROW rows[Batch];
    while (cinfo.next_scanline < cinfo.image_height) {
        const int first = int(cinfo.next_scanline);
        const int count = std::min(Batch, request.height - first);
        for (int i = 0; i < count; ++i) {
            const qint64 memoryRow = request.height - 1 - (first + i);
            rows[i] = const_cast<JSAMPROW>(request.bottomRow + memoryRow * request.stride);
        }
        jpeg_write_scanlines(&cinfo, rows, JDIMENSION(count));
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

namespace JpegCodec {

bool readHeader(const QString& path, Header& header, QString* error) {
    return decodeOrRead(path, true, nullptr, &header, error, DefaultMaxPixels);
}

bool decode(const QString& path, const RowTarget& target, QString* error, qint64 maxPixels) {
    return decodeOrRead(path, false, &target, nullptr, error, maxPixels);
}

bool encode(const QString& path, const std::uint8_t* bottomRow, int width, int height, qint64 rowStride,
            int quality, EncodeFailure* failure) {
    auto fail = [failure](int code, const QString& description) {
        if (failure)
            *failure = EncodeFailure{code, description};
        return false;
    };
    if (!bottomRow || width <= 0 || height <= 0)
        return fail(JERR_EMPTY_IMAGE, QStringLiteral("The image is empty."));
    if (path.isEmpty())
        return fail(JERR_FILE_WRITE, QStringLiteral("No file name."));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(JERR_FILE_WRITE, file.errorString());

    ErrorManager errors;
    SaveFileDestination dest;
    if (!runEncoder(EncodeRequest{&file, bottomRow, width, height, rowStride, quality}, errors, dest)) {
        const int code = errors.pub.msg_code;
        const QString words = dest.writeFailed ? file.errorString() : QString::fromLocal8Bit(errors.message);
        file.cancelWriting();
        return fail(code, words);
    }
    if (!CommitSaveFile(file))
        return fail(JERR_FILE_WRITE, file.errorString());
    return true;
}

} // namespace JpegCodec
