/*
 * Places a transform along a hopping path. Startup captures the start position and decides once
 * whether the values are usable; Apply then derives each place from the time position alone, so it
 * can be called for positions in any order.
 */
#include "platform/tween/JumpTween.h"

#include "platform/core/Log.h"
#include "platform/engine/Transform.h"

#include <cmath>

namespace platform::tween {

JumpTween::JumpTween(engine::Transform& target, engine::Vector3 endValue, float jumpPower, std::int32_t jumpCount, float durationSeconds)
    : Tween(durationSeconds)
    , m_target(&target)
    , m_end(endValue)
    , m_power(jumpPower)
    , m_count(jumpCount < 1 ? 1 : jumpCount)
{
    SetLink(target);
}

void JumpTween::Startup()
{
    m_start = m_target->Position();
    auto const finite = [](engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    m_writes = finite(m_start) && finite(m_end) && std::isfinite(m_power);
    if (!m_writes)
        platform::Log::Warning("Tween: a jump with a value that is not finite moves nothing");
}

void JumpTween::Apply(float position)
{
    if (!m_writes)
        return;
    if (position >= Duration()) {
        m_target->SetPosition(m_end);
        return;
    }
    float const progress = EasedProgress(position);
    float const hops = progress * static_cast<float>(m_count);
    float const within = hops - std::floor(hops);
    // Zero at both ends of a hop and exactly m_power in the middle. With two hops, progress 0.25
    // gives within = 0.5, the top of the first.
    float const height = 4.0f * m_power * within * (1.0f - within);
    engine::Vector3 const onLine = m_start + (m_end - m_start) * progress;
    m_target->SetPosition({ onLine.x, onLine.y + height, onLine.z });
}

}
