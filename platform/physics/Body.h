#pragma once

#include "platform/engine/Component.h"
#include "platform/physics/Forward.h"
#include "platform/physics/TriggerReceivers.h"

#include <cstdint>
#include <vector>

namespace platform::physics {

// What moves through trigger areas: the non-trigger colliders on its object
// and below it (down to the next body) act as one. An enemy with many hit
// zones is one body, entering an area once. See PhysicsWorld for when
// entering and leaving are reported.
class Body : public engine::Component {
public:
    // Stable within an engine: the order in which bodies were created (0 before).
    std::uint64_t Id() const { return m_id; }
    // Active and enabled, created, and not waiting to be destroyed.
    bool IsLive() const { return IsActiveAndEnabled() && !Object().IsDestroying(); }
    // Its live non-trigger colliders, in creation order.
    std::vector<Collider*> Colliders() const;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    std::uint64_t m_id { 0 };
    int m_slot { -1 }; // its place in the step under way, -1 when it takes no part
    TriggerReceivers m_receivers;
};

}
