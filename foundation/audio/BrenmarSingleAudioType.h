#pragma once

#include <cstdint>

namespace Brenmar::Audio {

// Which channel a sound of an AudioClipHolders entry plays on.
enum class BrenmarSingleAudioType : std::int32_t {
    Se = 0,
    Voice = 1,
};

}
