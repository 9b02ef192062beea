/*
 * Copies the sprites that differ from the current one, shuffles the copies and returns the first.
 */
#include "foundation/inhouse/RandomSprite.h"

#include "foundation/IEnumerableExtensions.h"

namespace Pellorin {

std::optional<platform::ui::Sprite> RandomSprite::Pick(std::vector<platform::ui::Sprite> const& sprites, std::optional<platform::ui::Sprite> const& current)
{
    std::vector<platform::ui::Sprite> candidates;
    for (auto const& sprite : sprites) {
        // Without a current sprite all qualify; repeated entries stay and weigh more.
        if (!current || !(sprite == *current))
            candidates.push_back(sprite);
    }
    auto shuffled = Brenmar::IEnumerableExtensions::Shuffle(candidates);
    if (shuffled.empty())
        return std::nullopt;
    return shuffled.front();
}

}
