#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <optional>

namespace platform::ui {

// A graphic showing a sprite (or a plain rectangle of its colour without one).
class Image : public Graphic {
public:
    std::optional<Sprite> const& GetSprite() const { return m_sprite; }
    bool HasSprite() const { return m_sprite.has_value(); }
    void SetSprite(std::optional<Sprite> sprite) { m_sprite = std::move(sprite); }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

private:
    std::optional<Sprite> m_sprite;
    bool m_preserveAspect { false };
};

}
