/*
 * Moves each job from planned to waiting, running and done, and picks the one a free worker
 * starts. Planning puts a job with work into two ordered sets, one by index and one by weight;
 * take chooses from them inside the scratch window, and finish closes what take started. The
 * window is measured on running sums of scratch bytes, counted from the front that setFront moves.
 */
#include "builder/mediaschedule.h"

#include <algorithm>

MediaSchedule::MediaSchedule(int workers, int count, qint64 scratchBytes)
    : m_workers(std::max(1, workers)), m_scratchBytes(std::max<qint64>(scratchBytes, 0)),
      m_jobs(std::max(0, count)) {}

void MediaSchedule::plan(qint64 weight, qint64 scratchBytes, bool work) {
    if (m_planned >= count())
        return;
    const int index = m_planned++;
    Job& job = m_jobs[index];
    job.weight = std::max<qint64>(weight, 1);
    job.scratch = work ? std::max<qint64>(scratchBytes, 0) : 0;
    m_scratchBefore.append(m_scratchBefore.last() + job.scratch);
    if (!work) {
        job.state = State::Done;
        return;
    }
    job.state = State::Waiting;
    m_waiting.insert(index);
    // The index is negated so that, walking from the largest down, the lower index comes first
    // among equal weights.
    m_largest.insert({job.weight, -index});
    m_weightLeft += job.weight;
}

void MediaSchedule::replan(int index, qint64 weight, qint64 scratchBytes) {
    Job& job = m_jobs[index];
    // A waiting or running job is left alone, since its weight is already in m_weightLeft and
    // would be counted twice.
    if (job.state != State::Done)
        return;
    job.state = State::Waiting;
    job.weight = std::max<qint64>(weight, 1);
    job.scratch = std::max<qint64>(scratchBytes, 0);
    scratchChanged(index);
    m_waiting.insert(index);
    m_largest.insert({job.weight, -index});
    m_weightLeft += job.weight;
}

void MediaSchedule::scratchChanged(int from) {
    for (int i = from; i < m_planned; ++i)
        m_scratchBefore[i + 1] = m_scratchBefore[i] + m_jobs.at(i).scratch;
}

void MediaSchedule::setFront(int index) {
    m_front = std::clamp(std::max(m_front, index), 0, count());
}

int MediaSchedule::windowEnd() const {
    // The first planned job whose scratch files would pass the bound, counted from the front;
    // the front job itself is always inside.
    const qint64 limit = m_scratchBefore.at(std::min(m_front, m_planned)) + m_scratchBytes;
    // With a bound of 100 and 40 bytes per job the sums are 0, 40, 80, 120. From front 0 the first
    // sum above 100 is at 3, so the window ends at 2 and holds jobs 0 and 1.
    const auto past = std::upper_bound(m_scratchBefore.begin() + std::min(m_front, m_planned) + 1,
                                       m_scratchBefore.end(), limit);
    const int end = int(past - m_scratchBefore.begin()) - 1;
    return std::max(end, std::min(m_front + 1, m_planned));
}

bool MediaSchedule::roomToPlan() const {
    return m_planned < count() && windowEnd() >= m_planned;
}

bool MediaSchedule::canTake() const {
    if (m_awaited && m_jobs.at(*m_awaited).state == State::Waiting)
        return true;
    return !m_waiting.empty() && *m_waiting.begin() < windowEnd();
}

std::optional<int> MediaSchedule::take() {
    if (m_awaited && m_jobs.at(*m_awaited).state == State::Waiting) {
        start(*m_awaited);
        return m_awaited;
    }
    const int end = windowEnd();
    if (m_waiting.empty() || *m_waiting.begin() >= end)
        return std::nullopt;
    // The largest job in the window, when the rest of the work shared among the workers would
    // be done before it, were it started later.
    for (auto it = m_largest.rbegin(); it != m_largest.rend(); ++it) {
        const int index = -it->second;
        if (index >= end)
            continue;
        // With 4 workers and 80 left, a job of weight 10 starts now, as 2 * 4 * 10 reaches 80; one
        // of weight 9 waits its turn.
        if (2 * qint64(m_workers) * it->first >= m_weightLeft) {
            start(index);
            return index;
        }
        break;
    }
    const int first = *m_waiting.begin();
    start(first);
    return first;
}

void MediaSchedule::start(int index) {
    Job& job = m_jobs[index];
    m_waiting.erase(index);
    m_largest.erase({job.weight, -index});
    job.state = State::Running;
}

void MediaSchedule::finish(int index) {
    Job& job = m_jobs[index];
    if (job.state != State::Running)
        return;
    job.state = State::Done;
    m_weightLeft -= job.weight;
}
