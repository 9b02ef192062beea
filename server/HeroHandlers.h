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

    // `tsid`: 0 (no skill) or a skill the player owns.
    static Answer SkillEdit(ApiCall const& call);
    // `wid`, `aid`: each 0 or an item the player owns, not the same item twice.
    static Answer EquipEdit(ApiCall const& call);
};

}
