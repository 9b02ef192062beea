#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace Brenmar::Menu {

// The sounds the screens and dialogs ask for: the tap and cancel effects,
// a screen's music and a dialog's own effect. They go to the audio manager
// of the first scene (Brenmar::Audio::AudioManager, silent without one). A
// test installs its own recorder in the engine's services, which then takes
// them instead.
class MenuAudio {
public:
    virtual ~MenuAudio() = default;

    virtual void PlayTapSE() = 0;
    virtual void PlayCancelSE() = 0;
    // An empty id leaves the current music playing.
    virtual void PlayBgm(std::string const& assetId, float fadeSeconds) = 0;
    virtual void PlaySE(platform::audio::ClipPtr const& clip) = 0;

    static void Tap();
    static void Cancel();
    static void Bgm(std::string const& assetId);
    static void Effect(platform::audio::ClipPtr const& clip);

    // Every screen asks for its music with this fade.
    static constexpr float BgmFadeSeconds = 0.5f;

private:
    // The registered recorder, or the audio manager.
    static MenuAudio& Current();
};

}
