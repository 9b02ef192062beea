#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Brenmar::Server {

// Where delayed answers wait. A reset or the server's stop opens the gate,
// so no delayed answer outlives the test or server that asked for it.
class DelayGate {
public:
    // Waits `duration` or until Open(); true when the full time passed.
    bool Wait(std::chrono::milliseconds duration);
    void Open();

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    uint64_t m_generation { 0 };
};

}
