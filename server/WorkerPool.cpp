/*
 * Runs queued jobs on threads started as the queue outgrows the waiting workers, up to a limit.
 * Queue, waiting count and stop flag are shared under one mutex, while jobs run outside it.
 * Shutdown refuses new jobs, then joins the workers once they have emptied the queue.
 */
#include "server/WorkerPool.h"

namespace Brenmar::Server {

WorkerPool::WorkerPool(std::size_t maxWorkers)
    : m_maxWorkers(maxWorkers == 0 ? 1 : maxWorkers)
{
}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> job)
{
    std::lock_guard lock(m_mutex);
    if (m_stopping)
        return;
    m_jobs.push_back(std::move(job));
    // A notified worker counts as waiting until it wakes, so two queued jobs and one waiter start
    // another thread.
    if (m_jobs.size() > m_waiting && m_threads.size() < m_maxWorkers)
        m_threads.emplace_back([this] { Run(); });
    else
        m_ready.notify_one();
}

void WorkerPool::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Joined outside the lock, which the workers need to finish; a repeated call finds no
        // threads.
        threads.swap(m_threads);
    }
    m_ready.notify_all();
    for (auto& thread : threads)
        thread.join();
}

void WorkerPool::Run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            ++m_waiting;
            m_ready.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            --m_waiting;
            // Queued connections are still served on the way out, as the
            // library's own pool does.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

}
