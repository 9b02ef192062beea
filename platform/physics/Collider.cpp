#include "platform/engine/GameService.h"
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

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
    if (value >= 0.0f && std::isfinite(value))
        return true;
    platform::Log::Warning(std::string("Collider: ") + what + " " + std::to_string(value) + " of '" + Object().Path() + "' is refused, kept the old one");
    return false;
}

Body* Collider::AttachedBody() const
{
    return ResolveBody(platform::engine::GameService<PhysicsWorld>(GetEngine()).BodyStamp(), GetEngine().StructureStamp());
}

Body* Collider::LookUpBody(std::uint64_t bodyStamp, std::uint64_t structureStamp) const
{
    Body* body = GetComponentInParent<Body>();
    m_body = body;
    m_bodyStamp = bodyStamp;
    m_structureStamp = structureStamp;
    return body;
}

std::optional<WorldShape> Collider::Shape() const
{
    PoseWalk walk;
    if (WorldShape const* shape = CurrentShape(walk, GetEngine().TransformStamp()))
        return *shape;
    return std::nullopt;
}

WorldShape const* Collider::CurrentShape(PoseWalk& walk, std::uint64_t transformStamp) const
{
    engine::Transform const& transform = Object().GetTransform();
    if (m_shapeState == ShapeState::Stale || transform.ChangedSince(m_shapeStamp)) {
        // Built in place: a shape is too large to copy around lightly (it
        // holds nothing to destroy, so a new one may take the old one's place).
        ::new (&m_shape) WorldShape(BuildShape(walk.Of(transform)));
        m_shapeState = CheckFinite(m_shape) ? ShapeState::Finite : ShapeState::NotFinite;
        m_shapeStamp = transformStamp;
    }
    return m_shapeState == ShapeState::Finite ? &m_shape : nullptr;
}

bool Collider::ReportNotFinite() const
{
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

void Collider::OnDisable() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Forget(*this); }

void Collider::OnDestroy() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Remove(*this); }

}
