/*
 * Implements the checks raid records share for their ids, status value and optional owner.
 */
#include "data/player/raid/RaidRows.h"

#include "data/player/raid/RaidPlayerInfo.h"
#include "data/player/raid/RaidWireEnum.h"

namespace Brenmar::Data {

std::optional<RaidBossStatus> ValidRaidBossStatus(std::int64_t rbid, std::int32_t chid, std::int32_t bst)
{
    if (rbid <= 0 || chid <= 0)
        return std::nullopt;
    return DefinedRaidValue(bst, RaidBossStatus::InCombat);
}

bool KeepValidOwner(std::shared_ptr<RaidPlayerInfo>& owner)
{
    if (!owner)
        return true;
    if (!owner->Validation())
        return false;
    // Comes after the check, so an owner that fails it fails the record even with player id 0.
    if (owner->PlayerId() == 0)
        owner.reset();
    return true;
}

}
