#pragma once

#include "platform/engine/Forward.h"

namespace platform::assets {

// The asset area's per-frame step: completes the local store's asynchronous
// loads and advances the remote catalogue (its transfers and operations),
// on the engine's frame hook, after the routines. Made once per engine by
// the first store or catalogue that needs it.
class AssetFrame {
public:
    static AssetFrame& Of(engine::Engine& engine);

    // Runs the step now (the frame hook calls this).
    static void Step(engine::Engine& engine);
};

}
