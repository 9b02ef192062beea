#pragma once

#include "platform/assets/AsyncOperation.h"
#include "platform/engine/Forward.h"

// Ties a remote asset handle to the component whose life should bound it.
class AsyncOperationHandleExtensions {
public:
    // Registers the release of `handle` for when `component` is destroyed
    // (with its object, or alone), once; a handle released before then is
    // left alone. With no component nothing is registered. Returns the handle.
    static platform::assets::AsyncOperationHandle ReleaseAssetOnDestroy(
        platform::assets::AsyncOperationHandle handle, platform::engine::Component* component);
};
