#pragma once

#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

#include <optional>

namespace platform::render {

// A renderer of a sprite in the world (a standing picture in a cut-in),
// tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    std::optional<ui::Sprite> sprite;
    engine::Color color { engine::Color::White() };
};

}
