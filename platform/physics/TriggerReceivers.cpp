/*
 * Caches one object's receivers, keyed by the object's address and its components stamp.
 */
#include "platform/physics/TriggerReceivers.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/TriggerReceiver.h"

namespace platform::physics {

// Returns the kept list itself: a later call that rebuilds it invalidates its entries, so a caller
// whose callbacks may add components must iterate over a copy.
std::vector<TriggerReceivers::Entry> const& TriggerReceivers::Of(engine::SceneObject const& object)
{
    if (&object != m_object || object.ComponentsStamp() != m_stamp) {
        m_entries.clear();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            engine::Component* component = object.ComponentAt(i);
            if (auto* receiver = engine::ComponentAs<TriggerReceiver>(component))
                m_entries.push_back({ component, receiver });
        }
        m_object = &object;
        m_stamp = object.ComponentsStamp();
    }
    return m_entries;
}
}
