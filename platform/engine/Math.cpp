// The few non-trivial operations of the math types; kept together since each
// is a handful of lines.
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <cmath>

namespace platform::engine {

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.0f;
constexpr float RadToDeg = 180.0f / 3.14159265358979f;

float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    return wrapped;
}
}

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

namespace {
// AngleAxis about an axis already of unit length, which normalising gives back unchanged.
Quaternion TurnAbout(float degrees, Vector3 unitAxis)
{
    float const half = degrees * DegToRad * 0.5f;
    float const s = std::sin(half);
    return { unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half) };
}
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) { return TurnAbout(degrees, axis.Normalized()); }

Quaternion Quaternion::Euler(Vector3 degrees)
{
    Quaternion const qx = TurnAbout(degrees.x, Vector3::Right());
    Quaternion const qy = TurnAbout(degrees.y, Vector3::Up());
    Quaternion const qz = TurnAbout(degrees.z, Vector3::Forward());
    return qy * qx * qz;
}

Quaternion Quaternion::Normalized() const
{
    float const length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-6f)
        return Identity();
    return { x / length, y / length, z / length, w / length };
}

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of Euler() (rotation order z, x, y) through the rotation
    // matrix; atan2 on both sides keeps x exact near ±90 degrees.
    float const m00 = 1.0f - 2.0f * (y * y + z * z);
    float const m02 = 2.0f * (x * z + w * y);
    float const m10 = 2.0f * (x * y + w * z);
    float const m11 = 1.0f - 2.0f * (x * x + z * z);
    float const m12 = 2.0f * (y * z - w * x);
    float const m20 = 2.0f * (x * z - w * y);
    float const m22 = 1.0f - 2.0f * (x * x + y * y);
    float const cosX = std::hypot(m02, m22);
    float const ex = std::atan2(-m12, cosX) * RadToDeg;
    float ey;
    float ez;
    if (cosX > 1e-6f) {
        ey = std::atan2(m02, m22) * RadToDeg;
        ez = std::atan2(m10, m11) * RadToDeg;
    } else {
        // Looking straight up or down: only y + z is defined; put it all in y.
        ey = std::atan2(-m20, m00) * RadToDeg;
        ez = 0.0f;
    }
    return { WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez) };
}

}
