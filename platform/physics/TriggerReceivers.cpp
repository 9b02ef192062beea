#include "platform/physics/TriggerReceivers.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/TriggerReceiver.h"

namespace platform::physics {

std::vector<TriggerReceivers::Entry> const& TriggerReceivers::Of(engine::SceneObject const& object, std::uint64_t structureStamp)
{
    if (structureStamp != m_stamp) {
        m_entries.clear();
        for (engine::Component* component : object.Components()) {
            if (auto* receiver = engine::ComponentAs<TriggerReceiver>(component))
                m_entries.push_back({ component, receiver });
        }
        m_stamp = structureStamp;
    }
    return m_entries;
}

}
