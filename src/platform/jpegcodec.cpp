#include "platform/jpegcodec.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>
#include "platform/inputfile.h"
#include "platform/savefile.h"

// libjpeg reports fatal errors through error_exit, which must not return. We jump back to the
// call that started the work. Everything between setjmp and a possible longjmp is plain data
// (libjpeg's own pools hold the row tables), so the jump skips no destructor.
namespace {

using JpegCodec::DecodeStatus;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

[[noreturn]] void onFatalError(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    // After an early end of the data the later errors are only its consequence.
    if (!manager->truncated)
        (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level >= 0)
        return; // trace messages
    cinfo->err->num_warnings++;
    // Data that ends early (at the end of the file, or at a marker such as an early
    // end-of-image) decodes as grey padding in libjpeg; we treat the file as broken.
    const int code = cinfo->err->msg_code;
    if ((code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) && !manager->truncated) {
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

// libjpeg calls this before each piece of input it takes in and before each batch of output
// rows: the place to count scans, to see which components have had data and to stop.
struct ScanWatch {
    jpeg_progress_mgr pub;
    ErrorManager* errors;
    const JpegCodec::DecodeLimits* limits;
    unsigned componentsSeen;
    DecodeStatus stop;
};

void onProgress(j_common_ptr common) {
    auto* watch = reinterpret_cast<ScanWatch*>(common->progress);
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    for (int i = 0; i < cinfo->comps_in_scan; ++i)
        watch->componentsSeen |= 1u << cinfo->cur_comp_info[i]->component_index;
    if (watch->errors->truncated)
        watch->stop = DecodeStatus::Incomplete; // no pixel memory for a picture known to be broken
    else if (cinfo->input_scan_number > watch->limits->maxScans)
        watch->stop = DecodeStatus::TooManyScans;
    else if (watch->limits->cancelled && watch->limits->cancelled())
        watch->stop = DecodeStatus::Cancelled;
    if (watch->stop != DecodeStatus::Ok)
        std::longjmp(watch->errors->jump, 1);
}

qint64 roundUp(qint64 value, qint64 multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

// What libjpeg will allocate for this file besides the caller's rows. A multi-scan file keeps
// every coefficient of the image (64 two-byte values per block) until its last scan; a single-
// scan file needs a few block rows per component; the output side needs a few pixel rows.
qint64 decoderBytesOf(const jpeg_decompress_struct& cinfo, bool multiScan) {
    qint64 coefficients = 0;
    qint64 blockRows = 0;
    for (int ci = 0; ci < cinfo.num_components; ++ci) {
        const jpeg_component_info& component = cinfo.comp_info[ci];
        const qint64 blocksWide = roundUp(component.width_in_blocks, component.h_samp_factor);
        const qint64 blocksHigh = roundUp(component.height_in_blocks, component.v_samp_factor);
        coefficients += blocksWide * blocksHigh * DCTSIZE2 * qint64(sizeof(JCOEF));
        blockRows += blocksWide * DCTSIZE * component.v_samp_factor * DCTSIZE * 4;
    }
    const qint64 outputRows = qint64(cinfo.image_width) * 3 * cinfo.max_v_samp_factor * DCTSIZE * 2;
    return (multiScan ? coefficients : 0) + blockRows + outputRows + (qint64(1) << 20);
}

// Lives with the caller, so what the jump leaves behind is read from memory it did not touch.
struct DecodeRequest {
    std::FILE* file;
    bool headerOnly;
    const JpegCodec::DecodeLimits* limits;
    const JpegCodec::RowTarget* target;
    JpegCodec::Header header;
    ScanWatch watch;
};

DecodeStatus runDecoder(DecodeRequest& request, ErrorManager& errors) {
    jpeg_decompress_struct cinfo;
    ScanWatch& watch = request.watch;
    watch = ScanWatch{{}, &errors, request.limits, 0, DecodeStatus::Ok};
    installErrorManager(errors, cinfo.err);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (watch.stop != DecodeStatus::Ok)
            return watch.stop;
        if (errors.truncated)
            return DecodeStatus::Incomplete;
        const int code = errors.pub.msg_code;
        return code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? DecodeStatus::OutOfMemory
                                                                           : DecodeStatus::Broken;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, request.file);
    watch.pub.progress_monitor = onProgress;
    cinfo.progress = &watch.pub;
    jpeg_read_header(&cinfo, TRUE);

    JpegCodec::Header& header = request.header;
    header.width = int(cinfo.image_width);
    header.height = int(cinfo.image_height);
    header.components = cinfo.num_components;
    header.multiScan = cinfo.progressive_mode || cinfo.comps_in_scan < cinfo.num_components;
    header.decoderBytes = decoderBytesOf(cinfo, header.multiScan);
    if (request.headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return DecodeStatus::Ok;
    }
    const JpegCodec::DecodeLimits& limits = *request.limits;
    DecodeStatus refusal = DecodeStatus::Ok;
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        refusal = DecodeStatus::Unsupported;
    else if (qint64(cinfo.image_width) * qint64(cinfo.image_height) > limits.maxPixels)
        refusal = DecodeStatus::TooLarge;
    else if (header.decoderBytes > limits.maxDecoderBytes)
        refusal = DecodeStatus::OutOfMemory;
    else if (limits.admit && !limits.admit(header))
        refusal = DecodeStatus::Refused;
    if (refusal != DecodeStatus::Ok) {
        jpeg_destroy_decompress(&cinfo);
        return refusal;
    }
    // The coefficient buffers are made in jpeg_start_decompress; past this they fail cleanly.
    cinfo.mem->max_memory_to_use = long(header.decoderBytes);

    cinfo.out_color_space = JCS_EXT_BGR;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);
    // A component that no scan carried would come out flat grey.
    if (header.multiScan && watch.componentsSeen != (1u << cinfo.num_components) - 1) {
        jpeg_destroy_decompress(&cinfo);
        return DecodeStatus::Incomplete;
    }

    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    qint64 stride = 0;
    std::uint8_t* bottomRow = (*request.target)(width, height, stride);
    if (!bottomRow) {
        jpeg_destroy_decompress(&cinfo);
        return DecodeStatus::OutOfMemory;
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
    if (!errors.truncated)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return errors.truncated ? DecodeStatus::Incomplete : DecodeStatus::Ok;
}

QString reasonFor(DecodeStatus status, const ErrorManager& errors, const JpegCodec::Header& header,
                  const JpegCodec::DecodeLimits& limits) {
    const QString size = QString::number(header.width) + " x " + QString::number(header.height);
    switch (status) {
    case DecodeStatus::Ok:
    case DecodeStatus::Refused:
    case DecodeStatus::Cancelled:
    case DecodeStatus::Unreadable:
        return {};
    case DecodeStatus::Broken:
        return QString::fromLocal8Bit(errors.message);
    case DecodeStatus::Incomplete:
        if (errors.message[0])
            return QString::fromLocal8Bit(errors.message);
        return QStringLiteral("The scan data ends before the picture is complete.");
    case DecodeStatus::Unsupported:
        return QStringLiteral("CMYK and YCCK JPEG files are not supported.");
    case DecodeStatus::TooLarge:
        return "The image is too large: " + size + " pixels (the limit is " +
               QString::number(limits.maxPixels / 1'000'000) + " megapixels).";
    case DecodeStatus::TooManyScans:
        return "The file has more than " + QString::number(limits.maxScans) + " scans.";
    case DecodeStatus::OutOfMemory:
        return "Not enough memory for an image of " + size + " pixels.";
    }
    return {};
}

JpegCodec::DecodeResult decodeOrRead(const QString& path, bool headerOnly, const JpegCodec::RowTarget* target,
                                     const JpegCodec::DecodeLimits& limits) {
    JpegCodec::DecodeResult result;
    InputFileError openError = InputFileError::None;
    FilePtr file(OpenInputStream(path, &openError, JpegCodec::DefaultMaxFileBytes));
    if (!file) {
        result.status = DecodeStatus::Unreadable;
        result.reason = InputFileErrorText(openError);
        return result;
    }
    DecodeRequest request{file.get(), headerOnly, &limits, target, {}, {}};
    ErrorManager errors;
    result.status = runDecoder(request, errors);
    result.header = request.header;
    result.reason = reasonFor(result.status, errors, request.header, limits);
    return result;
}

// Destination manager that hands compressed bytes to a QSaveFile.
constexpr size_t OutputChunk = 64 * 1024;

struct SaveFileDestination {
    jpeg_destination_mgr pub;
    QSaveFile* file;
    JOCTET* buffer;
    bool writeFailed;
    int writeErrno; // what the system said about the failed write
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
        dest->writeErrno = errno;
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
    dest.writeErrno = 0;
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
    const DecodeResult result = decodeOrRead(path, true, nullptr, DecodeLimits());
    header = result.header;
    if (error)
        *error = result.reason;
    return result.ok();
}

DecodeResult decode(const QString& path, const RowTarget& target, const DecodeLimits& limits) {
    return decodeOrRead(path, false, &target, limits);
}

bool decode(const QString& path, const RowTarget& target, QString* error) {
    const DecodeResult result = decode(path, target);
    if (error)
        *error = result.reason;
    return result.ok();
}

qint64 encoderBytes(int width) {
    // The encoder keeps a few pixel rows per component for downsampling and one block row.
    return qint64(std::max(width, 0)) * 3 * 16 * 4 + (qint64(1) << 20);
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
        // A short write (a full disk, a size limit) names its cause only in errno; the file's
        // own error may just say that writing stopped.
        QString words = QString::fromLocal8Bit(errors.message);
        if (dest.writeFailed && dest.writeErrno != 0)
            words = QString::fromLocal8Bit(std::strerror(dest.writeErrno));
        else if (dest.writeFailed && file.error() != QFileDevice::NoError)
            words = file.errorString();
        file.cancelWriting();
        return fail(code, words);
    }
    // The last buffered bytes are written here; a failure names its cause in errno, the file
    // itself only says that writing was given up.
    errno = 0;
    if (!CommitSaveFile(file)) {
        const int cause = errno;
        return fail(JERR_FILE_WRITE,
                    cause != 0 ? QString::fromLocal8Bit(std::strerror(cause)) : file.errorString());
    }
    return true;
}

} // namespace JpegCodec
