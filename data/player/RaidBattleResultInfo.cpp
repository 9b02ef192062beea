/*
 * Checks the boss id, then the status range, and stores the status only when both pass, so rbid 0
 * with bst 3 is rejected and BossStatus stays Undefined.
 */
#include "data/player/RaidBattleResultInfo.h"

#include "platform/core/Log.h"

namespace Brenmar::Data {

bool RaidBattleResultInfo::Validation()
{
    if (rbid <= 0) {
        platform::Log::Warning("RaidBattleResultInfo: rbid " + std::to_string(rbid) + " names no boss");
        return false;
    }
    if (bst <= static_cast<std::int32_t>(RaidBossStatus::Undefined) || bst > static_cast<std::int32_t>(RaidBossStatus::InCombat)) {
        platform::Log::Warning("RaidBattleResultInfo: bst " + std::to_string(bst) + " is no boss status");
        return false;
    }
    m_bossStatus = static_cast<RaidBossStatus>(bst);
    return true;
}

}
