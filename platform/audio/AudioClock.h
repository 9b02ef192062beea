#pragma once

#include "platform/engine/Forward.h"

namespace platform::audio {

// The audio system's clock, in double-precision seconds. It runs with the
// frames on unscaled time (a paused game does not stop the sound), and
// sources schedule their starts on it.
class AudioClock {
public:
    // The clock of the current engine; 0 without one.
    static double DspTime();
    static double DspTime(engine::Engine const& engine);
};

}
