#pragma once

#include "platform/assets/AsyncOperation.h"
#include "platform/engine/Forward.h"

#include <cstddef>

namespace platform::assets {

// Engine-wide asset memory. Nothing here holds memory of its own: package
// assets are shared and go with their last holder, catalogue assets with
// their last handle. Unloading the unused ones is still a call the game
// makes (at logout), so it is kept, counted, and completes on the next frame.
class Resources {
public:
    static AsyncOperationHandle UnloadUnusedAssets();
    // How often the current engine was asked.
    static std::size_t UnloadUnusedAssetsCount();
};

}
