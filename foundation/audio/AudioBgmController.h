#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"

#include <functional>

namespace Brenmar::Audio {

// The root component of a BGM object: an optional intro played once, then a
// loop scheduled on the audio clock to start sample-exactly when the intro
// ends. Fades run on unscaled time (a paused game keeps its music moving).
//
// The start step sets the volumes and plays (playOnAwake) only for a BGM
// object nobody has driven yet, one placed in a scene: a copy that the audio
// manager played, or stopped, in the frame it was made keeps its fade-in, or
// its silence.
class AudioBgmController : public platform::engine::Component {
public:
    // Editor settings.
    bool playOnAwake { true };
    platform::engine::Ref<platform::audio::AudioSource> introAudioSource;
    platform::engine::Ref<platform::audio::AudioSource> loopAudioSource;

    bool IsPlaying() const { return m_isPlaying; }
    void SetIsPlaying(bool playing) { m_isPlaying = playing; }

    void OnPlay(float duration);
    void OnStop(float duration, bool isRelease, std::function<void()> onFinished);
    void UpdateVolume();

protected:
    void OnStart() override;

private:
    // Ends a running fade-out early; its caller's completion still runs. A
    // restart keeps the music playing (and never releases it); a stop that
    // overtakes the fade silences it now. Gives whether that fade-out was to
    // release the object.
    enum class PendingStopEnd { KeepPlaying, Silence };
    bool EndPendingStop(PendingStopEnd end);
    void Finish(platform::engine::Ref<platform::audio::AudioSource> faded, bool isRelease, std::function<void()> onFinished);

    bool m_isPlaying { false };
    // OnPlay or OnStop came before the start step: that step then leaves
    // the music as they set it.
    bool m_driven { false };
    platform::tween::TweenHandle m_fadeIn;
    platform::tween::TweenHandle m_fadeOut;
    // What the running fade-out will stop, and whether it releases the object.
    std::function<void()> m_pendingOnFinished;
    platform::engine::Ref<platform::audio::AudioSource> m_pendingFaded;
    bool m_pendingRelease { false };
};

}
