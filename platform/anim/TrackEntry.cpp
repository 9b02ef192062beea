/*
 * Keeps the time of one playing animation and raises its events. Advance only moves the time and
 * reports whether a completion is due; the caller must then call RaiseComplete, which counts it
 * and stops a one-shot from being due again. Once RaiseEnd has run, Advance does nothing.
 */
#include "platform/anim/TrackEntry.h"

#include "platform/core/Log.h"

#include <cmath>

namespace platform::anim {

// An end that is not finite or not positive is stored as 0, so later code can divide by any end
// above 0.
TrackEntry::TrackEntry(std::int32_t trackIndex, std::string animationName, float animationEnd, bool loop)
    : m_trackIndex(trackIndex)
    , m_animationName(std::move(animationName))
    , m_animationEnd(std::isfinite(animationEnd) && animationEnd > 0.0f ? animationEnd : 0.0f)
    , m_loop(loop)
{
}

void TrackEntry::SetTrackTime(float seconds)
{
    if (!std::isfinite(seconds)) {
        platform::Log::Warning("TrackEntry: a track time that is not finite is ignored");
        return;
    }
    m_trackTime = seconds;
}

void TrackEntry::SetTimeScale(float scale)
{
    if (!std::isfinite(scale)) {
        platform::Log::Warning("TrackEntry: a time scale that is not finite is ignored");
        return;
    }
    m_timeScale = scale;
}

float TrackEntry::AnimationTime() const
{
    if (m_animationEnd <= 0.0f)
        return 0.0f;
    if (m_loop) {
        // fmod keeps the sign of the track time: -0.25 with an end of 1.0 gives -0.25, moved up to
        // 0.75.
        float const wrapped = std::fmod(m_trackTime, m_animationEnd);
        return wrapped < 0.0f ? wrapped + m_animationEnd : wrapped;
    }
    return m_trackTime < 0.0f ? 0.0f : (m_trackTime > m_animationEnd ? m_animationEnd : m_trackTime);
}

bool TrackEntry::Advance(float deltaSeconds)
{
    if (m_ended)
        return false;
    float const step = deltaSeconds * m_timeScale;
    if (!std::isfinite(step) || step <= 0.0f) {
        if (std::isfinite(step))
            m_trackTime += step;
        return false;
    }
    float const before = m_trackTime;
    m_trackTime += step;
    // With no length, a loop completes on each forward step and a one-shot only on the first.
    if (m_animationEnd <= 0.0f)
        return m_loop || m_completions == 0;
    // Compares whole loops before and after: 0.9 to 1.1 with an end of 1.0 goes from 0 to 1. A
    // step across several loops still reports one completion.
    if (m_loop)
        return std::floor(before / m_animationEnd) < std::floor(m_trackTime / m_animationEnd);
    // Also when the entry was put at (or past) its end before its first step.
    return m_completions == 0 && m_trackTime >= m_animationEnd;
}

void TrackEntry::RaiseComplete()
{
    ++m_completions;
    Raise(m_complete, *this);
}

void TrackEntry::RaiseEnd()
{
    if (m_ended)
        return;
    // Set before the listeners run, so a listener that ends the entry again raises nothing.
    m_ended = true;
    Raise(m_end, *this);
}

void TrackEntry::AddCompleteListener(Listener listener)
{
    if (listener)
        m_complete.push_back(std::move(listener));
}

void TrackEntry::AddEndListener(Listener listener)
{
    if (listener)
        m_end.push_back(std::move(listener));
}

void TrackEntry::Raise(std::vector<Listener> const& listeners, TrackEntry& entry)
{
    // A snapshot: a listener may add listeners.
    auto const snapshot = listeners;
    for (auto const& listener : snapshot)
        listener(entry);
}

}
