#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace Brenmar::Menu {

// The sounds the screens and dialogs ask for: the tap and cancel effects,
// a screen's music and a dialog's own effect. The running game's MenuAudio
// (GameService) sends them to the audio manager of the first scene
// (Brenmar::Audio::AudioManager, silent without one); a test installs its own
// recorder in the engine's services, which then takes them instead. Without
// an engine nothing plays.
class MenuAudio {
public:
    virtual ~MenuAudio() = default;

    virtual void PlayTapSE();
    virtual void PlayCancelSE();
    // An empty id leaves the current music playing.
    virtual void PlayBgm(std::string const& assetId, float fadeSeconds);
    virtual void PlaySE(platform::audio::ClipPtr const& clip);

    static void Tap();
    static void Cancel();
    static void Bgm(std::string const& assetId);
    static void Effect(platform::audio::ClipPtr const& clip);

    // Every screen asks for its music with this fade.
    static constexpr float BgmFadeSeconds = 0.5f;
};

}
