#pragma once

#include <cstddef>
#include <cstdint>

// Zeroed pixel memory. Large blocks are mapped directly and asked for huge pages, which makes
// the first touch of a fresh 24-megapixel buffer several times cheaper than 4 KiB page faults.
class PixelMemory {
public:
    PixelMemory() = default;
    PixelMemory(PixelMemory&& other) noexcept;
    PixelMemory& operator=(PixelMemory&& other) noexcept;
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;
    ~PixelMemory() { release(); }

    // False, and nothing held, when the memory cannot be had.
    bool allocate(std::size_t bytes);
    void release();
    std::uint8_t* data() const { return m_data; }

private:
    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
};
