#pragma once

#include <cmath>

namespace platform::engine {

// A 3D vector of floats: positions, directions and scales of scene objects.
struct Vector3 {
    float x { 0.0f };
    float y { 0.0f };
    float z { 0.0f };

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return { 1.0f, 1.0f, 1.0f }; }
    static constexpr Vector3 Up() { return { 0.0f, 1.0f, 0.0f }; }
    static constexpr Vector3 Forward() { return { 0.0f, 0.0f, 1.0f }; }
    static constexpr Vector3 Right() { return { 1.0f, 0.0f, 0.0f }; }

    constexpr Vector3 operator+(Vector3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vector3 operator-(Vector3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vector3 operator-() const { return { -x, -y, -z }; }
    constexpr Vector3 operator*(float s) const { return { x * s, y * s, z * s }; }
    constexpr Vector3 operator/(float s) const { return { x / s, y / s, z / s }; }
    constexpr bool operator==(Vector3 const&) const = default;

    // Component-wise product and quotient (scales).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return { a.x * b.x, a.y * b.y, a.z * b.z }; }
    // Component-wise quotient; a zero component of `b` gives 0 instead of infinity.
    static constexpr Vector3 InverseScale(Vector3 a, Vector3 b)
    {
        return { b.x == 0.0f ? 0.0f : a.x / b.x, b.y == 0.0f ? 0.0f : a.y / b.y, b.z == 0.0f ? 0.0f : a.z / b.z };
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    // Inline: movement steps and casts take lengths of vectors just computed,
    // which a call would first store to memory and load back.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit length, or zero for a (near) zero vector.
    Vector3 Normalized() const
    {
        float const length = Magnitude();
        if (length < 1e-5f)
            return {};
        return *this / length;
    }
};

}
