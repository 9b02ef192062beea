#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Brenmar::Server {

// The server's workers: one connection each, as the HTTP library works, so
// a pool sized for hundreds of connections (slow senders and idle kept
// connections hold theirs) grows on demand up to `maxWorkers` instead of
// starting them all for every short-lived test server.
class WorkerPool final : public httplib::TaskQueue {
public:
    explicit WorkerPool(std::size_t maxWorkers);
    ~WorkerPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

private:
    void Run();

    std::size_t const m_maxWorkers;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_waiting { 0 };
    bool m_stopping { false };
};

}
