/*
 * Keeps two derived things for each collider and decides when they still hold: its world shape,
 * and the body it belongs to. Both are checked against stamps saved at the last look, so an
 * unchanged scene costs a few comparisons. Setters, enabling and watched transforms also queue the
 * collider, which does nothing while `m_world` is null.
 */
#include "platform/engine/GameService.h"
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace platform::physics {

void Collider::SetCenter(engine::Vector3 center)
{
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        platform::Log::Warning("Collider: the centre of '" + Object().Path() + "' is not finite, kept the old one");
        return;
    }
    m_center = center;
    ShapeChanged();
}

bool Collider::CheckSize(char const* what, float value) const
{
    // NaN fails the comparison and infinity the second test; zero passes.
    if (value >= 0.0f && std::isfinite(value))
        return true;
    platform::Log::Warning(std::string("Collider: ") + what + " " + std::to_string(value) + " of '" + Object().Path() + "' is refused, kept the old one");
    return false;
}

Body* Collider::AttachedBody() const
{
    auto const& world = platform::engine::GameService<PhysicsWorld>(GetEngine());
    // Leaves `live` at No, so the kept body is returned only if both the body and structure stamps
    // are unchanged.
    return ResolveBody(world.BodyStamp(), world, GetEngine().StructureStamp(), GetEngine().TransformStamp());
}

Body* Collider::ResolveChangedBody(
    std::uint64_t bodyStamp, PhysicsWorld const& world, std::uint64_t structureStamp, std::uint64_t transformStamp, Live live) const
{
    if (live == Live::No || !m_chainKept)
        return LookUpBody(bodyStamp, structureStamp, transformStamp);
    // Something in the scene changed parents; the walk tells whether it was on this chain.
    if (structureStamp != m_structureStamp) {
        if (!ChainHolds())
            return LookUpBody(bodyStamp, structureStamp, transformStamp);
        // The chain was just seen to hold, so ResolveBody's quick path may measure from here.
        m_chainStamp = transformStamp;
    }
    if (bodyStamp != m_bodyStamp) {
        // With no list to go through, nothing rules out a nearer body, so it looks again.
        auto const changes = world.BodyChangesSince(m_bodyStamp);
        if (!changes)
            return LookUpBody(bodyStamp, structureStamp, transformStamp);
        for (PhysicsWorld::BodyChange const& change : *changes) {
            if (OnChain(change.addedOn))
                return LookUpBody(bodyStamp, structureStamp, transformStamp);
        }
    }
    // Its own body destroyed: the next one up, if any, takes its colliders.
    Body* body = m_body.Get();
    // Having no body is a valid kept answer; only one that was found and is now gone calls for a
    // new look-up.
    if (!body && m_hadBody)
        return LookUpBody(bodyStamp, structureStamp, transformStamp);
    // Moves the stamps on so that changes already gone through are not examined again.
    m_bodyStamp = bodyStamp;
    m_structureStamp = structureStamp;
    return body;
}

Body* Collider::LookUpBody(std::uint64_t bodyStamp, std::uint64_t structureStamp, std::uint64_t transformStamp) const
{
    Body* body = GetComponentInParent<Body>();
    m_body = body;
    m_hadBody = body != nullptr;
    m_bodyStamp = bodyStamp;
    m_structureStamp = structureStamp;
    m_chainStamp = transformStamp;
    engine::SceneObject const* const end = body ? &body->Object() : nullptr;
    m_chainLength = 0;
    m_chainKept = true;
    // Stores parents, not the objects themselves: a body two levels up gives two entries, the last
    // being its object, and a body on this very object gives none.
    for (engine::SceneObject const* object = &Object(); object != end; object = object->Parent()) {
        if (m_chainLength == MaxChain) {
            m_chainKept = false;
            break;
        }
        m_chain[m_chainLength++] = object->Parent();
    }
    return body;
}

bool Collider::OnChain(engine::SceneObject const* object) const
{
    if (!object)
        return false;
    // The chain starts at the parent, so the collider's own object needs its own test.
    if (object == &Object())
        return true;
    return std::find(m_chain, m_chain + m_chainLength, object) != m_chain + m_chainLength;
}

bool Collider::ChainHolds() const
{
    if (!m_chainKept)
        return false;
    engine::SceneObject const* object = &Object();
    for (std::uint8_t link = 0; link < m_chainLength; ++link) {
        object = object->Parent();
        if (object != m_chain[link])
            return false;
    }
    return true;
}

std::optional<WorldShape> Collider::Shape() const
{
    PoseWalk walk;
    if (WorldShape const* shape = CurrentShape(walk, GetEngine().TransformStamp()))
        return *shape;
    return std::nullopt;
}

WorldShape const* Collider::BuildCurrentShape(PoseWalk& walk, std::uint64_t transformStamp) const
{
    engine::Transform const& transform = Object().GetTransform();
    // Built in place: a shape is too large to copy around lightly (it
    // holds nothing to destroy, so a new one may take the old one's place).
    ::new (&m_shape) WorldShape(BuildShape(walk.Of(transform)));
    // The new build number outdates answers other colliders keep about this shape; those kept here
    // are dropped outright, as they were for the old one.
    ++m_shapeBuild;
    m_keptOverlapCount = 0;
    m_shapeState = CheckFinite(m_shape) ? ShapeState::Finite : ShapeState::NotFinite;
    m_shapeStamp = transformStamp;
    // Its body's list names the build it took part with.
    if (m_listedBody)
        m_listedBody->m_collidersChanged = true;
    return m_shapeState == ShapeState::Finite ? &m_shape : nullptr;
}

bool Collider::OverlapsTrigger(Collider const& trigger) const
{
    KeptOverlap* slot = nullptr;
    for (std::uint8_t i = 0; i < m_keptOverlapCount; ++i) {
        if (m_keptOverlaps[i].triggerId == trigger.m_id) {
            // A different build means the trigger's shape changed since, so its slot is reused for
            // the new answer.
            if (m_keptOverlaps[i].triggerBuild == trigger.m_shapeBuild)
                return m_keptOverlaps[i].overlaps;
            slot = &m_keptOverlaps[i];
            break;
        }
    }
    if (!slot) {
        // Full: start again rather than push one out (areas are asked in the
        // same order every step, which would push out each next one).
        if (m_keptOverlapCount == KeptOverlaps)
            m_keptOverlapCount = 0;
        slot = &m_keptOverlaps[m_keptOverlapCount++];
    }
    // Reads both kept shapes as they are, so the caller must have brought them up to date.
    bool const overlaps = m_shape.Overlaps(trigger.m_shape);
    *slot = { trigger.m_id, trigger.m_shapeBuild, overlaps };
    return overlaps;
}

bool Collider::ReportNotFinite() const
{
    // CheckFinite clears the flag once a finite shape is built, which lets a later failure be
    // logged again.
    if (!m_reportedNotFinite)
        platform::Log::Warning("Collider: '" + Object().Path() + "' is not finite in the world (its transform); casts and triggers skip it");
    m_reportedNotFinite = true;
    return false;
}

std::optional<Bounds> Collider::WorldBounds() const
{
    if (auto shape = Shape())
        return shape->bounds;
    return std::nullopt;
}

void Collider::OnCreate() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Add(*this); }

void Collider::OnEnable() { Noticed(); }

void Collider::OnDisable()
{
    platform::engine::GameService<PhysicsWorld>(GetEngine()).Forget(*this);
    Noticed();
}

void Collider::OnWatchedMove()
{
    // A plain move leaves `m_relist` alone, which tells it apart from the changes below.
    if (m_world)
        m_world->Queue(*this);
}

void Collider::OnWatchedChange()
{
    if (m_world) {
        // Set before queueing, so the world finds both marks when it looks at this collider.
        m_relist = true;
        m_world->Queue(*this);
    }
}

void Collider::OnDestroy() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Remove(*this); }

}
