#include "platform/physics/WorldShape.h"

#include "platform/physics/WorldPose.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform::physics {

using engine::Quaternion;
using engine::Vector3;

namespace {

Vector3 Abs(Vector3 v) { return { std::fabs(v.x), std::fabs(v.y), std::fabs(v.z) }; }
float Component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vector3 Clamp(Vector3 v, Vector3 half)
{
    return { std::clamp(v.x, -half.x, half.x), std::clamp(v.y, -half.y, half.y), std::clamp(v.z, -half.z, half.z) };
}

Vector3 ClosestOnSegment(Vector3 point, Vector3 a, Vector3 b)
{
    Vector3 const ab = b - a;
    float const lengthSq = ab.SqrMagnitude();
    if (lengthSq <= 0.0f)
        return a;
    float const t = std::clamp(Vector3::Dot(point - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2 (either may be a point).
float SegmentSegmentDistanceSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2)
{
    Vector3 const d1 = q1 - p1;
    Vector3 const d2 = q2 - p2;
    Vector3 const r = p1 - p2;
    float const a = d1.SqrMagnitude();
    float const e = d2.SqrMagnitude();
    float const f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f)
        return r.SqrMagnitude();
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float const c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float const b = Vector3::Dot(d1, d2);
            float const denominator = a * e - b * b;
            s = denominator > 1e-12f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// Inline everywhere: called with vectors just computed, a call would store
// them to the stack in pieces and load them back whole, which stalls.
[[gnu::always_inline]] inline std::optional<float> RayBox(Vector3 origin, Vector3 direction, Vector3 half);

Vector3 ToBox(WorldShape const& box, Vector3 point);

// Whether the core of `round` (its point or segment) comes within its radius
// of `box`. The cheap answers first: the first end within reach (most bodies
// in an area; the other end is then never turned into box space), the other
// end within reach, the segment through the box, or missing even the box
// grown square by the radius.
bool RoundNearBox(WorldShape const& box, WorldShape const& round)
{
    Vector3 const half = box.halfSize;
    float const reachSq = round.radius * round.radius;
    Vector3 const a = ToBox(box, round.a);
    if ((a - Clamp(a, half)).SqrMagnitude() <= reachSq)
        return true;
    Vector3 const b = ToBox(box, round.b);
    auto distanceSq = [&](float t) {
        Vector3 const p = a + (b - a) * t;
        return (p - Clamp(p, half)).SqrMagnitude();
    };
    if (a == b)
        return false;
    if (distanceSq(1.0f) <= reachSq)
        return true;
    auto through = [&](Vector3 size) {
        auto const t = RayBox(a, b - a, size);
        return t && *t <= 1.0f;
    };
    if (through(half))
        return true;
    if (!through(half + Vector3(round.radius, round.radius, round.radius)))
        return false;
    // The distance from a convex set along a line is convex: a golden-section
    // search finds its least value on the segment.
    constexpr float Ratio = 0.618034f;
    float low = 0.0f;
    float high = 1.0f;
    float x1 = high - Ratio * (high - low);
    float x2 = low + Ratio * (high - low);
    float f1 = distanceSq(x1);
    float f2 = distanceSq(x2);
    for (int i = 0; i < 32; ++i) {
        if (f1 <= reachSq || f2 <= reachSq)
            return true;
        if (f1 < f2) {
            high = x2;
            x2 = x1;
            f2 = f1;
            x1 = high - Ratio * (high - low);
            f1 = distanceSq(x1);
        } else {
            low = x1;
            x1 = x2;
            f1 = f2;
            x2 = low + Ratio * (high - low);
            f2 = distanceSq(x2);
        }
    }
    return f1 <= reachSq || f2 <= reachSq;
}

// Into box space; most boxes (field areas) are not turned at all.
Vector3 ToBox(WorldShape const& box, Vector3 point)
{
    Vector3 const offset = point - box.a;
    return IsIdentity(box.rotation) ? offset : box.rotation.Inverse() * offset;
}

std::array<Vector3, 3> Axes(Quaternion rotation)
{
    return { rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward() };
}

// Separating axis test of two oriented boxes.
bool BoxesOverlap(WorldShape const& first, WorldShape const& second)
{
    auto const& axesA = first.axes;
    auto const& axesB = second.axes;
    float const ea[3] = { first.halfSize.x, first.halfSize.y, first.halfSize.z };
    float const eb[3] = { second.halfSize.x, second.halfSize.y, second.halfSize.z };
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(axesA[i], axesB[j]);
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f; // near-parallel edges give a zero cross product
        }
    Vector3 const offset = second.a - first.a;
    float const t[3] = { Vector3::Dot(offset, axesA[0]), Vector3::Dot(offset, axesA[1]), Vector3::Dot(offset, axesA[2]) };
    for (int i = 0; i < 3; ++i) {
        float const rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        float const ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        int const i1 = (i + 1) % 3;
        int const i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int const j1 = (j + 1) % 3;
            int const j2 = (j + 2) % 3;
            float const ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float const rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb)
                return false;
        }
    }
    return true;
}

// Entry distance of the ray into a sphere. The discriminant is taken from
// the ray's closest approach, which keeps it exact far from the origin.
std::optional<float> RaySphere(Vector3 origin, Vector3 direction, Vector3 centre, float radius)
{
    Vector3 const m = origin - centre;
    float const b = Vector3::Dot(m, direction);
    if (b > 0.0f && m.SqrMagnitude() > radius * radius)
        return std::nullopt;
    float const discriminant = radius * radius - (m - direction * b).SqrMagnitude();
    if (discriminant < 0.0f)
        return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

// A capsule's axis as the side test reads it, with the part of the ray's
// direction across it: the same for every edge of a box along one axis.
struct SideAxis {
    Vector3 unit;
    float length;
    Vector3 dPerp;
    float a; // dPerp's squared length

    static std::optional<SideAxis> Of(Vector3 end1, Vector3 end2, Vector3 direction)
    {
        Vector3 const axis = end2 - end1;
        float const length = axis.Magnitude();
        if (!(length > 1e-6f))
            return std::nullopt;
        Vector3 const unit = axis / length;
        Vector3 const dPerp = direction - unit * Vector3::Dot(direction, unit);
        float const a = dPerp.SqrMagnitude();
        if (!(a > 1e-12f))
            return std::nullopt;
        return SideAxis { unit, length, dPerp, a };
    }
};

// Entry distance of the ray through the side of a capsule it starts outside
// of, where that entry lies between the ends (the end spheres aside).
std::optional<float> RayCapsuleSide(Vector3 origin, Vector3 direction, Vector3 end1, SideAxis const& axis, float radius)
{
    Vector3 const m = origin - end1;
    Vector3 const mPerp = m - axis.unit * Vector3::Dot(m, axis.unit);
    float const closest = -Vector3::Dot(mPerp, axis.dPerp) / axis.a;
    float const discriminant = radius * radius - (mPerp + axis.dPerp * closest).SqrMagnitude();
    if (!(discriminant >= 0.0f))
        return std::nullopt;
    float const t = closest - std::sqrt(discriminant / axis.a);
    float const along = Vector3::Dot(m + direction * t, axis.unit);
    if (t >= 0.0f && along >= 0.0f && along <= axis.length)
        return t;
    return std::nullopt;
}

// The nearer of two entries (the first of equal ones).
void KeepNearer(std::optional<float>& best, std::optional<float> t)
{
    if (t && (!best || *t < *best))
        best = t;
}

// Entry distance of the ray into a capsule it starts outside of.
std::optional<float> RayCapsule(Vector3 origin, Vector3 direction, Vector3 end1, Vector3 end2, float radius)
{
    std::optional<float> best;
    if (auto const axis = SideAxis::Of(end1, end2, direction))
        best = RayCapsuleSide(origin, direction, end1, *axis, radius);
    KeepNearer(best, RaySphere(origin, direction, end1, radius));
    KeepNearer(best, RaySphere(origin, direction, end2, radius));
    return best;
}

// Entry distance of the ray (box space) into a box it starts outside of.
inline std::optional<float> RayBox(Vector3 origin, Vector3 direction, Vector3 half)
{
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        float const o = Component(origin, axis);
        float const d = Component(direction, axis);
        float const h = Component(half, axis);
        if (std::fabs(d) < 1e-9f) {
            if (o < -h || o > h)
                return std::nullopt;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave)
            return std::nullopt;
    }
    return enter;
}

// A box grown by `radius` is the union of the box grown along each single
// axis and the capsules around its twelve edges: its entry is the earliest.
// The edges meet in threes at the corners, so each corner's sphere is met
// once rather than by all three of its edges' capsules.
std::optional<float> RayRoundedBox(Vector3 origin, Vector3 direction, Vector3 half, float radius)
{
    std::optional<float> best;
    KeepNearer(best, RayBox(origin, direction, half + Vector3(radius, 0.0f, 0.0f)));
    KeepNearer(best, RayBox(origin, direction, half + Vector3(0.0f, radius, 0.0f)));
    KeepNearer(best, RayBox(origin, direction, half + Vector3(0.0f, 0.0f, radius)));
    // Every edge along one axis shares its direction and length: that part
    // of the side test is worked out once for the four.
    for (int axis = 0; axis < 3; ++axis) {
        std::optional<SideAxis> along;
        for (int corner = 0; corner < 4; ++corner) {
            float const s1 = (corner & 1) ? 1.0f : -1.0f;
            float const s2 = (corner & 2) ? 1.0f : -1.0f;
            Vector3 end1;
            Vector3 end2;
            if (axis == 0) {
                end1 = { -half.x, s1 * half.y, s2 * half.z };
                end2 = { half.x, s1 * half.y, s2 * half.z };
            } else if (axis == 1) {
                end1 = { s1 * half.x, -half.y, s2 * half.z };
                end2 = { s1 * half.x, half.y, s2 * half.z };
            } else {
                end1 = { s1 * half.x, s2 * half.y, -half.z };
                end2 = { s1 * half.x, s2 * half.y, half.z };
            }
            if (corner == 0) {
                along = SideAxis::Of(end1, end2, direction);
                if (!along)
                    break;
            }
            KeepNearer(best, RayCapsuleSide(origin, direction, end1, *along, radius));
        }
    }
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 const at { (corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z };
        KeepNearer(best, RaySphere(origin, direction, at, radius));
    }
    return best;
}

}

WorldShape WorldShape::Box(Vector3 centre, Quaternion rotation, Vector3 halfSize)
{
    auto const axes = Axes(rotation);
    Bounds const bounds { centre, Abs(axes[0]) * halfSize.x + Abs(axes[1]) * halfSize.y + Abs(axes[2]) * halfSize.z };
    return { bounds, Kind::Box, centre, centre, 0.0f, rotation, halfSize, { axes[0], axes[1], axes[2] } };
}

namespace {
// The nearest point of the shape's core (its point, segment or box).
Vector3 CorePoint(WorldShape const& shape, Vector3 point)
{
    switch (shape.kind) {
    case WorldShape::Kind::Sphere:
        return shape.a;
    case WorldShape::Kind::Capsule:
        return ClosestOnSegment(point, shape.a, shape.b);
    case WorldShape::Kind::Box:
        break;
    }
    Vector3 const clamped = Clamp(ToBox(shape, point), shape.halfSize);
    return (IsIdentity(shape.rotation) ? clamped : shape.rotation * clamped) + shape.a;
}
}

Vector3 WorldShape::ClosestPoint(Vector3 point) const
{
    Vector3 const core = CorePoint(*this, point);
    Vector3 const out = point - core;
    float const distance = out.Magnitude();
    if (distance <= radius)
        return point;
    return core + out * (radius / distance);
}

bool WorldShape::Overlaps(WorldShape const& other) const
{
    if (!bounds.Intersects(other.bounds))
        return false;
    bool const boxHere = kind == Kind::Box;
    bool const boxThere = other.kind == Kind::Box;
    if (boxHere && boxThere)
        return BoxesOverlap(*this, other);
    if (boxHere || boxThere) {
        WorldShape const& box = boxHere ? *this : other;
        WorldShape const& round = boxHere ? other : *this;
        return RoundNearBox(box, round);
    }
    float const reach = radius + other.radius;
    return SegmentSegmentDistanceSq(a, b, other.a, other.b) <= reach * reach;
}

bool WorldShape::PathNearBounds(Bounds const& bounds, Vector3 origin, Vector3 direction, float castRadius, float maxDistance)
{
    std::optional<float> const nearBounds = RayBox(origin - bounds.center, direction, bounds.extents + Vector3(castRadius, castRadius, castRadius));
    return nearBounds && !(*nearBounds > maxDistance);
}

std::optional<WorldShape::Sweep> WorldShape::SweepSphere(Vector3 origin, Vector3 direction, float castRadius, float maxDistance) const
{
    // Most shapes are nowhere near the cast: its path misses their bounds.
    if (!PathNearBounds(bounds, origin, direction, castRadius, maxDistance))
        return std::nullopt;
    float const reach = radius + castRadius;
    if ((origin - CorePoint(*this, origin)).SqrMagnitude() <= reach * reach)
        return std::nullopt; // it starts touching this shape
    std::optional<float> distance;
    switch (kind) {
    case Kind::Sphere:
        distance = RaySphere(origin, direction, a, reach);
        break;
    case Kind::Capsule:
        distance = RayCapsule(origin, direction, a, b, reach);
        break;
    case Kind::Box: {
        Vector3 const turned = IsIdentity(rotation) ? direction : rotation.Inverse() * direction;
        distance = RayRoundedBox(ToBox(*this, origin), turned, halfSize, castRadius);
        break;
    }
    }
    if (!distance || *distance > maxDistance)
        return std::nullopt;
    Vector3 const centre = origin + direction * *distance;
    Vector3 const core = CorePoint(*this, centre);
    Vector3 normal = (centre - core).Normalized();
    if (normal == Vector3::Zero())
        normal = -direction;
    return Sweep { *distance, core + normal * radius, normal };
}

}
