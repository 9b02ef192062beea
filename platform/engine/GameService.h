#pragma once

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"

#include <cstdint>

// How code reaches a service. One rule:
//  - Everything that belongs to a running game (device stand-ins, the
//    preference store and files, the device clock, the random source, the
//    seams a higher room installs for a lower one, per-game caches) is owned
//    by the engine, in its registry (Engine::Services). A fresh engine is a
//    fresh game, so a test fixture makes an engine and nothing more.
//  - platform::Current<T> serves only what exists before any engine: the
//    settings and the log sink.
//  - A missing service is never a hidden writable fallback: without an engine
//    (or without an installed seam) these give null, and the call site says
//    what it does instead, explicitly.
namespace platform::engine {

// The running game's T, made by the current engine on first use (device
// stand-ins, stores, per-game state); null when no engine is alive.
template<typename T>
T* GameService()
{
    auto* engine = Engine::Current();
    return engine ? &engine->Services().GetOrCreate<T>() : nullptr;
}

// The implementation of a seam that a higher room installed at start-up;
// null when none is installed or no engine is alive.
template<typename T>
T* InstalledService()
{
    auto* engine = Engine::Current();
    return engine ? engine->Services().Get<T>() : nullptr;
}

// The installed implementation of a seam, or the seam's own null object: an
// interface whose plain methods do nothing and that holds no state, so
// nothing written to it is ever read back.
template<typename T>
T& InstalledOrNone()
{
    static T none;
    auto* installed = InstalledService<T>();
    return installed ? *installed : none;
}

// The running game's random source; `standIn` (a source the caller makes on
// the spot) when no engine is alive, so nothing is shared between callers.
inline platform::Random& GameRandom(platform::Random& standIn)
{
    auto* engine = Engine::Current();
    return engine ? engine->GetRandom() : standIn;
}

// One draw in [minInclusive, maxExclusive) from the running game's source (a
// fresh default-seeded one without an engine).
inline std::int32_t GameRandomRange(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    platform::Random standIn;
    return GameRandom(standIn).Range(minInclusive, maxExclusive);
}

}
