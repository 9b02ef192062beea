#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Bounds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

namespace platform::physics {

// A collider as it stands in the world this moment: a core (a point, a
// segment or an oriented box) grown by a radius. Spheres are a point core,
// capsules a segment core, boxes a box core with radius 0. Made fresh for
// every query from the transforms, so a moved object is seen at once.
struct WorldShape {
    enum class Kind {
        Sphere,
        Capsule,
        Box,
    };

    // First: the contact search reads the bounds of every shape every step.
    Bounds bounds;
    Kind kind { Kind::Sphere };
    engine::Vector3 a;                  // sphere centre, capsule end, box centre
    engine::Vector3 b;                  // the capsule's other end (a for the others)
    float radius { 0.0f };              // sphere and capsule
    engine::Quaternion rotation;        // box
    engine::Vector3 halfSize;           // box, along its own axes
    engine::Vector3 axes[3];            // box: its own right, up and forward in the world, kept for overlap tests

    static WorldShape Sphere(engine::Vector3 centre, float radius);
    static WorldShape Capsule(engine::Vector3 end1, engine::Vector3 end2, float radius);
    static WorldShape Box(engine::Vector3 centre, engine::Quaternion rotation, engine::Vector3 halfSize);

    // Every number finite (a shape under an overflowing scale is not).
    bool IsFinite() const
    {
        std::uint32_t const any = Carry(a.x) | Carry(a.y) | Carry(a.z) | Carry(b.x) | Carry(b.y) | Carry(b.z) | Carry(radius)
            | Carry(halfSize.x) | Carry(halfSize.y) | Carry(halfSize.z) | Carry(rotation.x) | Carry(rotation.y) | Carry(rotation.z)
            | Carry(rotation.w) | Carry(bounds.extents.x) | Carry(bounds.extents.y) | Carry(bounds.extents.z);
        return (any & 0x80000000u) == 0;
    }
    // The same for a shape made by Sphere, Capsule or Box, looking only at the
    // numbers its kind uses (the factories leave the others at their defaults).
    bool IsFiniteAsMade() const
    {
        std::uint32_t any = Carry(a.x) | Carry(a.y) | Carry(a.z) | Carry(bounds.extents.x) | Carry(bounds.extents.y) | Carry(bounds.extents.z);
        switch (kind) {
        case Kind::Sphere:
            any |= Carry(radius);
            break;
        case Kind::Capsule:
            any |= Carry(b.x) | Carry(b.y) | Carry(b.z) | Carry(radius);
            break;
        case Kind::Box:
            any |= Carry(halfSize.x) | Carry(halfSize.y) | Carry(halfSize.z) | Carry(rotation.x) | Carry(rotation.y) | Carry(rotation.z) | Carry(rotation.w);
            break;
        }
        return (any & 0x80000000u) == 0;
    }
    // The point of the shape nearest to `point` (the point itself inside).
    engine::Vector3 ClosestPoint(engine::Vector3 point) const;
    bool Overlaps(WorldShape const& other) const;

    struct Sweep {
        float distance;
        engine::Vector3 point;
        engine::Vector3 normal;
    };
    // A sphere of `castRadius` moving from `origin` along the unit vector
    // `direction` for at most `maxDistance`: where it first touches this
    // shape. A sphere that already touches it at the start meets nothing.
    std::optional<Sweep> SweepSphere(engine::Vector3 origin, engine::Vector3 direction, float castRadius, float maxDistance) const;
    // SweepSphere's first test: whether the path comes near a shape with
    // these bounds at all (when not, the sweep meets nothing).
    static bool PathNearBounds(Bounds const& bounds, engine::Vector3 origin, engine::Vector3 direction, float castRadius, float maxDistance);

private:
    // A float is infinite or NaN when its exponent bits are all set; adding
    // one to such an exponent carries into the sign bit. No branch per number.
    static std::uint32_t Carry(float number) { return (std::bit_cast<std::uint32_t>(number) & 0x7f800000u) + 0x00800000u; }
};

// Inline, so a collider's shape is built straight where it is kept.
// Every field named, so the shape is written once in stores of its own
// instead of cleared as a block first.
inline WorldShape WorldShape::Sphere(engine::Vector3 centre, float radius)
{
    return { { centre, { radius, radius, radius } }, Kind::Sphere, centre, centre, radius, engine::Quaternion::Identity(), {}, { {}, {}, {} } };
}

inline WorldShape WorldShape::Capsule(engine::Vector3 end1, engine::Vector3 end2, float radius)
{
    Bounds const bounds = Bounds::FromMinMax({ std::min(end1.x - radius, end2.x - radius), std::min(end1.y - radius, end2.y - radius),
                                                 std::min(end1.z - radius, end2.z - radius) },
        { std::max(end1.x + radius, end2.x + radius), std::max(end1.y + radius, end2.y + radius), std::max(end1.z + radius, end2.z + radius) });
    return { bounds, Kind::Capsule, end1, end2, radius, engine::Quaternion::Identity(), {}, { {}, {}, {} } };
}

}
