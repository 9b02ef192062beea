#pragma once

#include "foundation/audio/BrenmarSingleAudioType.h"
#include "platform/audio/AudioClip.h"

namespace Brenmar::Audio {

// One sound an animation event can name: its channel and its clip.
struct AudioInfo {
    BrenmarSingleAudioType type { BrenmarSingleAudioType::Se };
    platform::audio::ClipPtr clip;

    BrenmarSingleAudioType Type() const { return type; }
    platform::audio::ClipPtr const& AudioClip() const { return clip; }
};

}
