/*
 * Builds the whole zig-zag once in Startup and only interpolates along it in Apply. Startup turns
 * the settings into a list of leg ends, stored as offsets from the captured local position. Apply
 * finds the current leg from the time position and blends between its two ends, so no random
 * number is drawn during playback.
 */
#include "platform/tween/ShakeTween.h"

#include "platform/engine/GameService.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace platform::tween {

namespace {

constexpr float DegToRad = 3.14159265358979f / 180.0f;

float Snap(float value, bool snapping) { return snapping ? std::round(value) : value; }

}

ShakeTween::ShakeTween(engine::Transform& target, float durationSeconds, Settings settings)
    : Tween(durationSeconds)
    , m_target(&target)
    , m_settings(settings)
{
    SetEase(Ease::Linear);
    SetLink(target);
}

void ShakeTween::Startup()
{
    m_start = m_target->LocalPosition();
    float const legsWanted = static_cast<float>(m_settings.vibrato) * Duration();
    // Vibrato 10 over 0.5 seconds gives 5 legs. The lower bound leaves room for one leg out and
    // one back, and the upper bound limits the allocation; a product that is not finite falls back
    // to 2.
    auto const legs = static_cast<std::size_t>(std::clamp(std::isfinite(legsWanted) ? legsWanted : 2.0f, 2.0f, 1000.0f));
    float const randomness = std::isfinite(m_settings.randomness) ? std::clamp(m_settings.randomness, 0.0f, 180.0f) : 0.0f;
    engine::Vector3 strength = m_settings.strength;
    if (!std::isfinite(strength.x) || !std::isfinite(strength.y) || !std::isfinite(strength.z))
        strength = {};
    auto* engine = engine::GameEngine();
    // Two angles: one in the x-y plane, one for depth, each turning about a half turn a leg.
    float turnXY = engine ? engine->GetRandom().Range(0.0f, 360.0f) : 0.0f;
    float turnZ = engine ? engine->GetRandom().Range(0.0f, 360.0f) : 0.0f;
    m_legCount = legs;
    m_manyLegs.clear();
    if (legs > FewLegs)
        m_manyLegs.resize(legs);
    // The choice of storage must match the one in Legs(), or Apply would read the wrong array.
    auto* const ends = legs > FewLegs ? m_manyLegs.data() : m_fewLegs.data();
    for (std::size_t leg = 0; leg + 1 < legs; ++leg) {
        // With 5 legs the reach runs 1, 0.8, 0.6, 0.4; the last leg is outside the loop and is set
        // to zero below.
        float const reach = m_settings.fadeOut ? static_cast<float>(legs - leg) / static_cast<float>(legs) : 1.0f;
        if (leg > 0) {
            turnXY += 180.0f + (engine ? engine->GetRandom().Range(-randomness, randomness) : 0.0f);
            turnZ += 180.0f + (engine ? engine->GetRandom().Range(-randomness, randomness) : 0.0f);
        }
        ends[leg] = { Snap(std::cos(turnXY * DegToRad) * strength.x * reach, m_settings.snapping),
            Snap(std::sin(turnXY * DegToRad) * strength.y * reach, m_settings.snapping),
            Snap(std::cos(turnZ * DegToRad) * strength.z * reach, m_settings.snapping) };
    }
    ends[legs - 1] = {};
}

void ShakeTween::Apply(float position)
{
    float const duration = Duration();
    if (!(duration > 0.0f) || position >= duration || m_legCount == 0) {
        m_target->SetLocalPosition(m_start);
        return;
    }
    engine::Vector3 const* const legs = Legs();
    float const legLength = duration / static_cast<float>(m_legCount);
    // Rounding in the division can yield m_legCount just before the end, so the index is capped to
    // stay inside the array.
    auto const leg = std::min(static_cast<std::size_t>(position / legLength), m_legCount - 1);
    float const within = std::clamp(position / legLength - static_cast<float>(leg), 0.0f, 1.0f);
    engine::Vector3 const from = leg == 0 ? engine::Vector3 {} : legs[leg - 1];
    m_target->SetLocalPosition(m_start + from + (legs[leg] - from) * within);
}

}
