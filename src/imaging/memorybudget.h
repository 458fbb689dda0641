#pragma once

#include <QList>
#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>

#include "platform/jpegcodec.h"

// What the image work takes, in bytes, worked out before any of it is allocated. The figures
// saturate instead of wrapping, so a hostile size gives a huge need, never a small one.

// A pixel buffer (cDIBSection) of width x height; 0 for an empty size.
qint64 PixelBufferBytes(int width, int height);
// Resample of a sourceWidth-wide buffer to width x height: the new buffer and its tables.
qint64 ResampleBytes(int sourceWidth, int width, int height);
// DrawWatermarkText on an image of width x height: the text canvas and the buffer made from it.
qint64 WatermarkBytes(int width, int height);

// One picture made from a decoded source, one after another: its size, whether it is a
// resampled copy (otherwise the source buffer itself is worked on) and whether it is stamped.
struct ImageOutput {
    int width = 0;
    int height = 0;
    bool resampled = true;
    bool watermarked = false;
};

// The most one source's work holds at once: its decoded buffer throughout, with the decoder's
// own memory while it decodes, then with the largest output's work and its encoding.
qint64 ImageWorkBytes(const JpegCodec::Header& source, const QList<ImageOutput>& outputs);

// The memory that the image work of a run may hold at once, shared by its workers. A job takes
// its whole need before it starts and gives it back when it ends, so parallel jobs never add up
// past the total; a job whose need alone is larger than the total cannot run at all.
class MemoryBudget {
public:
    explicit MemoryBudget(qint64 totalBytes);
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Half of what this process may still have: the least of physical memory, the control
    // group's limit and what the address-space limit leaves beside what is mapped already. The
    // other half is left to the program, its libraries and the threads' own allocations.
    static qint64 DefaultTotal();

    // Bytes held for one job; given back when it is destroyed.
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        qint64 bytes() const { return m_bytes; }
        // Holds bytes more when they are free now; false, and nothing changed, when not.
        bool tryGrow(qint64 bytes);
        // Gives back what is held above bytes.
        void shrinkTo(qint64 bytes);

    private:
        friend class MemoryBudget;
        Lease(MemoryBudget* budget, qint64 bytes) : m_budget(budget), m_bytes(bytes) {}
        MemoryBudget* m_budget;
        qint64 m_bytes;
    };

    qint64 total() const { return m_total; }
    bool fits(qint64 bytes) const { return bytes <= m_total; }
    // Waits while other jobs hold too much, then holds bytes. Nothing when bytes can never fit,
    // or when stop is requested before they are free.
    std::optional<Lease> acquire(qint64 bytes, std::stop_token stop = {});

    qint64 inUse() const;
    // The most that was held at once since the budget was made.
    qint64 peak() const;

private:
    void release(qint64 bytes);
    bool tryHold(qint64 bytes);

    const qint64 m_total;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_released;
    qint64 m_inUse = 0;
    qint64 m_peak = 0;
};
