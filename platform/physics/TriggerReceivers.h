#pragma once

#include "platform/engine/Forward.h"
#include "platform/physics/Forward.h"

#include <cstdint>
#include <vector>

namespace platform::physics {

// The TriggerReceiver components of one object, in component order, looked
// up again only when a component joined or left that object. A body keeps
// those of its object, a trigger those of its own.
class TriggerReceivers {
public:
    struct Entry {
        engine::Component* component;
        TriggerReceiver* receiver;
    };

    std::vector<Entry> const& Of(engine::SceneObject const& object);

private:
    engine::SceneObject const* m_object { nullptr };
    std::uint64_t m_stamp { 0 };
    std::vector<Entry> m_entries;
};

}
