#pragma once

#include "platform/ui/Sprite.h"

#include <optional>
#include <vector>

namespace Pellorin {

// The random-image components' pick: among `sprites`, those that differ from
// `current`, in a random order (a fresh random key each); the first, or none
// when no candidate differs.
class RandomSprite {
public:
    static std::optional<platform::ui::Sprite> Pick(
        std::vector<platform::ui::Sprite> const& sprites, std::optional<platform::ui::Sprite> const& current);
};

}
