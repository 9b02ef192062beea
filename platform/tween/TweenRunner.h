#pragma once

#include "platform/engine/Forward.h"
#include "platform/tween/Forward.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::tween {

// Steps the running tweens of one engine, in the engine's tween phase (a
// frame hook after the routines), in the order they were made. Tweens made
// during the walk join the next frame; killed ones and those placed into a
// sequence are dropped after the walk. An error escaping a tween's callback
// kills that tween with a log line.
class TweenRunner {
public:
    explicit TweenRunner(engine::Engine& engine);

    // Made by GameService: the engine's runner, hooked into its frame.
    static std::shared_ptr<TweenRunner> MakeService(engine::Engine& engine);

    void Add(std::shared_ptr<Tween> tween);
    void Step();
    // Running (not killed) tweens that the runner steps itself.
    std::size_t ActiveCount() const;

private:
    engine::Engine& m_engine;
    std::vector<std::shared_ptr<Tween>> m_tweens;
};

}
