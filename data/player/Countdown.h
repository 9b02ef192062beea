#pragma once

#include <chrono>
#include <cstdint>

namespace Brenmar::Data {

// A countdown the server sends in seconds (stamina, raid stamina, a boss's
// escape, the bonus and spawn timers), fixed as a deadline on the device
// clock when the answer arrives, so it runs down between requests
// (platform/engine/GameService.h says which "now" each time uses). Before it
// is started the deadline lies in the past.
class Countdown {
public:
    using DeviceTime = std::chrono::system_clock::time_point;

    void StartFromNow(std::int32_t seconds);
    DeviceTime Deadline() const { return m_deadline; }
    // The deadline is now or past.
    bool IsOver() const;
    // Whole seconds left, the fraction dropped; never below 0.
    std::int32_t RemainSeconds() const;

private:
    DeviceTime m_deadline {};
};

}
