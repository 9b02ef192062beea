#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <string_view>

namespace Brenmar::Server {

// The raid event on the server: one live raid from the fixtures, with the
// player's own part of it in the section "raid" (entry and group, the
// confirmed result, help asked for, the raid items used); the raid stamina
// is the profile's, in the section "user".
// Lists and bosses are the fixtures' with that section laid over them.
class RaidHandlers {
public:
    static constexpr std::string_view Section = "raid";
    static constexpr int64_t MaxRaidStamina = 5;
    static constexpr int64_t SecondsPerRaidStamina = 1800;
    static constexpr int64_t RaidStaminaItemId = 16;

    static Answer RaidInfo(ApiCall const& call);
    static Answer RaidBossInfo(ApiCall const& call);
    // The help list, the history and the ranking rewards: the fixture, for
    // the running raid's id only.
    static Answer RaidList(ApiCall const& call);
    static Answer RaidRankingList(ApiCall const& call);
    static Answer RaidEntry(ApiCall const& call);
    static Answer RaidHelpRequest(ApiCall const& call);
    static Answer RaidStRecovery(ApiCall const& call);
    static Answer RaidResultConfirm(ApiCall const& call);
};

}
