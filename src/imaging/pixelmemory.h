#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PixelMemoryPool;

// Pixel memory. Large blocks are mapped directly and asked for huge pages, which makes the
// first touch of a fresh 24-megapixel buffer several times cheaper than 4 KiB page faults.
// While a PixelMemoryPool is in use on the thread, large blocks come from it and go back to it,
// so a worker that makes one image after another maps and clears its memory only once.
class PixelMemory {
public:
    // What the memory holds when it is handed out.
    enum class Fill {
        Zero,      // every byte 0
        Overwrite, // anything: the caller writes every byte it reads later
    };

    PixelMemory() = default;
    PixelMemory(PixelMemory&& other) noexcept;
    PixelMemory& operator=(PixelMemory&& other) noexcept;
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;
    ~PixelMemory() { release(); }

    // False, and nothing held, when the memory cannot be had.
    bool allocate(std::size_t bytes, Fill fill = Fill::Zero);
    void release();
    std::uint8_t* data() const { return m_data; }

private:
    friend class PixelMemoryPool;

    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0; // what is mapped or allocated; a block from a pool may be larger than asked
    bool m_mapped = false;
    PixelMemoryPool* m_pool = nullptr; // where the block goes back to
};

// One worker's large pixel blocks, kept between images. It is used by one thread at a time,
// from the Use that makes it the thread's pool; every block taken from it is back before the
// pool goes (the images of one job live inside the job).
class PixelMemoryPool {
public:
    // The most blocks kept: a decoded source and one resampled copy.
    static constexpr std::size_t MaxBlocks = 2;

    PixelMemoryPool() = default;
    PixelMemoryPool(const PixelMemoryPool&) = delete;
    PixelMemoryPool& operator=(const PixelMemoryPool&) = delete;
    ~PixelMemoryPool();

    // Makes the pool the one that large blocks of this thread come from, for its lifetime.
    class Use {
    public:
        explicit Use(PixelMemoryPool& pool);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        PixelMemoryPool* m_previous;
    };

    // The bytes of the blocks the pool keeps, not counting those handed out.
    std::size_t keptBytes() const;
    // Unmaps the kept blocks until at most bytes are kept, the largest first.
    void trimTo(std::size_t bytes);
    void clear() { trimTo(0); }

private:
    friend class PixelMemory;
    struct Block {
        std::uint8_t* data;
        std::size_t size;
    };

    // The smallest kept block of at least bytes, taken out of the pool; false when none fits.
    bool take(std::size_t bytes, Block& block);
    void give(Block block);
    static PixelMemoryPool* current();

    std::vector<Block> m_kept;
};
