/*
 * Forwards chained calls to the tween that a handle shares, and does nothing when the handle is
 * empty. Setters return a copy of the handle that points to the same tween, so a change made
 * through one handle shows in the others. They are const because they change the tween and not the
 * handle. A sequence handle keeps its sequence in the base class's pointer and places other tweens
 * into it.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

TweenHandle TweenHandle::SetEase(Ease ease) const
{
    if (m_tween)
        m_tween->SetEase(ease);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const
{
    if (m_tween)
        m_tween->SetDelay(seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(std::int32_t loops) const
{
    if (m_tween)
        m_tween->SetLoops(loops);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(engine::TimeKind time) const
{
    if (m_tween)
        m_tween->SetUpdate(time);
    return *this;
}

TweenHandle TweenHandle::SetTimeScale(float scale) const
{
    if (m_tween)
        m_tween->SetTimeScale(scale);
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const
{
    if (m_tween)
        m_tween->SetRelative(relative);
    return *this;
}

TweenHandle TweenHandle::SetLink(engine::Component const& owner) const
{
    if (m_tween)
        m_tween->SetLink(owner);
    return *this;
}

TweenHandle TweenHandle::SetLink(engine::SceneObject const& owner) const
{
    if (m_tween)
        m_tween->SetLink(owner);
    return *this;
}

TweenHandle TweenHandle::MarkFade() const
{
    if (m_tween)
        m_tween->MarkFade();
    return *this;
}

TweenHandle TweenHandle::SetAmbient() const
{
    if (m_tween)
        m_tween->SetAmbient();
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> onComplete) const
{
    // On an empty handle the callback is dropped without being called.
    if (m_tween)
        m_tween->SetOnComplete(std::move(onComplete));
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> onUpdate) const
{
    if (m_tween)
        m_tween->SetOnUpdate(std::move(onUpdate));
    return *this;
}

TweenHandle TweenHandle::Play() const
{
    if (m_tween)
        m_tween->Play();
    return *this;
}

TweenHandle TweenHandle::Pause() const
{
    if (m_tween)
        m_tween->Pause();
    return *this;
}

// The handle keeps its tween after the kill, so it can still be queried; only Reset or assignment
// lets go of it.
void TweenHandle::Kill(KillMode mode) const
{
    if (m_tween)
        m_tween->Kill(mode);
}

void TweenHandle::Complete() const
{
    if (m_tween)
        m_tween->Complete();
}

bool TweenHandle::IsActive() const { return m_tween && m_tween->IsActive(); }

bool TweenHandle::IsPlaying() const { return m_tween && m_tween->IsPlaying(); }

// Stays true after the completed tween is killed, which tells a finished tween from a stopped one
// once IsActive is false.
bool TweenHandle::IsComplete() const { return m_tween && m_tween->IsComplete(); }

// Converting to the base pointer needs the full Sequence type, hence the include above.
SequenceHandle::SequenceHandle(std::shared_ptr<Sequence> sequence)
    : TweenHandle(std::move(sequence))
{
}

// The downcast relies on the constructor accepting only a Sequence. An empty handle gives null,
// which the placing calls test.
Sequence* SequenceHandle::GetSequence() const { return static_cast<Sequence*>(Get()); }

// Placing calls must come before the inherited setters in a chain, since those return a plain
// TweenHandle without Append or Join.
SequenceHandle SequenceHandle::Append(TweenHandle const& tween) const
{
    if (auto* sequence = GetSequence())
        sequence->Append(tween.Shared());
    return *this;
}

SequenceHandle SequenceHandle::Join(TweenHandle const& tween) const
{
    if (auto* sequence = GetSequence())
        sequence->Join(tween.Shared());
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const
{
    if (auto* sequence = GetSequence())
        sequence->AppendInterval(seconds);
    return *this;
}

}
