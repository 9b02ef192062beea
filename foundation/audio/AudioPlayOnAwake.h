#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <cstdint>

namespace Brenmar::Audio {

// Plays a sound each time its object is shown; with isEnableFirstSkip (the
// default) the very first showing, the one at creation, stays silent.
class AudioPlayOnAwake : public platform::engine::Component {
public:
    // Kept apart from BrenmarSingleAudioType, as the scenes name this one.
    enum class AudioType : std::int32_t {
        Se = 0,
        Voice = 1,
    };

    AudioType type { AudioType::Se };
    platform::audio::ClipPtr audioClip;
    bool isEnableFirstSkip { true };
    bool isFirstSkiped { false };

protected:
    void OnEnable() override;
};

}
