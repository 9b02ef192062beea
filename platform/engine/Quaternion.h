#pragma once

#include "platform/engine/Vector3.h"

namespace platform::engine {

// A rotation. The raw components are public and settable, since stored data
// and tweens write them directly; callers that build one from angles use Euler.
struct Quaternion {
    float x { 0.0f };
    float y { 0.0f };
    float z { 0.0f };
    float w { 1.0f };

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {
    }

    static constexpr Quaternion Identity() { return {}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    constexpr Quaternion operator*(Quaternion const& o) const
    {
        return {
            w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z,
        };
    }
    // Rotates a vector. Inline, since every world placement goes through it;
    // the same operations in the same order as ever, so the same bits.
    constexpr Vector3 operator*(Vector3 v) const
    {
        Vector3 const u { x, y, z };
        Vector3 const t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(Quaternion const&) const = default;

    // The inverse of a unit quaternion (its conjugate).
    constexpr Quaternion Inverse() const { return { -x, -y, -z, w }; }
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
};

}
