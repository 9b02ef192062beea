#pragma once

#include "platform/engine/Forward.h"

#include <memory>

namespace platform::assets {

// The asset area's per-frame step: completes the local store's asynchronous
// loads and advances the remote catalogue (its transfers and operations),
// on the engine's frame hook, after the routines. Made once per engine by
// the first store or catalogue that needs it.
class AssetFrame {
public:
    // Made by GameService: hooks the step into the engine's frame.
    static std::shared_ptr<AssetFrame> MakeService(engine::Engine& engine);

    // Runs the step now (the frame hook calls this).
    static void Step(engine::Engine& engine);
};

}
