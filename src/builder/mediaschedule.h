#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>
#include <set>
#include <utility>

// Which media job a free worker starts next. The run takes the results in gallery order, but
// the workers need not make them in that order: finished jobs hold no pixels (their results
// are scratch files), so they may run far ahead of the image the run waits for, as far as the
// scratch files waiting to be taken stay within their bound. Within that window a worker takes
//   1. the job the run waits for, when no worker has it yet;
//   2. the largest waiting job, once it is so large against the work left that starting it
//      later would leave the other workers idle at the end;
//   3. otherwise the first waiting job in gallery order, so results come in steadily.
// Jobs are planned in gallery order, each with its weight (what it costs to make, in any unit)
// and the scratch bytes its results take until the run takes them. Not thread-safe: the
// pipeline holds its lock around every call.
class MediaSchedule {
public:
    // scratchBytes: the bound on the scratch files of the jobs at and after the one the run
    // takes next; one job always fits.
    MediaSchedule(int workers, int count, qint64 scratchBytes);

    int count() const { return int(m_jobs.size()); }
    // How many jobs are planned (0 .. count).
    int planned() const { return m_planned; }
    // Plans the next job (index planned()); a job with nothing to make is done at once.
    void plan(qint64 weight, qint64 scratchBytes, bool work);
    // Plans a job again that was done (its file changed after the plan was made).
    void replan(int index, qint64 weight, qint64 scratchBytes);
    // The next planned job would fall inside the window.
    bool roomToPlan() const;
    // Planned jobs that no worker has taken yet.
    int waiting() const { return int(m_waiting.size()); }

    // The run takes index next; the window starts there (it only moves forward).
    void setFront(int index);
    // The run waits for index now (nothing: it waits for none).
    void setAwaited(std::optional<int> index) { m_awaited = index; }

    // The job a free worker starts, now marked running; nothing when no job may start.
    std::optional<int> take();
    bool canTake() const;
    void finish(int index);
    bool isDone(int index) const { return m_jobs.at(index).state == State::Done; }

private:
    enum class State { Unplanned, Waiting, Running, Done };
    struct Job {
        State state = State::Unplanned;
        qint64 weight = 0;
        qint64 scratch = 0;
    };

    // One past the last job of the window.
    int windowEnd() const;
    void start(int index);
    void scratchChanged(int from);

    int m_workers;
    qint64 m_scratchBytes;
    QList<Job> m_jobs;
    // Scratch bytes of the planned jobs before each index (m_planned + 1 entries).
    QList<qint64> m_scratchBefore{0};
    int m_planned = 0;
    int m_front = 0;
    std::optional<int> m_awaited;
    std::set<int> m_waiting;                    // in gallery order
    std::set<std::pair<qint64, int>> m_largest; // (weight, -index) of the waiting jobs
    qint64 m_weightLeft = 0;                    // of the jobs waiting or running
};
