/*
 * Measures the time left until a deadline against the engine's device clock.
 */
#include "data/player/raid/RaidCountdown.h"

#include "platform/engine/GameService.h"

#include <algorithm>
#include <limits>

namespace Brenmar::Data {

RaidCountdown::DeviceTime RaidCountdown::DeviceNow()
{
    auto* engine = platform::engine::GameEngine();
    return engine ? engine->GetTime().DeviceNow() : DeviceTime {};
}

std::int32_t RaidCountdown::RemainSeconds() const
{
    auto const left = std::chrono::duration_cast<std::chrono::seconds>(m_deadline - DeviceNow()).count();
    // Clamped in 64 bits before narrowing, so a deadline long past gives 0 and not a wrapped
    // number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

}
