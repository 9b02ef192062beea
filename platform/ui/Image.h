#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::ui {

// A graphic showing a sprite (or a plain rectangle of its colour without one).
class Image : public Graphic {
public:
    std::optional<Sprite> const& GetSprite() const { return m_sprite; }
    bool HasSprite() const { return m_sprite.has_value(); }
    void SetSprite(std::optional<Sprite>&& sprite) { m_sprite = std::move(sprite); }
    // A sprite kept elsewhere (a row's two faces) is copied into the one shown,
    // whose name keeps its room: switching faces allocates nothing.
    void SetSprite(std::optional<Sprite> const& sprite) { m_sprite = sprite; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    // The share of a radial fill drawn (1 whole, 0 nothing): covers that
    // shrink as a timer runs. Held within 0 to 1; NaN reads as 0.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

private:
    std::optional<Sprite> m_sprite;
    bool m_preserveAspect { false };
    float m_fillAmount { 1.0f };
};

}
