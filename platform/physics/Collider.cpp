#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

namespace platform::physics {

void Collider::SetCenter(engine::Vector3 center)
{
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        platform::Log::Warning("Collider: the centre of '" + Object().Path() + "' is not finite, kept the old one");
        return;
    }
    m_center = center;
}

bool Collider::CheckSize(char const* what, float value) const
{
    if (value >= 0.0f && std::isfinite(value))
        return true;
    platform::Log::Warning(std::string("Collider: ") + what + " " + std::to_string(value) + " of '" + Object().Path() + "' is refused, kept the old one");
    return false;
}

bool Collider::IsLive() const { return IsActiveAndEnabled() && !Object().IsDestroying(); }

Body* Collider::AttachedBody() const { return ResolveBody(PhysicsWorld::Of(GetEngine()).BodyStamp()); }

Body* Collider::ResolveBody(std::uint64_t bodyStamp) const
{
    if (bodyStamp == m_bodyStamp) {
        engine::SceneObject const* object = &Object();
        bool same = true;
        for (engine::SceneObject const* expected : m_bodyChain) {
            if (object != expected) {
                same = false;
                break;
            }
            object = object->Parent();
        }
        // Without a body the chain went up to the root.
        if (same && (m_body || !object))
            return m_body.Get();
    }
    Body* body = GetComponentInParent<Body>();
    m_body = body;
    m_bodyStamp = bodyStamp;
    m_bodyChain.clear();
    for (engine::SceneObject const* object = &Object(); object; object = object->Parent()) {
        m_bodyChain.push_back(object);
        if (body && object == &body->Object())
            break;
    }
    return body;
}

std::optional<WorldShape> Collider::Shape() const
{
    WorldShape shape = BuildShape(WorldPose::Of(Object().GetTransform()));
    if (!CheckFinite(shape))
        return std::nullopt;
    return shape;
}

bool Collider::ShapeInto(WorldShape& shape, PoseWalk& walk) const
{
    shape = BuildShape(walk.Of(Object().GetTransform()));
    return CheckFinite(shape);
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

void Collider::OnCreate() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Of(GetEngine()).Forget(*this); }

void Collider::OnDestroy() { PhysicsWorld::Of(GetEngine()).Remove(*this); }

}
