/*
 * A constexpr value type that stores its channels as given, without clamping; alpha is opaque
 * unless stated.
 */
#pragma once

namespace platform::engine {

// A colour with float channels in [0, 1].
struct Color {
    float r { 0.0f };
    float g { 0.0f };
    float b { 0.0f };
    float a { 1.0f };

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }

    static constexpr Color White() { return { 1.0f, 1.0f, 1.0f, 1.0f }; }
    static constexpr Color Black() { return { 0.0f, 0.0f, 0.0f, 1.0f }; }
    static constexpr Color Red() { return { 1.0f, 0.0f, 0.0f, 1.0f }; }
    // Differs from a default Color only in alpha, so the two compare unequal.
    static constexpr Color Clear() { return { 0.0f, 0.0f, 0.0f, 0.0f }; }

    constexpr bool operator==(Color const&) const = default;
};

}
