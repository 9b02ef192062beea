/*
 * Fixes a deadline once at the start, then measures each query against a fresh reading of the same
 * device clock.
 */
#include "data/player/Countdown.h"

#include "platform/engine/GameService.h"

#include <algorithm>
#include <limits>

namespace Brenmar::Data {

void Countdown::StartFromNow(std::int32_t seconds) { m_deadline = platform::engine::DeviceNow() + std::chrono::seconds(seconds); }

bool Countdown::IsOver() const { return m_deadline <= platform::engine::DeviceNow(); }

std::int32_t Countdown::RemainSeconds() const
{
    auto const left = std::chrono::duration_cast<std::chrono::seconds>(m_deadline - platform::engine::DeviceNow()).count();
    // Clamped in 64 bits before narrowing, so a countdown that was never started, with its
    // deadline at the clock's epoch, gives 0 and not a wrapped number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

}
