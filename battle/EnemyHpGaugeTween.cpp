/*
 * Moves an enemy's HP bar with one tween that is used again for hit after hit. MoveTo queues a
 * target stamped with its frame and wakes the tween; Apply starts the queued moves on a later
 * frame, steps the running one through Write, and pauses again when nothing is left. Make links
 * the tween to the slider and the owner and starts it.
 */
#include "battle/EnemyHpGaugeTween.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <limits>

namespace Brenmar::Battle {

std::shared_ptr<EnemyHpGaugeTween> EnemyHpGaugeTween::Make(platform::ui::Slider& slider, platform::engine::SceneObject const& owner,
    float durationSeconds)
{
    auto tween = std::make_shared<EnemyHpGaugeTween>(slider, durationSeconds);
    tween->SetLink(slider);
    tween->SetLink(owner);
    // Paused before it starts, so it rests until the first MoveTo.
    tween->Pause();
    platform::tween::Tweens::Start(tween);
    return tween;
}

EnemyHpGaugeTween::EnemyHpGaugeTween(platform::ui::Slider& slider, float durationSeconds)
    : Tween(0.0f)
    , m_slider(&slider)
    , m_engine(&slider.GetEngine())
    , m_seconds(durationSeconds)
{
}

bool EnemyHpGaugeTween::Moves(platform::ui::Slider const& slider) const { return IsActive() && m_slider.Get() == &slider; }

void EnemyHpGaugeTween::MoveTo(float endValue)
{
    if (!IsActive())
        return;
    // When the ring is full the oldest target gives way, so the newest, where the bar must end, is
    // kept.
    if (m_pendingCount == MaxPending) {
        m_pendingFirst = (m_pendingFirst + 1) % MaxPending;
        --m_pendingCount;
    }
    m_pending[(m_pendingFirst + m_pendingCount) % MaxPending] = { m_engine->GetTime().FrameCount(), endValue };
    ++m_pendingCount;
    Play();
}

// Without an end the tween outlives each single move, and completing it hands Apply a position
// that is not finite.
float EnemyHpGaugeTween::Duration() const { return std::numeric_limits<float>::infinity(); }

void EnemyHpGaugeTween::Apply(float position)
{
    // Completed by a kill: straight to where the bar is going.
    if (!std::isfinite(position)) {
        if (m_pendingCount > 0) {
            m_to = m_pending[(m_pendingFirst + m_pendingCount - 1) % MaxPending].to;
            m_moving = true;
            m_pendingCount = 0;
        }
        if (m_moving)
            Write(m_seconds);
        return;
    }
    auto const& time = m_engine->GetTime();
    float const delta = GetTimeKind() == platform::engine::TimeKind::Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
    // The running move steps first, as an older tween stepped before newer ones.
    if (m_moving)
        Write(m_elapsed + delta);
    // Hits of earlier frames start now, each from what the bar shows; hits
    // of this frame (before the tween phase) wait for the next one.
    while (m_pendingCount > 0 && m_pending[m_pendingFirst].frame < time.FrameCount()) {
        float const to = m_pending[m_pendingFirst].to;
        m_pendingFirst = (m_pendingFirst + 1) % MaxPending;
        --m_pendingCount;
        auto const* slider = m_slider.Get();
        // Read after the running move has stepped, so the bar turns towards the new target without
        // a jump.
        m_from = slider ? slider->Value() : to;
        m_to = to;
        m_moving = true;
        Write(delta);
    }
    if (!m_moving && m_pendingCount == 0)
        Pause();
}

void EnemyHpGaugeTween::Write(float elapsed)
{
    m_elapsed = elapsed;
    float value = m_to;
    // A duration of zero, or a step past the end, writes the exact target and ends the move.
    if (m_seconds > 0.0f && elapsed < m_seconds)
        value = platform::tween::EasedValue(m_from, m_to, GetEase(), elapsed, m_seconds);
    else
        m_moving = false;
    if (auto* slider = m_slider.Get())
        slider->SetValue(value);
}

}
