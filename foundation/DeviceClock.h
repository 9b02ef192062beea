#pragma once

#include "foundation/DateTime.h"

#include <chrono>
#include <functional>

namespace Brenmar {

// The device's local wall clock: request time stamps, stamina recovery,
// once-a-day voice lines. The running game's clock is the engine's
// (GameService<DeviceClock>); GameNow reads it. Its reading, first found of:
//  - a source given to this clock (tests that need an exact local time);
//  - the current engine's device clock (platform::engine::Time::DeviceNow),
//    which tests step by hand and the app injects;
//  - without an engine, the moment a fresh engine's clock starts at (no game
//    runs, so no wall clock is read).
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
