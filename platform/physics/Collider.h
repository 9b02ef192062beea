#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Forward.h"
#include "platform/physics/TriggerReceivers.h"
#include "platform/physics/WorldPose.h"
#include "platform/physics/WorldShape.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::physics {

// A shape on a scene object that sphere casts meet and triggers test. Its
// size and `center` are local: the object's transform (with its parents')
// moves, rotates and scales it. Its world shape is kept and built again
// only when its own values or a transform on its chain changed. It takes part
// while it is active and enabled and its object is not being destroyed;
// casts filter it by its object's layer, and callers read its object's tag.
//
// A trigger collider is an area: it is not met by casts (unless asked) and
// reports bodies entering and leaving it (see PhysicsWorld). Any other
// collider belongs to the nearest Body on its object or above it, if any.
class Collider : public engine::Component, private engine::TransformWatcher {
public:
    engine::Vector3 Center() const { return m_center; }
    // A value that is not finite is refused with a log line.
    void SetCenter(engine::Vector3 center);
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger)
    {
        m_isTrigger = isTrigger;
        Noticed();
    }

    // Stable within an engine: the order in which colliders were created (0 before).
    std::uint64_t Id() const { return m_id; }
    // Active and enabled, created, and not waiting to be destroyed.
    bool IsLive() const { return IsActiveAndEnabled() && !Object().IsDestroying(); }
    // The nearest body on this object or above it, or null.
    Body* AttachedBody() const;

    // The collider in the world now; none (with a log line, once until it is
    // finite again) when its transform makes it not finite.
    std::optional<WorldShape> Shape() const;
    // The same, kept in the collider; built again (its pose found through
    // `walk`) only when a transform changed after it was built at the
    // engine's transform stamp. Null when it is not finite.
    WorldShape const* CurrentShape(PoseWalk& walk, std::uint64_t transformStamp) const
    {
        if (m_shapeState == ShapeState::Stale || Object().GetTransform().ChangedSince(m_shapeStamp))
            return BuildCurrentShape(walk, transformStamp);
        return m_shapeState == ShapeState::Finite ? &m_shape : nullptr;
    }
    std::optional<Bounds> WorldBounds() const;
    virtual std::string_view ShapeName() const = 0;

protected:
    virtual WorldShape BuildShape(WorldPose const& pose) const = 0;
    // Every setter of a value the world shape is built from calls this.
    void ShapeChanged()
    {
        m_shapeState = ShapeState::Stale;
        Noticed();
    }
    // Says once, until it is finite again, that the collider's world shape is not.
    bool CheckFinite(WorldShape const& shape) const
    {
        if (!shape.IsFiniteAsMade())
            return ReportNotFinite();
        m_reportedNotFinite = false;
        return true;
    }
    bool ReportNotFinite() const;
    // Refuses a negative or non-finite size with a log line; true when `value` is good.
    bool CheckSize(char const* what, float value) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    enum class ShapeState : std::uint8_t {
        Stale,
        Finite,
        NotFinite,
    };

    WorldShape const* BuildCurrentShape(PoseWalk& walk, std::uint64_t transformStamp) const;
    // CurrentShape for a collider in the world's live list right after the
    // world looked (Settle): whether its transform changed since its shape
    // was built is known then (the same answer as ChangedSince's).
    WorldShape const* ListedShape(PoseWalk& walk, std::uint64_t transformStamp) const
    {
        if (m_shapeState == ShapeState::Stale || (m_queued && m_moved))
            return BuildCurrentShape(walk, transformStamp);
        return m_shapeState == ShapeState::Finite ? &m_shape : nullptr;
    }
    // Tell the world to look at this collider again before its next step or
    // cast: moved (its shape), or changed otherwise (whether it takes part,
    // its layer, its body).
    void OnWatchedMove() override;
    void OnWatchedChange() override;
    void Noticed() { OnWatchedChange(); }
    // Whether the current shape overlaps `trigger`'s (both built and finite).
    // The answer is kept while neither shape is built again: a body standing
    // in an area is asked about it every step.
    bool OverlapsTrigger(Collider const& trigger) const;

    // The body, looked up again only when a body came or went on the
    // objects between this collider and its body, or one of those objects
    // changed parents. Other changes of the scene (bullets and effects made
    // and destroyed every frame elsewhere) keep it. `Live::Yes` says the
    // collider is live, so every body above it has been created and so was
    // told to the world; otherwise any change of bodies or structure looks again.
    enum class Live : bool {
        No,
        Yes,
    };
    // A new parent anywhere on the chain marks the transforms below it
    // changed, so an unchanged transform also says the chain holds (the
    // structure stamp moves every frame with bullets and effects elsewhere).
    Body* ResolveBody(std::uint64_t bodyStamp, PhysicsWorld const& world, std::uint64_t structureStamp, std::uint64_t transformStamp,
        Live live = Live::No) const
    {
        if (bodyStamp == m_bodyStamp) {
            if (structureStamp == m_structureStamp)
                return m_body.Get();
            if (live == Live::Yes && m_chainKept && !Object().GetTransform().ChangedSince(m_chainStamp)) {
                if (Body* body = m_body.Get(); body || !m_hadBody)
                    return body;
            }
        }
        return ResolveChangedBody(bodyStamp, world, structureStamp, transformStamp, live);
    }
    Body* ResolveChangedBody(std::uint64_t bodyStamp, PhysicsWorld const& world, std::uint64_t structureStamp, std::uint64_t transformStamp, Live live) const;
    Body* LookUpBody(std::uint64_t bodyStamp, std::uint64_t structureStamp, std::uint64_t transformStamp) const;
    // Whether each object from this one up to the body's (or to the root
    // when there is none) still has the parent it had at the look-up.
    bool ChainHolds() const;
    // Whether `object` is this collider's object or one on the kept chain.
    bool OnChain(engine::SceneObject const* object) const;

    // What the contact search reads of every collider every step comes
    // first, so it shares as few cache lines as it can with the rest.
    mutable ShapeState m_shapeState { ShapeState::Stale };
    bool m_isTrigger { false };
    mutable bool m_hadBody { false }; // whether the look-up found one (the handle reads empty once it is gone)
    mutable bool m_reportedNotFinite { false };
    // Waiting for the world to look at it (PhysicsWorld::Settle); with a
    // change other than a move; in the world's live list; and, as the world
    // last looked, whether its transform changed after its shape was built.
    mutable bool m_queued { false };
    mutable bool m_relist { false };
    mutable bool m_listed { false };
    mutable bool m_moved { false };
    mutable Body* m_listedBody { nullptr }; // the body in its live entry
    mutable bool m_hasEntry { false };       // whether it has an entry in the list, live or not
    mutable std::uint32_t m_entry { 0 };     // its place there
    mutable std::uint64_t m_shapeStamp { 0 };
    mutable std::uint64_t m_bodyStamp { ~std::uint64_t { 0 } };
    mutable std::uint64_t m_structureStamp { ~std::uint64_t { 0 } };
    mutable std::uint64_t m_chainStamp { 0 }; // the transform stamp when the chain was last seen to hold
    mutable engine::Ref<Body> m_body;
    mutable WorldShape m_shape;
    std::uint64_t m_id { 0 };
    engine::Vector3 m_center;
    // Counts the builds of m_shape, so a kept answer names the shapes it was for.
    mutable std::uint64_t m_shapeBuild { 0 };
    struct KeptOverlap {
        std::uint64_t triggerId;
        std::uint64_t triggerBuild;
        bool overlaps;
    };
    // More than the battle field's areas.
    static constexpr std::size_t KeptOverlaps = 8;
    mutable KeptOverlap m_keptOverlaps[KeptOverlaps] {};
    mutable std::uint8_t m_keptOverlapCount { 0 };
    // The parents seen at the look-up, from this object's up to the body's
    // object (or null past the root); a chain longer than this is not kept
    // and is looked up again on any change of structure.
    static constexpr std::size_t MaxChain = 8;
    mutable engine::SceneObject const* m_chain[MaxChain] {};
    mutable std::uint8_t m_chainLength { 0 };
    mutable bool m_chainKept { false };
    TriggerReceivers m_receivers;
    PhysicsWorld* m_world { nullptr }; // while the world knows it (created, not destroyed)
};

}
