/*
 * Counts each request to unload unused assets on the current engine and returns an operation that
 * LocalStore completes a frame later; nothing is freed here.
 */
#include "platform/assets/Resources.h"

#include "platform/assets/LocalStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

namespace platform::assets {

namespace {

struct UnloadRequests {
    std::size_t count { 0 };
};

}

AsyncOperationHandle Resources::UnloadUnusedAssets()
{
    auto* engine = engine::GameEngine();
    // Without an engine there is no frame step to finish the operation, so the handle comes back
    // already succeeded and the request goes uncounted.
    if (!engine) {
        auto done = std::make_shared<AsyncOperation>("unload of unused assets");
        done->Succeed();
        return AsyncOperationHandle(std::move(done));
    }
    ++engine::GameService<UnloadRequests>(*engine).count;
    // An empty local load: it completes on the next frame's asset step.
    return platform::engine::GameService<LocalStore>(*engine).CompleteNextFrame("unload of unused assets");
}

std::size_t Resources::UnloadUnusedAssetsCount()
{
    auto* requests = engine::InstalledService<UnloadRequests>();
    return requests ? requests->count : 0;
}

}
