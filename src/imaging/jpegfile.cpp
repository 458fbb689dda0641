/*
 * Connects cDIBSection buffers and plain file names to JpegCodec. Loading lets the codec ask for
 * its destination through a callback once the size is known, so the rows are decoded straight into
 * the buffer. Saving passes the buffer's pixels and stride to the encoder and turns a failure into
 * the error record shown to the user.
 */
#include "imaging/jpegfile.h"

#include <QFileInfo>

#include "imaging/dibsection.h"

namespace {

// The executable's name without extension, read without touching QCoreApplication so that
// worker threads may call this.
QString executableName() {
    // On Linux this link points at the running program's file. completeBaseName drops only the
    // last suffix, so "a.b.c" gives "a.b".
    const QString target = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString name = QFileInfo(target).completeBaseName();
    return name.isEmpty() ? QStringLiteral("quillomar") : name;
}

} // namespace

bool GetJPGDimensions(const QString& FileName, int& Width, int& Height, QString* error) {
    JpegCodec::Header header;
    if (!JpegCodec::readHeader(FileName, header, error))
        return false;
    Width = header.width;
    Height = header.height;
    return true;
}

JpegCodec::DecodeResult LoadJPG(cDIBSection& dib, const QString& FileName,
                                const JpegCodec::DecodeLimits& limits) {
    dib.ClearUp();
    // Holds dib by reference and serves only the decode call below. A null return reports that the
    // buffer could not be created; otherwise rowStride must be set, as rows can be longer than
    // width * 3.
    const JpegCodec::RowTarget target = [&dib](int width, int height, qint64& rowStride) -> std::uint8_t* {
        // The decoder writes every pixel row; a failed decode clears the buffer up.
        if (!dib.CreateToFill(width, height))
            return nullptr;
        rowStride = dib.BytesPerScanLine();
        return dib.DIBSectionBitsPtr();
    };
    const JpegCodec::DecodeResult result = JpegCodec::decode(FileName, target, limits);
    // No half-decoded picture is left behind.
    if (!result.ok())
        dib.ClearUp();
    return result;
}

bool LoadJPG(cDIBSection& dib, const QString& FileName, QString* error) {
    const JpegCodec::DecodeResult result = LoadJPG(dib, FileName, JpegCodec::DecodeLimits());
    // Written on success too, so an earlier text in error does not survive the call.
    if (error)
        *error = result.reason;
    return result.ok();
}

bool SaveJPG(const cDIBSection& dib, const QString& FileName, int Quality, JpegSaveError* error) {
    JpegCodec::EncodeFailure failure;
    if (JpegCodec::encode(FileName, dib.DIBSectionBitsPtr(), dib.width(), dib.height(),
                          dib.BytesPerScanLine(), Quality, &failure))
        return true;
    // The failure is collected in a local first, so callers may pass no error; on success theirs
    // is left untouched.
    if (error) {
        error->Number = JpegSaveErrorNumber;
        error->Source = executableName() + QStringLiteral(".mIntelJPEGLibrary");
        error->Description = QStringLiteral("Failed to save to JPG ") + QString::number(failure.code);
        error->Detail = failure.description;
    }
    return false;
}
