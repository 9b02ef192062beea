#pragma once

#include <chrono>
#include <cstdint>

namespace Brenmar::Data {

// A countdown the server sends in seconds, fixed as a deadline on the
// device clock when the answer is validated, so it runs down between
// requests. Before it is started the deadline lies in the past.
class RaidCountdown {
public:
    using DeviceTime = std::chrono::system_clock::time_point;

    // The running game's device clock; the epoch without an engine.
    static DeviceTime DeviceNow();

    void StartFromNow(std::int32_t seconds) { m_deadline = DeviceNow() + std::chrono::seconds(seconds); }
    DeviceTime Deadline() const { return m_deadline; }
    // Whole seconds left, the fraction dropped; never below 0.
    std::int32_t RemainSeconds() const;

private:
    DeviceTime m_deadline {};
};

}
