#pragma once

#include "foundation/audio/VoicePlayback.h"

namespace Brenmar::Audio {

// The receptionist's voice through the game's own managers: clips from
// ResourceLoader (asset type AudioVoice, released with their owner), played
// and stopped on AudioManager's voice source. Each call does what those
// managers do when they are missing: nothing.
class AudioVoicePlayback : public VoicePlayback {
public:
    void LoadVoiceClip(std::string_view assetId, platform::engine::Component* owner, std::function<void(Clip)> onLoaded) override;
    void StopVoice() override;
    void PlayVoice(Clip const& clip) override;
};

}
