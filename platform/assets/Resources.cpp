#include "platform/assets/Resources.h"

#include "platform/assets/LocalStore.h"
#include "platform/engine/Engine.h"

namespace platform::assets {

namespace {

struct UnloadRequests {
    std::size_t count { 0 };
};

}

AsyncOperationHandle Resources::UnloadUnusedAssets()
{
    auto* engine = engine::Engine::Current();
    if (!engine) {
        auto done = std::make_shared<AsyncOperation>("unload of unused assets");
        done->Succeed();
        return AsyncOperationHandle(std::move(done));
    }
    ++engine->Services().GetOrCreate<UnloadRequests>().count;
    // An empty local load: it completes on the next frame's asset step.
    return LocalStore::Of(*engine).CompleteNextFrame("unload of unused assets");
}

std::size_t Resources::UnloadUnusedAssetsCount()
{
    auto* engine = engine::Engine::Current();
    auto* requests = engine ? engine->Services().Get<UnloadRequests>() : nullptr;
    return requests ? requests->count : 0;
}

}
