#pragma once

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"

#include <chrono>
#include <concepts>
#include <cstdint>
#include <memory>

// How code reaches a service. One rule:
//  - Everything that belongs to a running game (device stand-ins, the
//    preference store and files, the device clock, the random source, the
//    seams a higher room installs for a lower one, per-game caches) is owned
//    by the engine, in its registry (Engine::Services). A fresh engine is a
//    fresh game, so a test fixture makes an engine and nothing more.
//  - Code reaches them only through the helpers below (or a scene
//    singleton's Instance, which finds its object through them); nothing
//    outside platform/engine asks for the current engine by itself.
//  - platform::Current<T> serves only what exists before any engine: the
//    settings and the log sink.
//  - A missing service is never a hidden writable fallback: without an engine
//    (or without an installed seam) these give null, and the call site says
//    what it does instead, explicitly.
namespace platform::engine {

// The running game's engine, for what the engine itself holds (its scenes and
// objects, the screen, the frame clock, debug lines); null when none is alive.
inline Engine* GameEngine() { return Engine::Current(); }

// A service that must hook itself into its engine when it is made (a frame or
// fixed-step hook, a back pointer) says so with a static MakeService.
template<typename T>
concept MadeWithEngine = requires(Engine& engine) {
    { T::MakeService(engine) } -> std::same_as<std::shared_ptr<T>>;
};

// `engine`'s T, made on first use: default-constructed, or by T::MakeService.
template<typename T>
T& GameService(Engine& engine)
{
    auto& services = engine.Services();
    if constexpr (MadeWithEngine<T>) {
        if (auto* existing = services.template Get<T>())
            return *existing;
        auto made = T::MakeService(engine);
        T& result = *made;
        services.template Set<T>(std::move(made));
        return result;
    } else {
        return services.template GetOrCreate<T>();
    }
}

// The running game's T, made by the current engine on first use (device
// stand-ins, stores, per-game state); null when no engine is alive.
template<typename T>
T* GameService()
{
    auto* engine = GameEngine();
    return engine ? &GameService<T>(*engine) : nullptr;
}

// The running game's T if something made or installed it already; null
// otherwise (and with no engine). Asking makes nothing.
template<typename T>
T* InstalledService()
{
    auto* engine = GameEngine();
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
    auto* engine = GameEngine();
    return engine ? engine->GetRandom() : standIn;
}

// One draw in [minInclusive, maxExclusive) from the running game's source (a
// fresh default-seeded one without an engine).
inline std::int32_t GameRandomRange(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    platform::Random standIn;
    return GameRandom(standIn).Range(minInclusive, maxExclusive);
}

// Time. The running game has one clock, the engine's (Time): the frame clock
// that Engine::Step moves, and the device clock (Time::DeviceNow), which moves
// with the steps in tests and scripts and is the real clock at the terminal.
// Every "now" of the game comes from it:
//  - a countdown the server sends in seconds (stamina and raid stamina, a
//    boss's escape, the bonus and spawn timers): a deadline fixed at
//    DeviceNow() + seconds when the answer arrives and read against
//    DeviceNow() (Data::Countdown), so changing the device clock moves it
//    until the next answer sets it again;
//  - a deadline the server states as a date and time (opening periods,
//    treasure-box open times, shop expiry, event ends): compared with the
//    server-relative now, Data::DB::GetTimeNow, the login's server time plus
//    the GameRealtime() seconds elapsed since the login. That is the one place
//    the server's offset is applied; no device clock enters it;
//  - a request stamp and the once-a-day local readings (voice lines): the
//    device's local date and time of DeviceNow() (Brenmar::DeviceClock);
//  - a request's timeout and every wait: the frame clock's unscaled seconds.
// Without an engine no game runs: DeviceNow() is the moment a fresh engine's
// device clock starts at and GameRealtime() is 0; no wall clock is read.
inline std::chrono::system_clock::time_point DeviceNow()
{
    auto const* engine = GameEngine();
    return engine ? engine->GetTime().DeviceNow()
                  : std::chrono::system_clock::time_point(std::chrono::seconds(Time::DefaultDeviceEpochSeconds));
}

// Unscaled seconds since start-up, as the game reads them (a float).
inline float GameRealtime()
{
    auto const* engine = GameEngine();
    return engine ? engine->GetTime().RealtimeSinceStartup() : 0.0f;
}

}
