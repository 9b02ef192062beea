/*
 * Implements the PlayerHoldings interface without state of its own, so one instance stays valid
 * across logins and the master records need not depend on the player classes.
 */
#pragma once

#include "data/master/PlayerHoldings.h"

namespace Brenmar::Data {

// The master records' view of the logged-in player, read from DB.User.
class DBPlayerHoldings : public PlayerHoldings {
public:
    std::int32_t GetItemCount(std::int32_t itemId) const override;
    std::optional<OwnedCard> GetOwnedCard(UnitData const& unit) const override;
    std::optional<OwnedCard> GetOwnedCard(SkillData const& skill) const override;
    std::optional<OwnedCard> GetOwnedCard(EquipData const& equip) const override;
    bool NeedRankMissionUpdate() const override;
    void UpdateMissionListInfo(std::vector<std::int32_t> missionIds, std::function<void()> onCompleted) override;
};

}
