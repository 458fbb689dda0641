#pragma once

#include <QString>

#include "platform/jpegcodec.h"

class cDIBSection;

// The JPEG reader and writer over the codec layer. No state is kept between calls, so they may
// run on worker threads at once (each on its own buffer).

// Header only: width and height are set only when the header was read.
bool GetJPGDimensions(const QString& FileName, int& Width, int& Height, QString* error = nullptr);

// Decodes the whole file into dib, created at the picture's size, bottom row first, grayscale
// expanded to three channels. Fails when the file is not a regular file, cannot be decoded, is
// CMYK/YCCK, ends early, or goes past one of the limits (checked before any pixel memory is
// taken). The buffer is empty after a failure.
JpegCodec::DecodeResult LoadJPG(cDIBSection& dib, const QString& FileName,
                                const JpegCodec::DecodeLimits& limits);
// The same with the default limits; the reason goes to error.
bool LoadJPG(cDIBSection& dib, const QString& FileName, QString* error = nullptr);

// What SaveJPG reports when the encoder fails; the caller shows it as its error (number,
// source, description).
struct JpegSaveError {
    int Number = 0;      // 26001
    QString Source;      // executable name followed by ".mIntelJPEGLibrary"
    QString Description; // "Failed to save to JPG " followed by the status
    QString Detail;      // the library's or the file system's own words
};

constexpr int JpegSaveErrorNumber = 26001;

// Encodes dib at Quality (1..100). An existing file is replaced only when the new one is
// complete: a failed write keeps the old file. False with error filled on failure.
bool SaveJPG(const cDIBSection& dib, const QString& FileName, int Quality, JpegSaveError* error = nullptr);
