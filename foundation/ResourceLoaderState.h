#pragma once

#include "platform/assets/AsyncOperation.h"
#include "platform/ui/Sprite.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar {

// The asset loader's process-wide state, owned by the engine (one per
// engine, so each test's fresh engine starts uninitialised).
struct ResourceLoaderState {
    bool Initialized { false };
    bool PreloadLocalAssetsCompleted { false };
    bool PreloadRemoteAssetsCompleted { false };
    std::map<std::string, std::shared_ptr<platform::ui::Sprite const>, std::less<>> preloadCacheLocalSprites;
    std::map<std::string, std::shared_ptr<platform::ui::Sprite const>, std::less<>> preloadCacheRemoteSprites;
    // The remote preload's handles.
    std::vector<platform::assets::AsyncOperationHandle> loadOperationHandles;
    // Remote loads made without a live owner, released at logout.
    std::vector<platform::assets::AsyncOperationHandle> leakOperationHandles;

    // Sprite, sound and model loads asked for and not answered yet.
    std::size_t loadsInFlight { 0 };

    // The current engine's state; without an engine, a fresh uninitialised one each time.
    static ResourceLoaderState& Get();
};

}
