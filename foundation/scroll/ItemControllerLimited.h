#pragma once

#include "foundation/scroll/IInfiniteScrollSetup.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <optional>

namespace InfiniteScrollUI {

// Bounds an InfiniteScroll to `max` entries: views given an index outside
// 0..max-1 are hidden, the others shown and drawn; the content is `max`
// pitches long and springs back at its ends. It listens to the list's
// recycling once, however often the list is set up.
class ItemControllerLimited : public platform::engine::Component, public IInfiniteScrollSetup {
public:
    std::int32_t max { 30 };

    void OnPostSetupItems(std::int32_t maxNum) override;
    void OnUpdateItem(std::int32_t itemCount, platform::engine::SceneObject* item) override;

private:
    std::optional<std::uint64_t> m_listener;
};

}
