#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace boost::asio {
class io_context;
}

namespace Brenmar::Server {

// Where delayed answers wait: each on a timer of the server's I/O context,
// so a delay holds no worker, however many there are. A reset or the
// server's stop opens the gate, so no delayed answer outlives the test or
// server that asked for it.
class DelayGate {
public:
    DelayGate();
    ~DelayGate();

    // The context the timers run on; none: a delay ends at once.
    void Attach(boost::asio::io_context* context);
    // Calls `then` once `duration` has passed or the gate opens, whichever
    // comes first, on one of the context's workers.
    void Hold(std::chrono::milliseconds duration, std::function<void()> then);
    void Open();
    // Answers held or still being made after their time.
    std::size_t Held() const;
    // Opens the gate and waits, at most `limit`, until every held answer
    // has been made; false when some were not.
    bool OpenAndFinish(std::chrono::milliseconds limit);

private:
    struct Timer;

    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    boost::asio::io_context* m_context { nullptr };
    std::map<uint64_t, std::shared_ptr<Timer>> m_held;
    uint64_t m_next { 0 };
};

}
