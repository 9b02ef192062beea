#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/ui/Sprite.h"

namespace Brenmar::Data {

// The store and the master records hold the engine's own sprites and clips:
// shared, immutable assets of the local store, the catalogue or the editor.
using Sprite = platform::ui::Sprite const;
using AudioClip = platform::audio::AudioClip const;

}
