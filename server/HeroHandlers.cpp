#include "server/HeroHandlers.h"

#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"

#include <limits>
#include <utility>

namespace Brenmar::Server {

namespace {

constexpr int64_t MaxId = std::numeric_limits<int64_t>::max();

// The hero section, seeded from the WardaneInfo fixture's keys the first time.
boost::json::object& SeedHero(boost::json::object& sections, FixtureStore const& fixtures)
{
    auto& slot = sections[HeroHandlers::Section];
    if (!slot.is_object()) {
        boost::json::object hero;
        auto const fixture = MasterRows::Fixture(fixtures, HeroHandlers::Section).value_or(boost::json::object());
        for (auto const* key : { "weaid", "armid", "sklid" }) {
            if (auto const* value = fixture.if_contains(key))
                hero[key] = *value;
        }
        slot = std::move(hero);
    }
    return slot.as_object();
}

bool Owns(boost::json::object& sections, FixtureStore const& fixtures, std::string_view list, std::string_view key, int64_t id)
{
    return id == 0 || PlayerLists::Find(PlayerLists::Seed(sections, fixtures, list), key, id) != nullptr;
}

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
    if (*wid != 0 && *wid == *aid)
        return CallFields::Refuse(call, "'wid' and 'aid' name the same item", EquipDuplicate);
    bool owned = false;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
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

}
