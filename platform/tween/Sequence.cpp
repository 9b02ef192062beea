/*
 * Lays tweens out on a shared time line and drives them from one position. Placing a part fixes
 * its start and length and stretches the total; Apply then hands each part its local time, in the
 * order of placing. Later parts therefore write after earlier ones when both drive the same value.
 * Rewinding walks the other way, and a kill is passed on to the parts.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"

#include <cmath>

namespace platform::tween {

Sequence::Sequence()
    : Tween(0.0f)
{
}

void Sequence::Append(std::shared_ptr<Tween> tween)
{
    if (Accepts(tween))
        Place(std::move(tween), m_length);
}

void Sequence::Join(std::shared_ptr<Tween> tween)
{
    if (Accepts(tween))
        Place(std::move(tween), m_lastPlaced);
}

void Sequence::AppendInterval(float seconds)
{
    if (HasStarted() || !IsActive()) {
        platform::Log::Warning("Sequence: an interval after the start is ignored");
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        platform::Log::Warning("Sequence: an interval that is not a finite number of seconds at or above 0 is ignored");
        return;
    }
    m_length += seconds;
}

bool Sequence::Fades() const
{
    for (auto const& part : m_parts) {
        if (part.tween->Fades())
            return true;
    }
    return false;
}

bool Sequence::Accepts(std::shared_ptr<Tween> const& tween) const
{
    if (!tween) {
        platform::Log::Warning("Sequence: no tween to place");
        return false;
    }
    if (HasStarted() || !IsActive()) {
        platform::Log::Warning("Sequence: parts placed after the start (or after a kill) are ignored");
        return false;
    }
    if (tween.get() == this || tween->IsInSequence() || tween->HasStarted() || !tween->IsActive()) {
        platform::Log::Warning("Sequence: a tween that runs already, ended, or sits in a sequence cannot be placed");
        return false;
    }
    return true;
}

void Sequence::Place(std::shared_ptr<Tween> tween, float at)
{
    float const start = at + tween->Delay();
    tween->AdoptBySequence(std::static_pointer_cast<Tween>(shared_from_this()));
    float const loops = static_cast<float>(tween->Loops());
    float const length = tween->Duration() * loops;
    if (m_parts.empty())
        m_parts.reserve(4); // most sequences have two to four parts: one allocation
    m_parts.push_back({ std::move(tween), start, length });
    // The start kept here includes the part's own delay. Appending a 1 second tween with delay 0.5
    // to an empty sequence gives start 0.5 and total length 1.5, and a tween joined next without
    // delay also starts at 0.5.
    m_lastPlaced = start;
    if (start + length > m_length)
        m_length = start + length;
}

void Sequence::Apply(float position)
{
    // A part's callback cannot add parts (the sequence has started), so the walk is stable.
    for (auto& part : m_parts) {
        if (m_killed)
            return; // a part's callback killed the sequence
        Tween& tween = *part.tween;
        float const local = position - part.start;
        if (local < 0.0f || tween.m_killed)
            continue;
        // A large step may jump past the part's end, so the time is capped and the part still
        // lands on its final value.
        tween.GotoInSequence(local < part.length ? local : part.length);
        if (!tween.m_complete && local >= part.length && !tween.m_killed) {
            // Set before the callback and kept, so later steps do not report completion again.
            tween.m_complete = true;
            tween.CallComplete();
        }
    }
}

void Sequence::Rewind()
{
    // When two parts drive the same value, the first one's start value must be written last to
    // win.
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        part->tween->RewindInSequence();
}

void Sequence::OnKilled()
{
    for (auto& part : m_parts) {
        part.tween->m_killed = true;
        part.tween->OnKilled();
    }
}

}
