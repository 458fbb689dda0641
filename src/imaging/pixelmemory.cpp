#include "imaging/pixelmemory.h"

#include <cstdlib>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t MapThreshold = std::size_t(4) << 20;

} // namespace

PixelMemory::PixelMemory(PixelMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, false)) {}

PixelMemory& PixelMemory::operator=(PixelMemory&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, false);
    }
    return *this;
}

bool PixelMemory::allocate(std::size_t bytes) {
    release();
    if (bytes == 0)
        return false;
#ifdef __linux__
    if (bytes >= MapThreshold) {
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return false;
        madvise(block, bytes, MADV_HUGEPAGE); // a hint; without it the block still works
        m_data = static_cast<std::uint8_t*>(block);
        m_size = bytes;
        m_mapped = true;
        return true;
    }
#endif
    m_data = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
    m_size = m_data ? bytes : 0;
    return m_data != nullptr;
}

void PixelMemory::release() {
    if (!m_data)
        return;
#ifdef __linux__
    if (m_mapped)
        munmap(m_data, m_size);
    else
#endif
        std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
}
