/*
 * Provides the raw bytes behind pixel buffers: small blocks come from the C heap, and on Linux
 * large ones are mapped directly. While a PixelMemoryPool::Use exists, its pool is current on that
 * thread and keeps released large blocks for the next image. A PixelMemory remembers the pool it
 * was allocated under and returns its block there, so the pool must outlive it. The pool takes no
 * lock, so its buffers must not be allocated or released on several threads at once.
 */
#include "imaging/pixelmemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// 4 MiB; smaller blocks bypass the pool.
constexpr std::size_t MapThreshold = std::size_t(4) << 20;

thread_local PixelMemoryPool* t_pool = nullptr;

#ifdef __linux__
std::uint8_t* mapBlock(std::size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    madvise(block, bytes, MADV_HUGEPAGE); // a hint; without it the block still works
    return static_cast<std::uint8_t*>(block);
}
#endif

} // namespace

PixelMemory::PixelMemory(PixelMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, false)), m_pool(std::exchange(other.m_pool, nullptr)) {}

PixelMemory& PixelMemory::operator=(PixelMemory&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, false);
        m_pool = std::exchange(other.m_pool, nullptr);
    }
    return *this;
}

bool PixelMemory::allocate(std::size_t bytes, Fill fill) {
    // The old block goes first, even if the new allocation then fails, so false leaves the object
    // empty. A block returned to the current pool here can be taken straight back below.
    release();
    if (bytes == 0)
        return false;
#ifdef __linux__
    if (bytes >= MapThreshold) {
        PixelMemoryPool* pool = PixelMemoryPool::current();
        PixelMemoryPool::Block block{};
        if (pool && pool->take(bytes, block)) {
            // Memory the last image left behind: only what the caller does not write is cleared.
            if (fill == Fill::Zero)
                std::memset(block.data, 0, bytes);
        } else {
            // New anonymous mappings are zeroed by the kernel, so Fill::Zero needs no memset on
            // this path.
            block = {mapBlock(bytes), bytes};
            if (!block.data)
                return false;
        }
        m_data = block.data;
        // A reused block may be larger than requested. Its full size is kept because munmap and
        // the pool need the whole block.
        m_size = block.size;
        m_mapped = true;
        // A freshly mapped block is also tied to the current pool and goes there on release; with
        // no pool, release unmaps it.
        m_pool = pool;
        return true;
    }
#endif
    m_data = static_cast<std::uint8_t*>(fill == Fill::Zero ? std::calloc(bytes, 1) : std::malloc(bytes));
    m_size = m_data ? bytes : 0;
    return m_data != nullptr;
}

void PixelMemory::release() {
    if (!m_data)
        return;
#ifdef __linux__
    // Tested before m_mapped, which is set for pooled blocks as well.
    if (m_pool)
        m_pool->give({m_data, m_size});
    else if (m_mapped)
        munmap(m_data, m_size);
    else
#endif
        std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
    m_pool = nullptr;
}

PixelMemoryPool::~PixelMemoryPool() {
    clear();
}

// Remembers the pool that was current before, so uses can be nested; they must end in reverse
// order on the same thread.
PixelMemoryPool::Use::Use(PixelMemoryPool& pool) : m_previous(std::exchange(t_pool, &pool)) {}

PixelMemoryPool::Use::~Use() {
    t_pool = m_previous;
}

PixelMemoryPool* PixelMemoryPool::current() {
    return t_pool;
}

std::size_t PixelMemoryPool::keptBytes() const {
    std::size_t bytes = 0;
    for (const Block& block : m_kept)
        bytes += block.size;
    return bytes;
}

void PixelMemoryPool::trimTo(std::size_t bytes) {
    // Smallest first, so the loop drops the largest block from the back. With 5, 8 and 20 MiB kept
    // and a limit of 15, only the 20 goes and 13 remain.
    std::sort(m_kept.begin(), m_kept.end(), [](const Block& a, const Block& b) { return a.size < b.size; });
    while (!m_kept.empty() && keptBytes() > bytes) {
#ifdef __linux__
        munmap(m_kept.back().data, m_kept.back().size);
#endif
        m_kept.pop_back();
    }
}

bool PixelMemoryPool::take(std::size_t bytes, Block& block) {
    auto best = m_kept.end();
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        // Picks the smallest block that is large enough: of 6 and 10 MiB, a request for 5 takes
        // the 6 and leaves the 10 for a larger image.
        if (it->size >= bytes && (best == m_kept.end() || it->size < best->size))
            best = it;
    }
    if (best == m_kept.end()) {
        // Every kept block is too small for this image: fresh memory replaces them, so what the
        // worker holds does not grow by blocks it cannot use.
        clear();
        return false;
    }
    block = *best;
    // The block now belongs to the caller, so it leaves the list without being unmapped.
    m_kept.erase(best);
    return true;
}

void PixelMemoryPool::give(Block block) {
    // Added before the count is checked, so the block just returned may itself be the smallest and
    // be unmapped.
    m_kept.push_back(block);
    if (m_kept.size() > MaxBlocks) {
        // The smallest goes: the larger blocks serve every image the smaller one could.
        const auto smallest = std::min_element(
            m_kept.begin(), m_kept.end(), [](const Block& a, const Block& b) { return a.size < b.size; });
#ifdef __linux__
        munmap(smallest->data, smallest->size);
#endif
        m_kept.erase(smallest);
    }
}
