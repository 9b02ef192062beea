#include "foundation/AsyncOperationHandleExtensions.h"

#include "platform/assets/RemoteCatalogue.h"
#include "platform/engine/Engine.h"

platform::assets::AsyncOperationHandle AsyncOperationHandleExtensions::ReleaseAssetOnDestroy(
    platform::assets::AsyncOperationHandle handle, platform::engine::Component* component)
{
    if (!component)
        return handle;
    auto* engine = &component->GetEngine();
    component->AddDestroyedListener([engine, handle] {
        // A handle comes from the engine's catalogue, so one is there unless
        // the engine is being torn down.
        auto* catalogue = engine->Services().Get<platform::assets::RemoteCatalogue>();
        if (catalogue && handle.IsValid())
            catalogue->Release(handle);
    });
    return handle;
}
