#include "platform/anim/ClipPlayback.h"

#include "platform/anim/AnimationClip.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::anim {

namespace {

// More loops than this in one step are skipped without their events.
constexpr int MaxLoopsPerStep = 64;

bool Passes(float time, float from, float to, bool includeFrom) { return (time > from || (includeFrom && time == from)) && time <= to; }

}

void ClipPlayback::Start(AnimationClip const* clip, float seconds)
{
    m_clip = clip;
    m_time = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    m_fresh = true;
    m_stepped = false;
    m_length = clip && std::isfinite(clip->length) && clip->length >= 0.0f ? clip->length : 0.0f;
    m_loop = clip && clip->loop;
    m_eventCount = 0;
    m_nextKnown = false;
    if (!clip)
        return;
    auto const& events = clip->events;
    if (events.size() > KeptTimes) {
        m_eventCount = WalkClip;
        return;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        float const time = events[i].time;
        if (!std::isfinite(time) || (i > 0 && time < m_eventTimes[i - 1])) {
            m_eventCount = WalkClip;
            return;
        }
        m_eventTimes[i] = time;
    }
    m_eventCount = static_cast<std::uint8_t>(events.size());
}

float ClipPlayback::NormalizedTime() const
{
    if (m_length <= 0.0f)
        return m_stepped ? 1.0f : 0.0f;
    return m_time / m_length;
}

float ClipPlayback::FirstTimeReaching(float normalized) const
{
    if (!(m_length > 0.0f) || std::isnan(normalized))
        return std::numeric_limits<float>::quiet_NaN();
    float const length = m_length;
    // The division rounds, but never downwards past a larger time: what it
    // reaches only grows with the time, so the first time is one boundary.
    auto const reaches = [&](float time) { return !(time / length < normalized); };
    if (reaches(0.0f))
        return 0.0f;
    // The product lands within an ulp or two of it.
    float time = std::fmin(normalized * length, std::numeric_limits<float>::max());
    for (int i = 0; i < 4 && time > 0.0f && reaches(std::nextafter(time, 0.0f)); ++i)
        time = std::nextafter(time, 0.0f);
    for (int i = 0; i < 4 && !reaches(time); ++i)
        time = std::nextafter(time, std::numeric_limits<float>::infinity());
    if (reaches(time) && !reaches(std::nextafter(time, 0.0f)))
        return time;
    // Far off (a product that overflowed): non-negative floats are ordered as
    // their bits, so search those. Infinity always reaches, 0 does not.
    std::uint32_t below = 0;
    std::uint32_t at = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity());
    while (at - below > 1) {
        std::uint32_t const middle = below + (at - below) / 2;
        (reaches(std::bit_cast<float>(middle)) ? at : below) = middle;
    }
    return std::bit_cast<float>(at);
}

void ClipPlayback::SeekNext()
{
    m_nextKnown = false;
    if (m_eventCount == 0 || m_eventCount == WalkClip)
        return;
    // A clip of no length passes its events with its first step only.
    if (m_length <= 0.0f) {
        m_nextKnown = true;
        return;
    }
    // The same start of the loop as Pass takes for its first loop.
    float from = m_time;
    if (m_loop) {
        m_loopFloor = std::floor(m_time / m_length);
        from = m_time - m_loopFloor * m_length;
    }
    m_nextEvent = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < m_eventCount; ++i) {
        if (m_eventTimes[i] > from) {
            m_nextEvent = m_eventTimes[i];
            break;
        }
    }
    m_nextKnown = true;
}

void ClipPlayback::Collect(float from, float to, bool includeFrom, std::vector<AnimationEvent const*>& passed) const
{
    auto const& events = m_clip->events;
    if (m_eventCount == WalkClip) {
        for (auto const& event : events) {
            if (Passes(event.time, from, to, includeFrom))
                passed.push_back(&event);
        }
        return;
    }
    // In time order, the events passed are one run of the kept times: the
    // clip's own list is read only for those.
    for (std::size_t i = 0; i < m_eventCount; ++i) {
        if (m_eventTimes[i] > to)
            return;
        if (Passes(m_eventTimes[i], from, to, includeFrom))
            passed.push_back(&events[i]);
    }
}

void ClipPlayback::Pass(float from, float to, bool includeFrom, std::vector<AnimationEvent const*>& passed) const
{
    float const length = m_length;
    if (length <= 0.0f) {
        if (includeFrom)
            Collect(0.0f, 0.0f, true, passed);
        return;
    }
    if (!m_loop) {
        if (from < length || includeFrom)
            Collect(from, to < length ? to : length, includeFrom, passed);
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
        Collect(lo, hi, first ? includeFrom : true, passed);
    }
}

}
