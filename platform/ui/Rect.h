#pragma once

#include "platform/engine/Vector2.h"

namespace platform::ui {

// An axis-aligned rectangle: its bottom-left corner (x, y) and its size, in
// a rectangle transform's local units or in screen pixels.
struct Rect {
    float x { 0.0f };
    float y { 0.0f };
    float width { 0.0f };
    float height { 0.0f };

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_)
        , y(y_)
        , width(width_)
        , height(height_)
    {
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr engine::Vector2 Min() const { return { x, y }; }
    constexpr engine::Vector2 Max() const { return { x + width, y + height }; }
    constexpr engine::Vector2 Size() const { return { width, height }; }
    constexpr engine::Vector2 Center() const { return { x + width * 0.5f, y + height * 0.5f }; }
    // Edges included, so a tap on a border still lands.
    constexpr bool Contains(engine::Vector2 point) const
    {
        return point.x >= XMin() && point.x <= XMax() && point.y >= YMin() && point.y <= YMax();
    }
    constexpr bool operator==(Rect const&) const = default;
};

}
