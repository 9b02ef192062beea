#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Bounds.h"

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

    Kind kind { Kind::Sphere };
    engine::Vector3 a;                  // sphere centre, capsule end, box centre
    engine::Vector3 b;                  // the capsule's other end (a for the others)
    float radius { 0.0f };              // sphere and capsule
    engine::Quaternion rotation;        // box
    engine::Vector3 halfSize;           // box, along its own axes
    Bounds bounds;

    static WorldShape Sphere(engine::Vector3 centre, float radius);
    static WorldShape Capsule(engine::Vector3 end1, engine::Vector3 end2, float radius);
    static WorldShape Box(engine::Vector3 centre, engine::Quaternion rotation, engine::Vector3 halfSize);

    // Every number finite (a shape under an overflowing scale is not).
    bool IsFinite() const
    {
        // A float is infinite or NaN when its exponent bits are all set; adding
        // one to such an exponent carries into the sign bit. No branch per number.
        auto carry = [](float number) { return (std::bit_cast<std::uint32_t>(number) & 0x7f800000u) + 0x00800000u; };
        std::uint32_t const any = carry(a.x) | carry(a.y) | carry(a.z) | carry(b.x) | carry(b.y) | carry(b.z) | carry(radius)
            | carry(halfSize.x) | carry(halfSize.y) | carry(halfSize.z) | carry(rotation.x) | carry(rotation.y) | carry(rotation.z)
            | carry(rotation.w) | carry(bounds.extents.x) | carry(bounds.extents.y) | carry(bounds.extents.z);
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
};

}
