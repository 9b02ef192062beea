#pragma once

#include "platform/engine/Forward.h"
#include "platform/tween/Forward.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::tween {

// Steps the running tweens of one engine, in the engine's tween phase (a
// frame hook after the routines), in the order they were made. Tweens made
// during the walk join the next frame; killed ones and those placed into a
// sequence are dropped after the walk. An error escaping a tween's callback
// kills that tween with a log line.
//
// A frame visits only the tweens that run in it: a paused tween sleeps
// outside the list, costing nothing, until Play wakes it (in its place by
// creation order; woken during the walk, it runs from the next frame). A
// tween in its delay runs every frame, since its delay counts the deltas it
// is stepped by.
class TweenRunner : public std::enable_shared_from_this<TweenRunner> {
public:
    explicit TweenRunner(engine::Engine& engine);
    ~TweenRunner();
    TweenRunner(TweenRunner const&) = delete;
    TweenRunner& operator=(TweenRunner const&) = delete;

    // Made by GameService: the engine's runner, hooked into its frame.
    static std::shared_ptr<TweenRunner> MakeService(engine::Engine& engine);

    void Add(std::shared_ptr<Tween> tween);
    void Step();
    // Running (not killed) tweens that the runner steps itself, paused ones included.
    std::size_t ActiveCount() const;
    // Fades that run now and will end (not ambient, not paused, and not on
    // scaled time while the time scale is 0): a text, picture or screen
    // still fading in or out.
    std::size_t FadesInFlight() const;
    // Tweens a frame visits now.
    std::size_t AwakeCount() const { return m_tweens.size(); }

private:
    friend class Tween;
    // A sleeping tween was played again, or killed.
    void Wake(Tween& tween);
    void Release(Tween& tween);
    // Placed into a sequence: out of the lists at once (after the walk, if walking).
    void Leave(Tween& tween);
    void Join(std::shared_ptr<Tween> tween);
    std::shared_ptr<Tween> TakeSleeper(Tween& tween);

    engine::Engine& m_engine;
    std::uint64_t m_nextOrder { 1 };
    bool m_walking { false };
    std::vector<std::shared_ptr<Tween>> m_tweens;   // awake, in creation order
    std::vector<std::shared_ptr<Tween>> m_sleepers; // paused
    std::vector<std::shared_ptr<Tween>> m_waking;   // played during the walk
    std::vector<std::shared_ptr<Tween>> m_released; // killed asleep, freed at the next step
};

}
