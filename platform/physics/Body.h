#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Forward.h"
#include "platform/physics/TriggerReceivers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::physics {

// What moves through trigger areas: the non-trigger colliders on its object
// and below it (down to the next body) act as one. An enemy with many hit
// zones is one body, entering an area once. See PhysicsWorld for when
// entering and leaving are reported.
class Body : public engine::Component, private engine::TransformWatcher {
public:
    // Stable within an engine: the order in which bodies were created (0 before).
    std::uint64_t Id() const { return m_id; }
    // Active and enabled, created, and not waiting to be destroyed.
    bool IsLive() const { return IsActiveAndEnabled() && !Object().IsDestroying(); }
    // Its live non-trigger colliders, in creation order.
    std::vector<Collider*> Colliders() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    // Whether it takes part is what the world keeps; its moves are its colliders'.
    void OnWatchedMove() override { }
    void OnWatchedChange() override;
    PhysicsWorld* m_world { nullptr }; // while the world knows it (created, not destroyed)

    std::uint64_t m_id { 0 };
    int m_slot { -1 }; // its place in the step under way, -1 when it takes no part
    // The colliders it took part with in its last step, each with the shape
    // build it had: a body whose list came out the same, among triggers that
    // are the same, is in the same triggers as then. Beside the slot: the
    // step reads and writes these of every body.
    bool m_stepChanged { true };
    // Whether one of its colliders came, went or built its shape again since
    // its last step (the world marks it): otherwise, having taken part in the
    // step before, its list is the same and its colliders are not visited.
    bool m_collidersChanged { true };
    bool m_visit { true };
    std::size_t m_stepFilled { 0 };
    std::uint64_t m_keptStep { ~std::uint64_t { 0 } }; // the world's step its lists are from
    struct StepShape {
        Collider const* collider;
        std::uint64_t colliderId; // ids are never reused, addresses may be
        std::uint64_t build;
    };
    std::vector<StepShape> m_stepShapes;
    // The triggers it was in, in id order, with their ids: a standing body
    // hands these on every step without reading the triggers themselves.
    struct Inside {
        std::uint64_t triggerId;
        Collider* trigger;
    };
    std::vector<Inside> m_inside;
    TriggerReceivers m_receivers;

    // Takes `collider` as the next of this step's list.
    void TakePart(Collider const& collider, std::uint64_t colliderId, std::uint64_t build)
    {
        if (m_stepFilled < m_stepShapes.size()) {
            StepShape& kept = m_stepShapes[m_stepFilled];
            // Already changed (every moving body): nothing left to compare.
            if (m_stepChanged || kept.colliderId != colliderId || kept.build != build) {
                kept = { &collider, colliderId, build };
                m_stepChanged = true;
            }
        } else {
            m_stepShapes.push_back({ &collider, colliderId, build });
            m_stepChanged = true;
        }
        ++m_stepFilled;
    }
};

}
