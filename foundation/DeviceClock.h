#pragma once

#include "foundation/DateTime.h"

#include <functional>

namespace Brenmar {

// The device's local wall clock: request time stamps, stamina recovery,
// once-a-day voice lines. Reach it with platform::Current<DeviceClock>::Get();
// tests install one with a fixed source. Without a source it reads the system
// clock in the local time zone.
class DeviceClock {
public:
    DeviceClock() = default;
    explicit DeviceClock(std::function<DateTime()> source)
        : m_source(std::move(source))
    {
    }

    DateTime Now() const;
    void SetSource(std::function<DateTime()> source) { m_source = std::move(source); }

    static DateTime SystemLocalNow();

private:
    std::function<DateTime()> m_source;
};

}
