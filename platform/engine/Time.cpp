/*
 * Moves the frame clock one step at a time, guards the fixed step's length and derives the device
 * time from the unscaled total when no clock is injected.
 */
#include "platform/engine/Time.h"

#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace platform::engine {

void Time::Advance(float unscaledDelta)
{
    if (!(unscaledDelta >= 0.0f))
        unscaledDelta = 0.0f; // a negative or NaN step would run time backwards
    m_unscaledDeltaTime = unscaledDelta;
    m_deltaTime = unscaledDelta * m_timeScale;
    m_unscaledTime += static_cast<double>(unscaledDelta);
    m_scaledTime += static_cast<double>(m_deltaTime);
    ++m_frameCount;
}

void Time::SetFixedDeltaTime(float seconds)
{
    // Negated so that NaN, which fails every comparison, is refused as well; infinity passes that
    // test and needs its own.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        platform::Log::Warning("Time: a fixed step of " + std::to_string(seconds) + " s is refused; it stays " + std::to_string(m_fixedDeltaTime) + " s");
        return;
    }
    m_fixedDeltaTime = seconds;
}

std::chrono::system_clock::time_point Time::DeviceNow() const
{
    if (m_deviceClock)
        return m_deviceClock();
    auto const start = std::chrono::system_clock::time_point(std::chrono::seconds(DefaultDeviceEpochSeconds));
    // The sum is in fractional seconds, so it is cast to the system clock's whole ticks.
    return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(m_unscaledTime));
}

}
