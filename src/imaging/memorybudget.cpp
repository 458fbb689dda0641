/*
 * Estimates the bytes an image job needs and shares a fixed total among jobs running at once. The
 * estimates build on each other up to ImageWorkBytes, whose figure suits acquire. A successful
 * acquire returns a Lease, and destroying the Lease gives the bytes back and wakes the waiting
 * jobs. One mutex guards the bytes in use and the peak.
 */
#include "imaging/memorybudget.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Serves both as "no limit" and as the result of an overflow, so it drops out of any std::min with
// a real limit.
constexpr qint64 Unlimited = std::numeric_limits<qint64>::max();

// Saturates upwards whatever the signs, so the operands are expected to be non-negative; the same
// goes for multiply.
qint64 add(qint64 a, qint64 b) {
    qint64 sum;
    return __builtin_add_overflow(a, b, &sum) ? Unlimited : sum;
}

qint64 multiply(qint64 a, qint64 b) {
    qint64 product;
    return __builtin_mul_overflow(a, b, &product) ? Unlimited : product;
}

// The column table of Resample: two offsets and two weights per destination column; and one
// row of vertical values per source channel.
constexpr qint64 ResampleColumnBytes = 2 * sizeof(qsizetype) + 2 * sizeof(double);
constexpr qint64 ResampleSourceChannelBytes = sizeof(int);

// The limit of the control group this process runs in (cgroup v2), or nothing.
qint64 controlGroupLimit() {
    QFile groups(QStringLiteral("/proc/self/cgroup"));
    if (!groups.open(QIODevice::ReadOnly))
        return Unlimited;
    for (const QByteArray& line : groups.readAll().split('\n')) {
        // The cgroup v2 entry is the one starting with "0::", followed by the group's path. Its
        // memory.max holds a byte count or the word "max", which fails the number conversion and
        // so counts as no limit.
        if (!line.startsWith("0::"))
            continue;
        QFile limit("/sys/fs/cgroup" + QString::fromLocal8Bit(line.mid(3)) + "/memory.max");
        if (!limit.open(QIODevice::ReadOnly))
            return Unlimited;
        bool number = false;
        const qint64 bytes = limit.readAll().trimmed().toLongLong(&number);
        return number ? bytes : Unlimited;
    }
    return Unlimited;
}

qint64 mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The first field of statm is the total mapped size in pages.
    const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
    return pages * sysconf(_SC_PAGESIZE);
}

} // namespace

qint64 PixelBufferBytes(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) & ~3 gives 16.
    // Widening before the multiplication keeps a large width from overflowing int.
    const qint64 bytesPerScanLine = (qint64(width) * 3 + 3) & ~qint64(3);
    return multiply(bytesPerScanLine, height);
}

qint64 ResampleBytes(int sourceWidth, int width, int height) {
    const qint64 tables = add(multiply(std::max(width, 0), ResampleColumnBytes),
                              multiply(qint64(std::max(sourceWidth, 0)) * 3, ResampleSourceChannelBytes));
    return add(PixelBufferBytes(width, height), tables);
}

qint64 WatermarkBytes(int width, int height) {
    // A 32-bit canvas, its 24-bit conversion and the buffer it is copied into.
    const qint64 pixels = multiply(std::max(width, 0), std::max(height, 0));
    // For 100 x 50 this is 5000 * 7 = 35000 plus a buffer of 15000, 50000 in all.
    return add(multiply(pixels, 4 + 3), PixelBufferBytes(width, height));
}

qint64 ImageWorkBytes(const JpegCodec::Header& source, const QList<ImageOutput>& outputs) {
    qint64 work = source.decoderBytes;
    for (const ImageOutput& output : outputs) {
        qint64 need = JpegCodec::encoderBytes(output.width);
        if (output.resampled)
            need = add(need, ResampleBytes(source.width, output.width, output.height));
        if (output.watermarked)
            need = add(need, WatermarkBytes(output.width, output.height));
        // The stages follow one another, so the largest counts and not the sum: a decoder needing
        // 40 MB and outputs needing 30 and 50 MB give 50, with the source buffer added on top.
        work = std::max(work, need);
    }
    return add(PixelBufferBytes(source.width, source.height), work);
}

MemoryBudget::MemoryBudget(qint64 totalBytes) : m_total(std::max<qint64>(totalBytes, 0)) {}

qint64 MemoryBudget::DefaultTotal() {
    qint64 room = multiply(sysconf(_SC_PHYS_PAGES), sysconf(_SC_PAGESIZE));
    room = std::min(room, controlGroupLimit());
    rlimit addressSpace{};
    if (getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY)
        room = std::min(room, qint64(addressSpace.rlim_cur) - mappedBytes());
    // More may be mapped already than the address-space limit leaves, making room negative; the
    // budget is then 0.
    return std::max<qint64>(room / 2, 0);
}

std::optional<MemoryBudget::Lease> MemoryBudget::acquire(qint64 bytes, std::stop_token stop) {
    bytes = std::max<qint64>(bytes, 0);
    // Checked before waiting, because a need above the total would never be met.
    if (!fits(bytes))
        return std::nullopt;
    std::unique_lock lock(m_mutex);
    // The wait returns the condition's value, so false means that stop was requested while the
    // bytes were still not free.
    if (!m_released.wait(lock, stop, [&] { return m_inUse + bytes <= m_total; }))
        return std::nullopt;
    m_inUse += bytes;
    m_peak = std::max(m_peak, m_inUse);
    return Lease(this, bytes);
}

bool MemoryBudget::tryHold(qint64 bytes) {
    std::lock_guard lock(m_mutex);
    // m_inUse never exceeds m_total, so the subtraction cannot go negative, and unlike a sum it
    // cannot overflow.
    if (bytes > m_total - m_inUse)
        return false;
    m_inUse += bytes;
    m_peak = std::max(m_peak, m_inUse);
    return true;
}

void MemoryBudget::release(qint64 bytes) {
    {
        std::lock_guard lock(m_mutex);
        m_inUse -= bytes;
    }
    // Waiters need different amounts, so all are woken and each checks again whether its own need
    // fits.
    m_released.notify_all();
}

qint64 MemoryBudget::inUse() const {
    std::lock_guard lock(m_mutex);
    return m_inUse;
}

qint64 MemoryBudget::peak() const {
    std::lock_guard lock(m_mutex);
    return m_peak;
}

// The moved-from lease loses its budget pointer, so its destructor does not give the same bytes
// back a second time.
MemoryBudget::Lease::Lease(Lease&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)), m_bytes(std::exchange(other.m_bytes, 0)) {}

MemoryBudget::Lease& MemoryBudget::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        if (m_budget)
            m_budget->release(m_bytes);
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

bool MemoryBudget::Lease::tryGrow(qint64 bytes) {
    if (bytes <= 0)
        return true;
    // Does not wait for others: a job that waited while keeping its own lease could block against
    // another doing the same.
    if (!m_budget || bytes > m_budget->total() - m_bytes || !m_budget->tryHold(bytes))
        return false;
    m_bytes += bytes;
    return true;
}

void MemoryBudget::Lease::shrinkTo(qint64 bytes) {
    bytes = std::max<qint64>(bytes, 0);
    // Only lowers the amount; a figure at or above what is held changes nothing.
    if (!m_budget || bytes >= m_bytes)
        return;
    m_budget->release(m_bytes - bytes);
    m_bytes = bytes;
}

// The pointer to the budget is a plain one, so the budget must outlive its leases.
MemoryBudget::Lease::~Lease() {
    if (m_budget)
        m_budget->release(m_bytes);
}
