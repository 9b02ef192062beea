/*
 * Sweeps a sphere along a ray through the world's collider list and reports what it meets. Both
 * public casts share one walk, which checks the input, brings the list up to date, filters entries
 * and hands each hit to a callback. The callback's return value sets how far later colliders are
 * swept, so one walk serves both the nearest hit and all hits.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace platform::physics {

using engine::Vector3;

namespace {
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}

void PhysicsWorld::Cast(engine::Ray ray, float radius, float maxDistance, LayerMask mask, QueryTriggers triggers, char const* what,
    std::function<float(CastHit const&)> const& met) const
{
    Vector3 const direction = ray.direction.Normalized();
    char const* fault = nullptr;
    // The distance and radius tests are negated so that NaN, which fails every comparison, is
    // refused too. A maxDistance of 0 is accepted, a radius of 0 is not.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction))
        fault = "a ray that is not finite";
    else if (direction == Vector3::Zero())
        fault = "a direction of zero length";
    else if (!(radius > 0.0f) || !std::isfinite(radius))
        fault = "a radius that is not positive and finite";
    else if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance))
        fault = "a distance that is not finite and at least 0";
    if (fault) {
        platform::Log::Warning(std::string("PhysicsWorld: ") + what + " with " + fault + " meets nothing");
        return;
    }
    // Queued changes must reach m_live before the walk. Build::None leaves moved shapes unbuilt:
    // their entries are not fresh, so they skip the bounds test and get their shape from
    // ListedShape.
    Settle(Build::None);
    PoseWalk walk;
    std::uint64_t const now = m_engine.TransformStamp();
    float reach = maxDistance;
    for (LiveCollider const& live : m_live) {
        // The listed test must come first: a removed collider's entry stays in m_live with a null
        // pointer.
        if (!live.listed || (live.trigger && triggers == QueryTriggers::Ignore) || !mask.Contains(live.layer))
            continue;
        // Bounds first, from the list: most colliders are nowhere near the path.
        if (live.fresh && !WorldShape::PathNearBounds(live.bounds, ray.origin, direction, radius, reach))
            continue;
        WorldShape const* shape = live.collider->ListedShape(walk, now);
        if (!shape)
            continue;
        Collider* collider = live.collider;
        if (auto sweep = shape->SweepSphere(ray.origin, direction, radius, reach))
            reach = met({ collider, sweep->point, sweep->normal, sweep->distance });
    }
}

std::optional<CastHit> PhysicsWorld::SphereCast(engine::Ray ray, float radius, float maxDistance, LayerMask mask, QueryTriggers triggers) const
{
    std::optional<CastHit> nearest;
    // With maxDistance 10, a hit at 8 cuts the reach to 8, and a later one at 5 cuts it to 5.
    Cast(ray, radius, maxDistance, mask, triggers, "SphereCast", [&](CastHit const& hit) {
        // Colliders are walked in id order, so the first of equal distances (the lower id) stays.
        if (!nearest || hit.distance < nearest->distance)
            nearest = hit;
        // Nothing farther can be the nearest: the rest are swept only this far.
        return nearest->distance;
    });
    return nearest;
}

std::vector<CastHit> PhysicsWorld::SphereCastAll(engine::Ray ray, float radius, float maxDistance, LayerMask mask, QueryTriggers triggers) const
{
    std::vector<CastHit> hits;
    Cast(ray, radius, maxDistance, mask, triggers, "SphereCastAll", [&](CastHit const& hit) {
        hits.push_back(hit);
        // The full distance keeps one hit from shortening the sweeps after it.
        return maxDistance;
    });
    std::stable_sort(hits.begin(), hits.end(), [](CastHit const& a, CastHit const& b) { return a.distance > b.distance; });
    return hits;
}

}
