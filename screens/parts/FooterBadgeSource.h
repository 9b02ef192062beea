#pragma once

#include "foundation/DateTime.h"

#include <optional>

namespace Brenmar::Menu {

// What the footer's badges read of the player's treasure boxes and shop:
// PlayerBadges, installed at start-up, reads the player's lists; tests
// install their own. The plain form has no box list and no free item, so
// the badges stay as they are.
class FooterBadgeSource {
public:
    struct Boxes {
        int count { 0 };
        bool unlocking { false };
        bool openable { false };
        // The open time of the first unlocking box, server time.
        std::optional<DateTime> firstUnlockingOpenTime;
    };

    virtual ~FooterBadgeSource() = default;
    // None when the player has no box list.
    virtual std::optional<Boxes> TreasureBoxes() const { return std::nullopt; }
    virtual bool HasFreeShopItem() const { return false; }

    static FooterBadgeSource const& Current();
};

// The treasure-box slot that shows the unlocking countdown with the footer.
// None tells it no box is unlocking any more.
class UnlockingTimeReceiver {
public:
    virtual ~UnlockingTimeReceiver() = default;
    virtual void UpdateUnlocingTime(std::optional<std::string> updateBoxTime) = 0;
};

}
