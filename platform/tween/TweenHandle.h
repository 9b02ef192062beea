#pragma once

#include "platform/engine/Forward.h"
#include "platform/tween/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::tween {

// What callers keep of a tween: a shared reference that never dangles. The
// setters return the handle so calls chain
// (`TransformTweens::DOMove(t, v, 1).SetEase(Ease::Linear).OnComplete(f)`).
// Every call on an empty handle does nothing (and queries read false), so a
// tween that could not be made is harmless to chain.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween)
        : m_tween(std::move(tween))
    {
    }

    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetLoops(std::int32_t loops) const;
    TweenHandle SetUpdate(engine::TimeKind time) const;
    TweenHandle SetTimeScale(float scale) const;
    TweenHandle SetRelative(bool relative = true) const;
    TweenHandle SetLink(engine::Component const& owner) const;
    TweenHandle SetLink(engine::SceneObject const& owner) const;
    TweenHandle OnComplete(std::function<void()> onComplete) const;
    TweenHandle OnUpdate(std::function<void()> onUpdate) const;
    TweenHandle MarkFade() const;
    TweenHandle SetAmbient() const;
    TweenHandle Play() const;
    TweenHandle Pause() const;
    void Kill(KillMode mode = KillMode::Stop) const;
    // Jumps to the end and completes (once).
    void Complete() const;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;

    Tween* Get() const { return m_tween.get(); }
    std::shared_ptr<Tween> const& Shared() const { return m_tween; }
    // Whether the handle names a tween at all (alive or not).
    explicit operator bool() const { return static_cast<bool>(m_tween); }
    bool operator==(TweenHandle const& other) const { return m_tween == other.m_tween; }
    void Reset() { m_tween.reset(); }

private:
    std::shared_ptr<Tween> m_tween;
};

// A handle to a sequence, with the placing calls.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<Sequence> sequence);

    SequenceHandle Append(TweenHandle const& tween) const;
    SequenceHandle Join(TweenHandle const& tween) const;
    SequenceHandle AppendInterval(float seconds) const;

private:
    Sequence* GetSequence() const;
};

}
