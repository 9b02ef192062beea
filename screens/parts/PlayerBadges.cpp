#include "screens/parts/PlayerBadges.h"

#include "data/DB.h"
#include "data/player/ShopInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/User.h"

#include <algorithm>

namespace Brenmar::Menu {

std::optional<FooterBadgeSource::Boxes> PlayerBadges::TreasureBoxes() const
{
    auto const& user = Data::DB::User();
    if (!user)
        return std::nullopt;
    auto const now = Data::DB::GetTimeNow();
    Boxes boxes;
    for (auto const& box : user->TreasureBoxInfoList) {
        if (!box)
            continue;
        ++boxes.count;
        auto const& openTime = box->OpenTime();
        if (!openTime)
            continue;
        // A box whose open time has come can be opened; one still before it is unlocking.
        if (*openTime <= now) {
            boxes.openable = true;
        } else if (!boxes.unlocking) {
            boxes.unlocking = true;
            boxes.firstUnlockingOpenTime = *openTime;
        }
    }
    return boxes;
}

bool PlayerBadges::HasFreeShopItem() const
{
    auto const& user = Data::DB::User();
    if (!user)
        return false;
    return std::any_of(user->ShopInfoList.begin(), user->ShopInfoList.end(), [](auto const& line) {
        return line && line->Cost() == 0 && line->HasStock() && (!line->HasTimeLimit() || !line->IsTimeLimitOver());
    });
}

}
