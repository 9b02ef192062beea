#pragma once

#include "platform/engine/Forward.h"
#include "platform/physics/Forward.h"

#include <cstdint>
#include <vector>

namespace platform::physics {

// The TriggerReceiver components of one object, in component order, looked
// up again only when the engine's structure stamp moved (a component added
// or removed anywhere). A body keeps those of its object, a trigger those of
// its own.
class TriggerReceivers {
public:
    struct Entry {
        engine::Component* component;
        TriggerReceiver* receiver;
    };

    std::vector<Entry> const& Of(engine::SceneObject const& object, std::uint64_t structureStamp);

private:
    std::uint64_t m_stamp { ~std::uint64_t { 0 } };
    std::vector<Entry> m_entries;
};

}
