#pragma once

#include "platform/audio/AudioClip.h"

#include <functional>
#include <string_view>

namespace platform::engine {
class Component;
}

namespace Brenmar::Audio {

// What the receptionist's voice player asks of the asset loader and the
// audio manager, and no more: load a voice clip (asset type AudioVoice) with
// an owner whose destruction releases it, stop the voice that plays, play a
// clip once on the voice source. The voice player registers the one over
// ResourceLoader and AudioManager on the engine's services when none is
// there; tests register a recorder first.
class VoicePlayback {
public:
    using Clip = platform::audio::ClipPtr;

    virtual ~VoicePlayback() = default;
    // Calls back with the clip, or with none when it cannot be loaded,
    // possibly on a later frame; never once the owner has been destroyed.
    virtual void LoadVoiceClip(std::string_view assetId, platform::engine::Component* owner, std::function<void(Clip)> onLoaded) = 0;
    virtual void StopVoice() = 0;
    virtual void PlayVoice(Clip const& clip) = 0;
};

}
