#pragma once

#include "platform/engine/Forward.h"
#include "platform/tween/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::tween {

// One running animation of the tweening library: a value tween (ValueTween)
// or a sequence of them (Sequence). Tweens are shared objects: the runner
// holds the running ones, callers hold TweenHandles, so a handle to a killed
// or finished tween stays safe to ask (IsActive reads false).
//
// Timing, decided once for every tween:
// - A tween is stepped in the engine's tween phase (after the routines) by the
//   frame's scaled delta, or its unscaled delta with SetUpdate(Unscaled).
//   A tween made during a frame is first stepped in the next frame, so one of
//   0.5 s made at time T completes in the frame that brings the clock to T + 0.5.
// - The delay counts first; what a frame has left over after the delay goes
//   into the tween. Start values are read when the delay is over.
// - Completion: the value is set exactly to its end, the tween reads as
//   complete and not playing, its completion runs once, and it is killed
//   (IsActive false). Endless loops (SetLoops(-1)) never complete.
// - Loops restart from the start value (no yoyo).
// - A tween linked to an owner (transform and UI tweens are linked to their
//   target; SetLink adds more owners) is killed without completion once any
//   of its owners has been destroyed, before it writes anything again.
// - Kill(KillMode::Stop) leaves the value where it is and skips the
//   completion; KillMode::Complete (and Complete) jumps to the end and
//   completes first. A tween completes once: later calls do nothing.
// - A tween's own time scale multiplies the frame's delta (2: twice as
//   fast); it is applied after the time kind, so it also speeds up
//   unscaled tweens.
// - A tween inside a sequence is driven by that sequence only: its own delay
//   becomes a gap before it, endless loops become one, and killing it alone
//   is refused (kill the sequence).
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(Tween const&) = delete;
    Tween& operator=(Tween const&) = delete;

    // Settings; they take effect before the tween starts (delay, loops,
    // relative) or at once (ease, time kind, callbacks). Non-finite or
    // negative seconds are taken as 0, with a log line.
    void SetDelay(float seconds);
    void SetEase(Ease ease);
    // Number of plays; -1 loops for ever. 0 is taken as 1.
    void SetLoops(std::int32_t loops);
    void SetUpdate(engine::TimeKind time) { m_timeKind = time; }
    // Finite and at or above 0; anything else is refused with a log line.
    void SetTimeScale(float scale);
    // For value tweens: the end value is an offset from the start value.
    virtual void SetRelative(bool relative);
    void SetLink(engine::Component const& owner);
    void SetLink(engine::SceneObject const& owner);
    void SetOnComplete(std::function<void()> onComplete)
    {
        m_onComplete = std::move(onComplete);
        ++m_onCompleteSet;
    }
    void SetOnUpdate(std::function<void()> onUpdate)
    {
        m_onUpdate = std::move(onUpdate);
        ++m_onUpdateSet;
    }

    void Play();
    void Pause();
    void Kill(KillMode mode = KillMode::Stop);
    void Complete() { Kill(KillMode::Complete); }

    // Not killed (a completed tween is killed after its completion ran).
    bool IsActive() const;
    // Active, not paused and not complete; true during the delay.
    bool IsPlaying() const;
    bool IsComplete() const { return m_complete; }
    bool IsInSequence() const { return !m_parent.expired(); }

    // A fade (UiTweens::DOFade marks its tweens; a sequence holding one
    // fades too): what the driver waits for before it shows the screen.
    void MarkFade() { m_fade = true; }
    virtual bool Fades() const { return m_fade; }
    // Motion that nobody waits to end: an endless loop, or a tween marked so
    // (one half of a blink that starts the other half when it completes).
    void SetAmbient() { m_ambient = true; }
    bool IsAmbient() const { return m_ambient || m_loops < 0; }

    // Seconds of one loop.
    virtual float Duration() const { return m_duration; }
    float Delay() const { return m_delay; }
    Ease GetEase() const { return m_ease; }
    // A frame's delta as a tween takes it: a negative or non-finite one is 0.
    static float UsableDelta(float seconds);
    std::int32_t Loops() const { return m_loops; }
    engine::TimeKind GetTimeKind() const { return m_timeKind; }
    float TimeScale() const { return m_timeScale; }

    // The runner's side; the caller holds a reference to the tween for the
    // call (the runner's list does), since its callbacks may drop the others.
    void Advance(float deltaSeconds);
    std::int64_t CreatedFrame() const { return m_createdFrame; }
    void SetCreatedFrame(std::int64_t frame) { m_createdFrame = frame; }

protected:
    explicit Tween(float durationSeconds);

    // Reads the start values; once, when the tween (or its place in a
    // sequence) is first reached.
    virtual void Startup() { }
    // Writes the values of `position` seconds into the current loop.
    virtual void Apply(float position) = 0;
    // Back to the start of a loop (a restarting loop of a sequence).
    virtual void Rewind() { }
    virtual void OnKilled() { }
    // The ease applied to a position of this loop.
    float EasedProgress(float position) const;
    bool OwnerAlive() const;
    bool HasStarted() const { return m_started; }

private:
    friend class Sequence;
    friend class TweenRunner;

    void EnsureStarted();
    void Run(float deltaSeconds);
    void JumpToEnd();
    void Finish();
    void CallUpdate();
    void CallComplete();
    void LeaveRunner();

    // As a child of a sequence: go to `seconds` into all of its loops.
    void GotoInSequence(float seconds);
    void RewindInSequence();
    void AdoptBySequence(std::weak_ptr<Tween> parent);
    void AddOwner(std::weak_ptr<void const> owner);

    // What a frame's step reads comes first, so a step touches few cache lines.
    std::int64_t m_createdFrame { 0 };
    float m_duration;
    float m_delay { 0.0f };
    float m_timeScale { 1.0f };
    float m_elapsedDelay { 0.0f };
    float m_position { 0.0f };
    std::int32_t m_loops { 1 };
    std::int32_t m_completedLoops { 0 };
    Ease m_ease { Ease::Unset };
    engine::TimeKind m_timeKind { engine::TimeKind::Scaled };
    bool m_playing { true };
    bool m_killed { false };
    bool m_complete { false };
    bool m_started { false };
    bool m_delayDone { false };
    bool m_hasOwner { false };
    bool m_fade { false };
    bool m_ambient { false };
    // The runner's side: a paused tween sleeps outside its list until Play.
    bool m_sleeping { false };

    // Every owner the tween is linked to; it dies when any of them goes.
    // Most tweens have one: it is kept in place, the others in the list.
    std::weak_ptr<void const> m_owner;
    std::weak_ptr<Tween> m_parent;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onComplete;
    // How often each was set: a call puts its callback back unless it set a new one.
    std::uint32_t m_onCompleteSet { 0 };
    std::uint32_t m_onUpdateSet { 0 };
    std::vector<std::weak_ptr<void const>> m_moreOwners;
    // The runner clears it when it goes.
    TweenRunner* m_runner { nullptr };
    std::uint64_t m_runnerOrder { 0 };
};

}
