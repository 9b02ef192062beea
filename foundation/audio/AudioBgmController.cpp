/*
 * Plays one piece of music from up to two sources and moves between playing and stopped with
 * optional volume fades. OnPlay and OnStop flip m_isPlaying at once, while a fade-out may still be
 * running; what is left to do when it ends waits in the m_pending members. That work is done
 * exactly once, either by the tween's completion through Finish or early by EndPendingStop when
 * another call overtakes the fade. Callbacks may call back into this object or destroy it, so
 * state is settled before they run.
 */
#include "foundation/audio/AudioBgmController.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/NullExtensions.h"
#include "platform/audio/AudioClock.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace Brenmar::Audio {

namespace {

using platform::audio::AudioSource;
using SourceRef = platform::engine::Ref<AudioSource>;

// A fade of the source's volume to `target`, on unscaled time; the tween dies
// with the source.
platform::tween::TweenHandle FadeVolume(SourceRef const& source, float target, float duration)
{
    // The source must be set on entry, since SetLink dereferences it. The two lambdas hold their
    // own reference and check it again on each step.
    return platform::tween::Tweens::To<float>(
        [source] { return source ? source->Volume() : 0.0f; },
        [source](float volume) {
            if (source)
                source->SetVolume(volume);
        },
        target, duration)
        .SetUpdate(platform::engine::TimeKind::Unscaled)
        .SetLink(*source.Get());
}

}

void AudioBgmController::OnStart()
{
    if (m_driven)
        return;
    UpdateVolume();
    if (playOnAwake)
        OnPlay(0.0f);
}

bool AudioBgmController::EndPendingStop(PendingStopEnd end)
{
    if (!m_fadeOut)
        return false;
    m_fadeOut.Kill();
    m_fadeOut.Reset();
    // The pending slots are emptied before the callback runs, so a nested OnPlay or OnStop finds
    // no old stop to end a second time.
    auto faded = std::exchange(m_pendingFaded, {});
    if (end == PendingStopEnd::Silence && faded)
        faded->Stop();
    // Copied before the callback, which may start another stop and overwrite the member.
    bool const release = m_pendingRelease;
    if (auto onFinished = std::exchange(m_pendingOnFinished, {}))
        onFinished();
    return release;
}

void AudioBgmController::OnPlay(float duration)
{
    m_driven = true;
    if (m_isPlaying)
        return;
    // Set before the pending stop is ended, so that a completion callback calling OnPlay returns
    // at once instead of starting the sources twice.
    m_isPlaying = true;
    EndPendingStop(PendingStopEnd::KeepPlaying);
    // A fade-in left running would go on writing the volume against the one set below.
    m_fadeIn.Kill();
    float const volume = AudioManager::MasterBgmVolume();
    if (introAudioSource) {
        if (duration > 0.0f) {
            introAudioSource->SetVolume(0.0f);
            m_fadeIn = FadeVolume(introAudioSource, volume, duration);
        } else {
            introAudioSource->SetVolume(volume);
            if (loopAudioSource)
                loopAudioSource->SetVolume(volume);
        }
        introAudioSource->PlayScheduled(platform::audio::AudioClock::DspTime());
        if (loopAudioSource) {
            auto const& intro = introAudioSource->Clip();
            // The clip's length in seconds is its sample count over its rate: 441000 samples at
            // 44100 Hz start the loop 10 s after the intro. Without an intro clip the length is 0
            // and the loop starts immediately.
            float length = intro ? static_cast<float>(intro->Samples()) / static_cast<float>(intro->Frequency()) : 0.0f;
            loopAudioSource->PlayScheduled(platform::audio::AudioClock::DspTime() + static_cast<double>(length));
        }
        return;
    }
    if (!loopAudioSource)
        return;
    if (duration > 0.0f) {
        loopAudioSource->SetVolume(0.0f);
        m_fadeIn = FadeVolume(loopAudioSource, volume, duration);
    } else {
        loopAudioSource->SetVolume(volume);
    }
    loopAudioSource->Play();
}

void AudioBgmController::OnStop(float duration, bool isRelease, std::function<void()> onFinished)
{
    m_driven = true;
    if (!m_isPlaying) {
        // A fade-out still running is overtaken: the music stops now and that
        // fade's caller hears of it first.
        platform::engine::Ref<AudioBgmController> self(this);
        // EndPendingStop stands on the left of || so that it runs even when isRelease is true. A
        // release asked for by the overtaken stop is still honoured when this one asks for none.
        bool const release = EndPendingStop(PendingStopEnd::Silence) || isRelease;
        if (onFinished)
            onFinished();
        if (release && self)
            GetEngine().Destroy(Object());
        return;
    }
    m_isPlaying = false;
    m_fadeIn.Kill();
    SourceRef faded = loopAudioSource;
    // While the intro is sounding the loop is at most scheduled, so the intro is the source to
    // fade.
    if (introAudioSource && introAudioSource->IsPlaying()) {
        faded = introAudioSource;
        if (loopAudioSource)
            loopAudioSource->Stop(); // also cancels its scheduled start
    }
    if (duration > 0.0f && faded) {
        // Kept in members rather than in the tween's lambda, so that EndPendingStop can still
        // reach them after killing the fade.
        m_pendingOnFinished = std::move(onFinished);
        m_pendingFaded = faded;
        m_pendingRelease = isRelease;
        platform::engine::Ref<AudioBgmController> self(this);
        m_fadeOut = FadeVolume(faded, 0.0f, duration).OnComplete([self] {
            if (!self)
                return;
            // The handle is cleared first: it is what EndPendingStop tests, so a callback that
            // plays again sees no fade-out under way.
            self->m_fadeOut.Reset();
            self->Finish(std::exchange(self->m_pendingFaded, {}), self->m_pendingRelease, std::exchange(self->m_pendingOnFinished, {}));
        });
        return;
    }
    Finish(faded, isRelease, std::move(onFinished));
}

void AudioBgmController::Finish(SourceRef faded, bool isRelease, std::function<void()> onFinished)
{
    if (faded)
        faded->Stop();
    // Kept alive over the callback, which may start the next music.
    platform::engine::Ref<AudioBgmController> self(this);
    if (onFinished)
        onFinished();
    if (isRelease && self)
        GetEngine().Destroy(Object());
}

void AudioBgmController::UpdateVolume()
{
    float const volume = AudioManager::MasterBgmVolume();
    for (auto const& source : { introAudioSource, loopAudioSource })
        NullExtensions::UpdateVolume(source.Get(), volume, 0.0f, volume);
}

}
