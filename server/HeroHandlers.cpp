/*
 * Applies three edits to a player's hero: the equipped skill, the two equipment slots and one
 * status level. Each handler names the caller first, then range-checks the request's fields, and
 * only then enters players.Change, where the stored sections are checked and written in one
 * callback. The callback leaves its verdict in a captured local, and the refusal is built from
 * that after Change returns. Sections are filled from the fixtures on first use, so a player
 * without stored data is checked against fixture values.
 */
#include "server/HeroHandlers.h"

#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <array>

#include <limits>
#include <utility>

namespace Brenmar::Server {

namespace {

constexpr int64_t MaxId = std::numeric_limits<int64_t>::max();

// The hero section, seeded from the WardaneInfo fixture's keys the first time.
boost::json::object& SeedHero(boost::json::object& sections, FixtureStore const& fixtures)
{
    // Indexing adds a null entry when the section is absent, so a missing section and one of the
    // wrong type both take the seeding branch. A section that is already an object is returned
    // untouched, which keeps earlier edits.
    auto& slot = sections[HeroHandlers::Section];
    if (!slot.is_object()) {
        boost::json::object hero;
        // Without a fixture the hero starts as an empty object and holds only what the handlers
        // write. A key the fixture lacks stays absent rather than becoming 0.
        auto const fixture = MasterRows::Fixture(fixtures, HeroHandlers::Section).value_or(boost::json::object());
        for (auto const* key : { "weaid", "armid", "sklid", "hplv", "mtatlv", "mtdflv", "mgdflv", "dexlv" }) {
            if (auto const* value = fixture.if_contains(key))
                hero[key] = *value;
        }
        slot = std::move(hero);
    }
    return slot.as_object();
}

// An id of 0 means an empty slot and passes without seeding or searching the list. Any other id
// must match `key` in a row of the player's own list.
bool Owns(boost::json::object& sections, FixtureStore const& fixtures, std::string_view list, std::string_view key, int64_t id)
{
    return id == 0 || PlayerLists::Find(PlayerLists::Seed(sections, fixtures, list), key, id) != nullptr;
}

// The hero's level keys, in the order of the client's status types.
constexpr std::array<char const*, 5> LevelKeys { "hplv", "mtatlv", "mtdflv", "mgdflv", "dexlv" };

}

Answer HeroHandlers::SkillEdit(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const tsid = CallFields::Int(call.data, "tsid", 0, MaxId);
    if (!tsid)
        return CallFields::Refuse(call, "'tsid' must be 0 or a skill's transaction id");
    bool owned = false;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // Ownership is settled before the hero section is touched, so a refused id leaves the
        // equipped skill as it was.
        owned = Owns(sections, call.fixtures, PlayerLists::Skills, "tsid", *tsid);
        if (owned)
            SeedHero(sections, call.fixtures)["sklid"] = *tsid;
    });
    if (!owned)
        return CallFields::Refuse(call, "'tsid' is not a skill the player owns", InvalidSkillDataId);
    return Answer(boost::json::object { { "result", 0 } });
}

Answer HeroHandlers::EquipEdit(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const wid = CallFields::Int(call.data, "wid", 0, MaxId);
    auto const aid = CallFields::Int(call.data, "aid", 0, MaxId);
    if (!wid || !aid)
        return CallFields::Refuse(call, "'wid' and 'aid' must be 0 or an item's transaction id");
    // Two zeros are let through because they empty both slots. This runs before the ownership
    // check, so an item named twice answers EquipDuplicate even when the player does not own it.
    if (*wid != 0 && *wid == *aid)
        return CallFields::Refuse(call, "'wid' and 'aid' name the same item", EquipDuplicate);
    bool owned = false;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // Both slots draw on the same list under the same key, so an owned item is accepted in
        // either one. Nothing is written unless both ids pass, which rules out a half-applied
        // edit.
        owned = Owns(sections, call.fixtures, PlayerLists::Equips, "twid", *wid) && Owns(sections, call.fixtures, PlayerLists::Equips, "twid", *aid);
        if (!owned)
            return;
        auto& hero = SeedHero(sections, call.fixtures);
        hero["weaid"] = *wid;
        hero["armid"] = *aid;
    });
    if (!owned)
        return CallFields::Refuse(call, "'wid' or 'aid' is not an item the player owns", InvalidWeaponDataId);
    return Answer(boost::json::object { { "result", 0 } });
}

Answer HeroHandlers::WardaneReinforce(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    // The upper bound comes from the size of LevelKeys, so a value that passes is a valid index
    // into it below.
    auto const enhance = CallFields::Int(call.data, "enhance", 0, static_cast<int64_t>(LevelKeys.size()) - 1);
    auto const level = CallFields::Int(call.data, "level", 1, std::numeric_limits<int32_t>::max());
    if (!enhance || !level)
        return CallFields::Refuse(call, "'enhance' must be a status 0-4 and 'level' a level above 0");
    // The status's rows: the last level, and the cost of the steps asked for.
    int64_t lastLevel = -1;
    auto const rows = MasterRows::Rows(call.fixtures, "EnhanceMst");
    // A row's next_rank is the price of leaving that row's level, so the range includes `from` and
    // excludes `to`. Going from 3 to 5 adds the rows for 3 and 4. A negative price counts as 0 and
    // cannot hand material back.
    auto const costOf = [&](int64_t from, int64_t to) {
        int64_t cost = 0;
        for (auto const& row : rows) {
            auto const rowLevel = UserStatus::IntOf(row, "level");
            if (UserStatus::IntOf(row, "type") == *enhance && rowLevel >= from && rowLevel < to)
                cost += std::max<int64_t>(0, UserStatus::IntOf(row, "next_rank"));
        }
        return cost;
    };
    // A status with no rows leaves lastLevel at -1, and every request for it then ends in Limit.
    for (auto const& row : rows) {
        if (UserStatus::IntOf(row, "type") == *enhance)
            lastLevel = std::max(lastLevel, UserStatus::IntOf(row, "level"));
    }
    enum class Outcome { Done, Limit, Short } outcome = Outcome::Done;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        auto& user = UserStatus::SeedUser(sections, call.fixtures);
        auto const rankRow = MasterRows::Row(call.fixtures, "WardaneRankMst", "rank_id", UserStatus::IntOf(user, "rk"));
        // A rank without a row gives a cap of 0, which refuses every level because the smallest
        // accepted one is 1.
        auto const cap = rankRow ? UserStatus::IntOf(*rankRow, "enhance_cap") : 0;
        auto& hero = SeedHero(sections, call.fixtures);
        auto const* key = LevelKeys[static_cast<std::size_t>(*enhance)];
        auto const current = UserStatus::IntOf(hero, key);
        // With a current level of 3 and a cap of 5, level 3 is refused as no gain and 6 as past
        // the cap, while 4 and 5 pass if the table reaches them.
        if (*level <= current || *level > cap || *level > lastLevel) {
            outcome = Outcome::Limit;
            return;
        }
        auto const cost = costOf(current, *level);
        // The hero section was added after the user section: look it up again.
        auto& owner = UserStatus::SeedUser(sections, call.fixtures);
        auto const material = UserStatus::IntOf(owner, "staitem");
        // Material equal to the cost is enough and leaves 0.
        if (material < cost) {
            outcome = Outcome::Short;
            return;
        }
        // The payment and the new level are written together after the last check, so neither
        // refusal spends material or raises the level.
        owner["staitem"] = material - cost;
        hero[key] = *level;
    });
    if (outcome == Outcome::Limit)
        return CallFields::Refuse(call, "'level' is not above the current level within the rank's cap and the table", LevelUpperLimit);
    if (outcome == Outcome::Short)
        return CallFields::Refuse(call, "the player has too little material for that level", MaterialError);
    return Answer(boost::json::object { { "result", 0 } });
}

}
