#include "imaging/workermemory.h"

bool WorkerMemory::reserve(qint64 need, std::stop_token stop) {
    const qint64 held = heldBytes();
    if (need <= held)
        return true;
    if (m_held && m_held->tryGrow(need - held))
        return true;
    release();
    m_held = m_budget.acquire(need, stop);
    return m_held.has_value();
}

void WorkerMemory::endJob() {
    if (!m_held)
        return;
    // What the budget covers bounds what is kept, whatever the job left behind.
    m_pool.trimTo(std::size_t(m_held->bytes()));
    m_held->shrinkTo(qint64(m_pool.keptBytes()));
}

void WorkerMemory::release() {
    m_pool.clear();
    m_held.reset();
}
