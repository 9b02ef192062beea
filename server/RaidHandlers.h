#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <vector>
#include <string_view>

namespace Brenmar::Server {

// The raid event on the server: one live raid from the fixtures, with the
// player's own part of it in the section "raid" (entry and group, the
// confirmed result, help asked for, the raid points, the player's and the
// group's scores, the raid shop's lines and the bosses the player fought);
// the raid stamina is the profile's, in the section "user", and the raid
// stamina items are the player's items. Lists and bosses are the fixtures' with that section laid over them.
class RaidHandlers {
public:
    static constexpr std::string_view Section = "raid";
    static constexpr int64_t RaidStaminaItemId = 16;

    static Answer RaidInfo(ApiCall const& call);
    static Answer RaidBossInfo(ApiCall const& call);
    // The ranking rewards: the fixture, for the running raid's id only.
    static Answer RaidList(ApiCall const& call);
    static Answer RaidRankingList(ApiCall const& call);
    static Answer RaidEntry(ApiCall const& call);
    static Answer RaidHelpRequest(ApiCall const& call);
    static Answer RaidStRecovery(ApiCall const& call);
    static Answer RaidResultConfirm(ApiCall const& call);
    static Answer RaidShopList(ApiCall const& call);
    // The help list on the raid's clock, with the player's damage score on
    // each boss fought; the history: the fixture's rows, then every boss
    // the player fought (group ones with their bonus, own and helped ones
    // with their owner), ended ones with their end time; a player registered
    // here has no fixture rows.
    static Answer RaidHelpList(ApiCall const& call);
    static Answer RaidHistoryList(ApiCall const& call);

    // The bosses' moments fixed in the player's raid section at first sight
    // (and the own boss escaped once its moment passed): see RaidClock.
    static void KeepClock(ApiCall const& call, uint32_t playerId);

    // A newly registered player's raid section: no points or score, no place
    // in any ranking, no own boss, and a history of only what it fights (the
    // fixture's ranks, own boss and history rows are the seed player's).
    static boost::json::object FreshSection();

    // The raid section with the player's standing, the shop's lines and the
    // bosses fought all present, seeded from the fixtures. Call inside
    // PlayerState::Change before holding any other section (adding this one
    // may move them); the reference lasts until another section is added.
    static boost::json::object& SeedRaid(boost::json::object& sections, FixtureStore const& fixtures);
    // The raid point item's id (the running raid's), 0 without a raid.
    static int64_t PointItemId(FixtureStore const& fixtures);

    // A raid battle's start: the boss `rbid` as it stands, or the result
    // code that refuses the battle (no such boss on that chapter, defeated,
    // escaped, no raid running). Inside PlayerState::Change.
    struct Opponent {
        std::optional<boost::json::object> boss;
        int32_t refused { 0 };
    };
    // The bosses stand as of `time` (RaidClock); `phase` is the control
    // door's, over the fixture's.
    static Opponent OpponentOf(boost::json::object& sections, FixtureStore const& fixtures, int64_t rbid, int64_t chapterId,
        ServerTime const& time, std::optional<int64_t> phase);
    // A raid battle's end: deals `damage` to the boss while it is still
    // fought (at most its HP; the last blow defeats it), adds the score and
    // points the battle earned to the player and the group, and answers the
    // quest end's raid part. Inside PlayerState::Change.
    struct Fighter {
        int64_t playerId;
        boost::json::object info; // the player as the boss's rows show one (pid, nnm, lv, rk, fv_tcid)
        std::vector<int64_t> deck; // the unit transaction ids the battle started with (0 for an empty slot)
    };
    // The raid score bonus (percent) the deck's unit abilities give on raid `raidId`:
    // each unit's raid-score ability at its rank's rate, plus its sub-abilities' values.
    static int64_t PartyScoreBonus(boost::json::object& sections, FixtureStore const& fixtures, std::vector<int64_t> const& deck, int64_t raidId);
    // An own boss whose escape moment passed during the battle has escaped by `time`.
    static boost::json::object Fight(boost::json::object& sections, FixtureStore const& fixtures, Fighter const& fighter, int64_t rbid, int64_t damage,
        ServerTime const& time);
};

}
