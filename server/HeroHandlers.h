#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <cstdint>
#include <string_view>

namespace Brenmar::Server {

// The hero's equipped skill and two pieces of equipment, kept in the
// player's "WardaneInfo" section (seeded from its fixture the first time an
// edit changes it) so the next hero answer shows them (answered, like the
// owned lists, by RewardHandlers::PlayerList).
class HeroHandlers {
public:
    static constexpr std::string_view Section = "WardaneInfo";
    // The client's results for a card the player does not own, and for one
    // item in both slots.
    static constexpr int32_t InvalidSkillDataId = 80;
    static constexpr int32_t InvalidWeaponDataId = 28;
    static constexpr int32_t EquipDuplicate = 59;
    // A level past the rank's cap or the table's last level, and too little material.
    static constexpr int32_t LevelUpperLimit = 65;
    static constexpr int32_t MaterialError = 68;

    // `tsid`: 0 (no skill) or a skill the player owns.
    static Answer SkillEdit(ApiCall const& call);
    // `wid`, `aid`: each 0 or an item the player owns, not the same item twice.
    static Answer EquipEdit(ApiCall const& call);
    // `enhance` (a status, 0–4) to `level`: above the current level, at most
    // the cap of the profile's rank and the status's last master level; the
    // material the steps cost comes off the profile's `staitem`.
    static Answer WardaneReinforce(ApiCall const& call);
};

}
