/*
 * Carries a tween from its delay through its loops to completion or a kill. Advance is the
 * per-frame path: it checks the owners, counts the delay and hands the time left over to Run,
 * which calls Startup once and then Apply, Rewind and the callbacks. A tween in a sequence skips
 * that path and is placed by GotoInSequence and RewindInSequence instead. Callbacks may kill the
 * tween in the middle of a step, so m_killed is tested again before the tween is finished.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/TweenRunner.h"

#include <cmath>
#include <utility>

namespace platform::tween {

namespace {

float CheckedSeconds(float seconds, char const* what)
{
    if (std::isfinite(seconds) && seconds >= 0.0f)
        return seconds;
    platform::Log::Warning(std::string("Tween: ") + what + " is not a finite number of seconds at or above 0; 0 is used");
    return 0.0f;
}

}

Tween::Tween(float durationSeconds)
    : m_duration(CheckedSeconds(durationSeconds, "the duration"))
{
}

Tween::~Tween() = default;

void Tween::SetDelay(float seconds)
{
    // m_started stays false until the delay is over, so a delay can still be changed while it
    // counts. Time already counted is kept: changed from 1 s to 2 s after 0.5 s, it has 1.5 s
    // left.
    if (IsInSequence() || m_started) {
        platform::Log::Warning("Tween: a delay set after the start or inside a sequence is ignored");
        return;
    }
    m_delay = CheckedSeconds(seconds, "the delay");
}

void Tween::SetEase(Ease ease)
{
    if (!EaseCurve::IsKnown(ease)) {
        platform::Log::Warning("Tween: unknown ease " + std::to_string(static_cast<std::int32_t>(ease)) + "; the default ease is used");
        ease = Ease::Unset;
    }
    m_ease = ease;
}

void Tween::SetLoops(std::int32_t loops)
{
    if (m_started) {
        platform::Log::Warning("Tween: loops set after the start are ignored");
        return;
    }
    if (loops < -1)
        loops = -1;
    m_loops = loops == 0 ? 1 : loops;
    // AdoptBySequence turns endless loops into one; a later call must not bring them back.
    if (IsInSequence() && m_loops < 0)
        m_loops = 1;
}

void Tween::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0.0f) {
        platform::Log::Warning("Tween: a time scale must be a finite number at or above 0; it stays " + std::to_string(m_timeScale));
        return;
    }
    m_timeScale = scale;
}

void Tween::SetRelative(bool)
{
    platform::Log::Warning("Tween: only value tweens can be relative");
}

void Tween::SetLink(engine::Component const& owner) { AddOwner(owner.LifeToken()); }

void Tween::SetLink(engine::SceneObject const& owner) { AddOwner(owner.LifeToken()); }

void Tween::AddOwner(std::weak_ptr<void const> owner)
{
    // The flag is needed because a weak_ptr that was never set also reads as expired, which would
    // make an unlinked tween look orphaned.
    if (!m_hasOwner) {
        m_owner = std::move(owner);
        m_hasOwner = true;
    } else {
        m_moreOwners.push_back(std::move(owner));
    }
}

void Tween::Play()
{
    if (m_killed)
        return;
    m_playing = true;
    if (m_sleeping && m_runner)
        m_runner->Wake(*this);
}

void Tween::Pause()
{
    if (!m_killed)
        m_playing = false;
}

void Tween::Kill(KillMode mode)
{
    if (m_killed)
        return;
    if (IsInSequence()) {
        platform::Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    // With an owner gone nothing may be written any more, so completing falls through to a plain
    // stop.
    if (mode == KillMode::Complete && !m_complete && OwnerAlive()) {
        auto const keepAlive = shared_from_this(); // the completion may drop the last handle
        JumpToEnd();
        if (!m_killed)
            Finish();
        return;
    }
    // Set before OnKilled, so that a Kill made from there returns at once.
    m_killed = true;
    OnKilled();
    LeaveRunner();
}

void Tween::LeaveRunner()
{
    // A sleeping tween is held by the runner's sleepers only: let go of it.
    if (m_sleeping && m_runner)
        m_runner->Release(*this);
}

bool Tween::IsActive() const
{
    if (auto parent = m_parent.lock())
        return !m_killed && parent->IsActive();
    return !m_killed;
}

bool Tween::IsPlaying() const
{
    if (auto parent = m_parent.lock())
        return !m_complete && parent->IsPlaying();
    return !m_killed && m_playing && !m_complete;
}

void Tween::Advance(float deltaSeconds)
{
    if (m_killed || !m_playing || m_complete || IsInSequence())
        return;
    if (!OwnerAlive()) {
        Kill(KillMode::Stop);
        return;
    }
    // Scaled before the delay is counted, so the time scale shortens the delay too: at scale 2, a
    // delay of 1 s passes in 0.5 s of frame time.
    deltaSeconds = UsableDelta(deltaSeconds * m_timeScale);
    if (!m_delayDone) {
        m_elapsedDelay += deltaSeconds;
        if (m_elapsedDelay < m_delay)
            return;
        // With a delay of 0.5 s and steps of 0.3 s, the second step reaches 0.6 s and passes 0.1 s
        // on to the first loop.
        deltaSeconds = m_elapsedDelay - m_delay;
        m_delayDone = true;
    }
    Run(deltaSeconds);
}

float Tween::UsableDelta(float seconds) { return seconds >= 0.0f && std::isfinite(seconds) ? seconds : 0.0f; }

float Tween::EasedProgress(float position) const
{
    float const duration = Duration();
    // A tween of no length is at its end from the start; returning here also avoids a division by
    // 0.
    if (!(duration > 0.0f))
        return 1.0f;
    return EaseCurve::Evaluate(m_ease, position / duration);
}

bool Tween::OwnerAlive() const
{
    if (m_hasOwner && m_owner.expired())
        return false;
    for (auto const& owner : m_moreOwners) {
        if (owner.expired())
            return false;
    }
    return true;
}

void Tween::EnsureStarted()
{
    if (m_started)
        return;
    m_started = true;
    Startup();
}

void Tween::Run(float deltaSeconds)
{
    EnsureStarted();
    float const duration = Duration();
    m_position += deltaSeconds;
    for (;;) {
        if (duration > 0.0f && m_position < duration) {
            Apply(m_position);
            CallUpdate();
            return;
        }
        bool const last = m_loops >= 0 && m_completedLoops + 1 >= m_loops;
        if (last) {
            m_position = duration;
            Apply(duration);
            CallUpdate();
            if (!m_killed) // the update may have killed it
                Finish();
            return;
        }
        // The end of a loop is written before the rewind, so a step that crosses the boundary
        // still reaches it.
        Apply(duration);
        if (m_killed)
            return;
        if (!(duration > 0.0f)) {
            // An endless loop of no length holds its end.
            m_position = 0.0f;
            CallUpdate();
            return;
        }
        ++m_completedLoops;
        m_position -= duration;
        Rewind();
        if (m_position >= 2.0f * duration) {
            // A long step over many loops: skip the whole ones between.
            auto skip = static_cast<std::int32_t>(std::floor(m_position / duration)) - 1;
            // The cap leaves the last loop to the code above, which finishes the tween. Endless,
            // with a duration of 1 s and a step of 5.5 s: one loop leaves 4.5 s, 3 are skipped,
            // one more is played and 0.5 s is applied. With 3 loops only 1 is skipped, and the
            // next pass is the last.
            if (m_loops >= 0 && skip > m_loops - 1 - m_completedLoops)
                skip = m_loops - 1 - m_completedLoops;
            if (skip > 0) {
                m_completedLoops += skip;
                m_position -= static_cast<float>(skip) * duration;
            }
        }
    }
}

void Tween::JumpToEnd()
{
    EnsureStarted();
    if (m_loops >= 0)
        m_completedLoops = m_loops - 1;
    m_position = Duration();
    Apply(m_position);
    CallUpdate();
}

void Tween::Finish()
{
    // Set before the callback, which therefore sees a complete tween that is still active;
    // completing it again from there cannot run the callback twice.
    m_complete = true;
    CallComplete();
    m_killed = true;
    OnKilled();
    LeaveRunner();
}

namespace {

// Calls a kept callback without copying it: it is moved out for the call
// (it may replace itself) and put back after it, unless the call set another.
// A tween in a looping sequence completes once per loop, so it is kept.
void CallKept(std::function<void()>& kept, std::uint32_t const& setCount)
{
    // A destructor does the putting back, so the callback is also kept when the call throws.
    struct PutBack {
        std::function<void()>& kept;
        std::uint32_t const& setCount;
        std::uint32_t const before;
        std::function<void()> call;
        ~PutBack()
        {
            // setCount is a reference and shows sets made during the call, while before holds the
            // count from ahead of it.
            if (setCount == before)
                kept = std::move(call);
        }
    } putBack { kept, setCount, setCount, std::move(kept) };
    putBack.call();
}

}

void Tween::CallUpdate()
{
    if (m_onUpdate)
        CallKept(m_onUpdate, m_onUpdateSet);
}

void Tween::CallComplete()
{
    if (m_onComplete)
        CallKept(m_onComplete, m_onCompleteSet);
}

void Tween::GotoInSequence(float seconds)
{
    if (m_killed)
        return;
    if (!OwnerAlive()) {
        // Set directly, because Kill refuses a tween that is inside a sequence.
        m_killed = true;
        OnKilled();
        return;
    }
    EnsureStarted();
    float const duration = Duration();
    float position = seconds;
    if (duration > 0.0f && m_loops > 1) {
        auto loop = static_cast<std::int32_t>(std::floor(seconds / duration));
        if (loop > m_loops - 1)
            loop = m_loops - 1;
        // Each loop passed is ended and rewound in turn. With 3 loops of 1 s, going to 2.5 s ends
        // two loops and applies 0.5 s; going to 3 s stays in the third loop and applies its end.
        // The count only rises here, so going back needs RewindInSequence first.
        while (m_completedLoops < loop) {
            Apply(duration);
            ++m_completedLoops;
            Rewind();
        }
        position = seconds - static_cast<float>(loop) * duration;
    }
    if (position > duration)
        position = duration;
    Apply(position);
    CallUpdate();
}

void Tween::RewindInSequence()
{
    m_complete = false;
    m_completedLoops = 0;
    // Before the start there are no start values to write back.
    if (m_started && !m_killed && OwnerAlive())
        Apply(0.0f);
    Rewind();
}

// Leave runs before the parent is set. During the runner's walk it keeps the list entry, and the
// parent set here is what gets the tween dropped afterwards.
void Tween::AdoptBySequence(std::weak_ptr<Tween> parent)
{
    // Its sequence drives it from now on: the runner no longer visits it.
    if (m_runner)
        std::exchange(m_runner, nullptr)->Leave(*this);
    m_parent = std::move(parent);
    // The delay is lost here, so a caller that wants it as a gap must read it before adopting.
    m_delay = 0.0f;
    m_delayDone = true;
    if (m_loops < 0)
        m_loops = 1;
}

}
