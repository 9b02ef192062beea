/*
 * Both overloads end in the engine's unscaled time; the one without arguments first looks up the
 * current engine.
 */
#include "platform/audio/AudioClock.h"

#include "platform/engine/GameService.h"

namespace platform::audio {

double AudioClock::DspTime()
{
    auto const* engine = engine::GameEngine();
    return engine ? DspTime(*engine) : 0.0;
}

double AudioClock::DspTime(engine::Engine const& engine)
{
    return engine.GetTime().UnscaledTime();
}

}
