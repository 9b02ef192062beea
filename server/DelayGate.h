#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Brenmar::Server {

// Where delayed answers wait. A reset or the server's stop opens the gate,
// so no delayed answer outlives the test or server that asked for it. At
// most `capacity` answers wait at once: the rest of the workers stay free
// for other requests, the reset among them.
class DelayGate {
public:
    enum class Outcome {
        Elapsed, // the full time passed
        Opened,  // a reset or stop let it go early
        Refused, // the gate was full; the answer goes out at once
    };

    explicit DelayGate(std::size_t capacity = 1);

    Outcome Wait(std::chrono::milliseconds duration);
    void Open();
    std::size_t Held() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    uint64_t m_generation { 0 };
    std::size_t m_capacity;
    std::size_t m_waiting { 0 };
};

}
