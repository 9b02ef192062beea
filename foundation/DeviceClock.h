#pragma once

#include "foundation/DateTime.h"

#include <chrono>
#include <functional>

namespace Brenmar {

// The device's local date and time: request time stamps, once-a-day voice
// lines (GameService.h says which "now" each reading of the game uses). It
// reads the engine's device clock (platform::engine::DeviceNow) through the
// device's time zone; a test that needs an exact local time, whatever the
// machine's zone, gives the running game's DeviceClock a source instead.
// An instant becomes a local reading through the device's time zone.
class DeviceClock {
public:
    DeviceClock() = default;
    explicit DeviceClock(std::function<DateTime()> source)
        : m_source(std::move(source))
    {
    }

    DateTime Now() const;
    // The running game's clock's reading; without an engine, a plain clock's.
    static DateTime GameNow();
    void SetSource(std::function<DateTime()> source) { m_source = std::move(source); }

    // The local date and time of an instant, in the device's time zone.
    static DateTime LocalTime(std::chrono::system_clock::time_point instant);

private:
    std::function<DateTime()> m_source;
};

}
