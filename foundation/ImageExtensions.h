#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Brenmar {

// Colour and visibility operations on UI images that the screens repeat.
// Each does nothing for a missing image, except where said. (Loading
// sprites through the asset loader is the menu's own ImageExtensions.)
class ImageExtensions {
public:
    // No sprite, image component disabled (its object stays active).
    static void OnSpriteEmptyToDisable(platform::ui::Image* image);
    // No sprite, image object deactivated.
    static void OnSpriteEmptyToInactive(platform::ui::Image* image);
    static void UpdateSpriteToEnable(platform::ui::Image* image, std::optional<platform::ui::Sprite> sprite);
    static void UpdateSpriteToActive(platform::ui::Image* image, std::optional<platform::ui::Sprite> sprite);
    // Keeps red, green and blue.
    static void UpdateAlpha(platform::ui::Image* image, float alpha);
    // Counts the opacity from its current value to `alpha` over `duration`
    // seconds (TweenerExtension::DOToNumber, bound to the image), then calls
    // `onFinished`. With
    // no duration, or no image, sets it at once and calls `onFinished`.
    static void UpdateAlpha(platform::ui::Image* image, float alpha, float duration, std::function<void()> onFinished);
    // Components 0..255.
    static void ChangeRGBColor(platform::ui::Image* image, std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a);
    static void ChangeButtonColorGreen(platform::ui::Image* image);
    // Gold at the maximum rank, else green when a rank-up is possible, else white.
    static void ChangeEnhanceButtonColor(platform::ui::Image* image, bool isMaxRank, bool canRankUp);
};

}
