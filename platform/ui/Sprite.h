#pragma once

#include "platform/ui/Rect.h"

#include <string>

namespace platform::ui {

// A sprite: a named picture with its size in pixels. Nothing is drawn, so the
// name and the size are all there is; the asset loader makes them from the
// asset files. Two sprites are the same when name and size match.
struct Sprite {
    std::string name;
    float width { 0.0f };
    float height { 0.0f };
    float pixelsPerUnit { 100.0f };

    Rect PixelRect() const { return { 0.0f, 0.0f, width, height }; }
    bool operator==(Sprite const&) const = default;
};

}
