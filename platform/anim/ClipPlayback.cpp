#include "platform/anim/ClipPlayback.h"

#include "platform/anim/AnimationClip.h"

#include <cmath>

namespace platform::anim {

namespace {

// More loops than this in one step are skipped without their events.
constexpr int MaxLoopsPerStep = 64;

void Collect(AnimationClip const& clip, float from, float to, bool includeFrom, std::vector<AnimationEvent const*>& passed)
{
    for (auto const& event : clip.events) {
        if ((event.time > from || (includeFrom && event.time == from)) && event.time <= to)
            passed.push_back(&event);
    }
}

}

void ClipPlayback::Start(AnimationClip const* clip, float seconds)
{
    m_clip = clip;
    m_time = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    m_fresh = true;
    m_stepped = false;
}

float ClipPlayback::Length() const
{
    if (!m_clip || !std::isfinite(m_clip->length) || m_clip->length < 0.0f)
        return 0.0f;
    return m_clip->length;
}

float ClipPlayback::NormalizedTime() const
{
    float const length = Length();
    if (length <= 0.0f)
        return m_stepped ? 1.0f : 0.0f;
    return m_time / length;
}

void ClipPlayback::Advance(float seconds, std::vector<AnimationEvent const*>& passed)
{
    if (!std::isfinite(seconds) || seconds < 0.0f)
        seconds = 0.0f;
    float const from = m_time;
    float const to = m_time + seconds;
    bool const includeFrom = m_fresh;
    m_time = to;
    m_fresh = false;
    m_stepped = true;
    // Most clips (idle, run) carry no events: the time is all that moves.
    if (!m_clip || m_clip->events.empty())
        return;
    float const length = Length();
    if (length <= 0.0f) {
        if (includeFrom)
            Collect(*m_clip, 0.0f, 0.0f, true, passed);
        return;
    }
    if (!m_clip->loop) {
        if (from < length || includeFrom)
            Collect(*m_clip, from, to < length ? to : length, includeFrom, passed);
        return;
    }
    auto const firstLoop = static_cast<long long>(std::floor(from / length));
    auto lastLoop = static_cast<long long>(std::floor(to / length));
    if (lastLoop - firstLoop > MaxLoopsPerStep)
        lastLoop = firstLoop + MaxLoopsPerStep;
    for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
        float const base = static_cast<float>(loop) * length;
        bool const first = loop == firstLoop;
        float const lo = first ? from - base : 0.0f;
        float const hi = to - base < length ? to - base : length;
        // A later loop starts at its moment 0, which is passed then.
        Collect(*m_clip, lo, hi, first ? includeFrom : true, passed);
    }
}

}
