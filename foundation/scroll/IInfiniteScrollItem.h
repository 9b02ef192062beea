#pragma once

#include "platform/engine/Forward.h"

#include <cstdint>
#include <functional>

namespace InfiniteScrollUI {

// On each item view of an InfiniteScroll: draws one entry.
class IInfiniteScrollItem {
public:
    virtual ~IInfiniteScrollItem() = default;
    virtual void UpdateItem(std::int32_t count, platform::engine::SceneObject* item) = 0;
    virtual void SetOnUpdateItem(std::function<void(std::int32_t, platform::engine::SceneObject*)> onUpdateItem) = 0;
};

}
