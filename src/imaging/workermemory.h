#pragma once

#include <QtGlobal>

#include <optional>
#include <stop_token>

#include "imaging/memorybudget.h"
#include "imaging/pixelmemory.h"

// The memory of one worker that makes image after image: the pixel blocks it keeps between
// jobs, and its part of the shared budget, which covers both those blocks and the job it runs.
// Blocks kept by a worker count against the budget like any job's memory, so keeping them
// never lets the run hold more than the budget allows.
class WorkerMemory {
public:
    explicit WorkerMemory(MemoryBudget& budget) : m_budget(budget) {}
    WorkerMemory(const WorkerMemory&) = delete;
    WorkerMemory& operator=(const WorkerMemory&) = delete;
    ~WorkerMemory() { release(); }

    PixelMemoryPool& pool() { return m_pool; }
    // The bytes of the budget the worker holds now.
    qint64 heldBytes() const { return m_held ? m_held->bytes() : 0; }

    // Holds need bytes for the next job; the kept blocks are part of them. When the budget has
    // no room beside the kept blocks, they are given up before waiting, so a waiting worker
    // holds nothing that another job could use. False when stop is requested first.
    bool reserve(qint64 need, std::stop_token stop);
    // The job is over and its images are gone: the worker goes on holding only what covers
    // the blocks it keeps.
    void endJob();
    // Gives up the kept blocks and the budget (nothing to do for a while).
    void release();

private:
    MemoryBudget& m_budget;
    PixelMemoryPool m_pool;
    std::optional<MemoryBudget::Lease> m_held;
};
