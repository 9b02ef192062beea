/*
 * Answers the footer's badge questions by reading the current player's lists afresh on each call.
 */
#include "screens/parts/PlayerBadges.h"

#include "data/DB.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/User.h"

namespace Brenmar::Menu {

std::optional<FooterBadgeSource::Boxes> PlayerBadges::TreasureBoxes() const
{
    auto const& user = Data::DB::User();
    // No player gives no answer at all, which differs from a player with zero boxes.
    if (!user)
        return std::nullopt;
    auto const now = Data::DB::GetTimeNow();
    Boxes boxes;
    for (auto const& box : user->TreasureBoxInfoList) {
        if (!box)
            continue;
        ++boxes.count;
        boxes.openable = boxes.openable || box->CanOpen(now);
        // The first unlocking box in list order supplies the time.
        if (!boxes.unlocking && box->IsUnlocking(now)) {
            boxes.unlocking = true;
            boxes.firstUnlockingOpenTime = box->OpenTime();
        }
    }
    return boxes;
}

bool PlayerBadges::HasFreeShopItem() const
{
    auto const& user = Data::DB::User();
    return user && user->HasFreeShopItem();
}

}
