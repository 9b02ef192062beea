#pragma once

#include "screens/parts/FooterBadgeSource.h"

namespace Brenmar::Menu {

// The footer's badges read from the logged-in player's box and shop lists,
// on the server-relative clock.
class PlayerBadges final : public FooterBadgeSource {
public:
    std::optional<Boxes> TreasureBoxes() const override;
    bool HasFreeShopItem() const override;
};

}
