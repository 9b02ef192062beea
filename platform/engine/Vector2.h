/*
 * A plain value type: the arithmetic operators leave their operands alone and return a new vector,
 * and everything but Magnitude can run at compile time.
 */
#pragma once

namespace platform::engine {

// A 2D vector of floats (screen positions, sizes, swipe deltas).
struct Vector2 {
    float x { 0.0f };
    float y { 0.0f };

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return { 1.0f, 1.0f }; }

    constexpr Vector2 operator+(Vector2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vector2 operator-(Vector2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vector2 operator-() const { return { -x, -y }; }
    constexpr Vector2 operator*(float s) const { return { x * s, y * s }; }
    constexpr Vector2 operator/(float s) const { return { x / s, y / s }; }
    constexpr bool operator==(Vector2 const&) const = default;

    float Magnitude() const;
    // Enough for comparing two lengths without a square root: (3, 4) gives 25, where the length is
    // 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
};

}
