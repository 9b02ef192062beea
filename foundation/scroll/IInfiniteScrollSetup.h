#pragma once

#include "platform/engine/Forward.h"

#include <cstdint>

namespace InfiniteScrollUI {

// On the content object beside an InfiniteScroll: fills and limits the list.
class IInfiniteScrollSetup {
public:
    virtual ~IInfiniteScrollSetup() = default;
    virtual void OnPostSetupItems(std::int32_t maxNum) = 0;
    virtual void OnUpdateItem(std::int32_t itemCount, platform::engine::SceneObject* item) = 0;
};

}
