#include "server/RaidHandlers.h"

#include "server/ApiCatalogue.h"
#include "server/ApiHandlers.h"
#include "server/FixtureStore.h"
#include "server/CallFields.h"
#include "server/PlayerState.h"
#include "server/ResultCode.h"
#include "server/ServerLog.h"
#include "server/UserStatus.h"

#include <boost/json/array.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace Brenmar::Server {

namespace {

constexpr int32_t ApMax = 12;
constexpr int32_t ShortageOfItem = 20;
constexpr int32_t RaidBossSubdue = 40;
constexpr int32_t RaidBossEscaped = 41;
constexpr int32_t OutsideRaidSubjugationPeriod = 42;
constexpr int32_t InvalidRaidId = 43;
constexpr int32_t InvalidRaidBossUniqueId = 44;

constexpr int64_t LivePhase = 2;
constexpr int64_t IndividualBoss = 2;
constexpr int64_t Defeated = 1;
constexpr int64_t Escaped = 2;




// Another API's fixture, as the raid's own data.
std::optional<boost::json::object> FixtureOf(ApiCall const& call, std::string_view path)
{
    auto const* api = ApiCatalogue::Standard().Find(path);
    if (!api)
        return std::nullopt;
    auto lookup = call.fixtures.Load(*api);
    if (lookup.status != FixtureStore::Status::Found)
        return std::nullopt;
    return lookup.fixture->object;
}

// The running raid's state: its fixture, or none when the server lacks it.
std::optional<boost::json::object> RunningRaid(ApiCall const& call)
{
    auto raid = FixtureOf(call, "RaidInfo");
    if (!raid)
        call.log.Error(call.api.path + ": the RaidInfo fixture is missing or broken");
    return raid;
}

// Requests that name the raid must name the running one.
std::optional<Answer> RejectOtherRaid(ApiCall const& call, boost::json::object const& raid)
{
    auto const rdid = CallFields::Int(call.data, "rdid", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!rdid)
        return CallFields::Refuse(call, "'rdid' must be a raid id");
    if (*rdid != UserStatus::IntOf(raid, "rdid"))
        return CallFields::Refuse(call, "not the running raid", InvalidRaidId);
    return std::nullopt;
}

// A call that names the player and the running raid: both, or the refusal.
struct RaidCaller {
    CallFields::Caller caller;
    std::optional<boost::json::object> raid;
};

RaidCaller RaidCallerOf(ApiCall const& call)
{
    RaidCaller named { CallFields::CallerOf(call), std::nullopt };
    if (named.caller.refused)
        return named;
    named.raid = RunningRaid(call);
    if (!named.raid)
        named.caller.refused = Answer::Error(ResultCode::DB);
    else if (auto rejected = RejectOtherRaid(call, *named.raid))
        named.caller.refused = std::move(rejected);
    return named;
}

boost::json::object& RaidSection(boost::json::object& sections)
{
    auto& value = sections[RaidHandlers::Section];
    if (!value.is_object())
        value = boost::json::object();
    return value.as_object();
}

// The player's raid section as it stands; empty when nothing changed yet.
boost::json::object SectionOf(ApiCall const& call, uint32_t playerId)
{
    auto sections = call.players.Sections(playerId);
    if (!sections)
        return {};
    auto const* raid = sections->if_contains(RaidHandlers::Section);
    return raid && raid->is_object() ? raid->as_object() : boost::json::object();
}

bool HelpAskedFor(boost::json::object const& section, int64_t rbid)
{
    auto const* help = section.if_contains("help");
    if (!help || !help->is_array())
        return false;
    return std::ranges::any_of(help->as_array(), [rbid](auto const& id) { return id.is_int64() && id.as_int64() == rbid; });
}

// A boss of the fixture by its unique id.
std::optional<boost::json::object> BossOf(ApiCall const& call, int64_t rbid)
{
    auto fixture = FixtureOf(call, "RaidBossInfo");
    auto const* bosses = fixture ? fixture->if_contains("bosses") : nullptr;
    if (!bosses || !bosses->is_array())
        return std::nullopt;
    for (auto const& boss : bosses->as_array())
        if (boss.is_object() && UserStatus::IntOf(boss.as_object(), "rbid") == rbid)
            return boss.as_object();
    return std::nullopt;
}

// The count of an item the player holds: the raid section's once it used
// some, else the item list's.
int64_t HeldItem(ApiCall const& call, boost::json::object const& section, int64_t itemId)
{
    auto const key = std::to_string(itemId);
    if (auto const* items = section.if_contains("items"); items && items->is_object() && items->as_object().contains(key))
        return UserStatus::IntOf(items->as_object(), key);
    auto list = FixtureOf(call, "ItemList");
    auto const* rows = list ? list->if_contains("ls") : nullptr;
    if (rows && rows->is_array())
        for (auto const& row : rows->as_array())
            if (row.is_object() && UserStatus::IntOf(row.as_object(), "iid") == itemId)
                return UserStatus::IntOf(row.as_object(), "cnt");
    return 0;
}

}

Answer RaidHandlers::RaidInfo(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto answer = ApiHandlers::FixtureAnswer(call);
    auto const section = SectionOf(call, caller.account->playerId);
    if (answer.Succeeded() && !section.empty()) {
        auto& object = answer.Edit();
        for (auto const* key : { "entry", "gp", "result_flg" })
            if (auto const* value = section.if_contains(key))
                object[key] = *value;
    }
    return answer;
}

Answer RaidHandlers::RaidBossInfo(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const rbid = CallFields::Int(call.data, "rbid", 1, std::numeric_limits<int64_t>::max());
    if (!rbid)
        return CallFields::Refuse(call, "'rbid' must be a raid boss id", InvalidRaidBossUniqueId);
    auto boss = BossOf(call, *rbid);
    if (!boss)
        return CallFields::Refuse(call, "no such raid boss", InvalidRaidBossUniqueId);
    if (HelpAskedFor(SectionOf(call, caller.account->playerId), *rbid))
        (*boss)["hpflg"] = 1;
    (*boss)["result"] = 0;
    return Answer(std::move(*boss));
}

Answer RaidHandlers::RaidList(ApiCall const& call)
{
    auto named = RaidCallerOf(call);
    if (named.caller.refused)
        return std::move(*named.caller.refused);
    return ApiHandlers::FixtureAnswer(call);
}

Answer RaidHandlers::RaidRankingList(ApiCall const& call)
{
    auto named = RaidCallerOf(call);
    if (named.caller.refused)
        return std::move(*named.caller.refused);
    auto answer = ApiHandlers::FixtureAnswer(call);
    auto const section = SectionOf(call, named.caller.account->playerId);
    if (auto const* group = section.if_contains("gp"); group && answer.Succeeded())
        answer.Edit()["gp"] = *group;
    return answer;
}

Answer RaidHandlers::RaidEntry(ApiCall const& call)
{
    auto named = RaidCallerOf(call);
    if (named.caller.refused)
        return std::move(*named.caller.refused);
    if (UserStatus::IntOf(*named.raid, "phase") != LivePhase)
        return CallFields::Refuse(call, "the raid is not running", OutsideRaidSubjugationPeriod);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto& object = answer.Edit();
    // A player enters once; entering again names the group already given.
    call.players.Change(named.caller.account->playerId, [&](boost::json::object& sections) {
        auto& section = RaidSection(sections);
        if (UserStatus::IntOf(section, "entry") == 1 && section.contains("gp"))
            object["gp"] = section["gp"];
        section["entry"] = 1;
        section["gp"] = object["gp"];
    });
    return answer;
}

Answer RaidHandlers::RaidHelpRequest(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const rbid = CallFields::Int(call.data, "rbid", 1, std::numeric_limits<int64_t>::max());
    auto const boss = rbid ? BossOf(call, *rbid) : std::nullopt;
    if (!boss)
        return CallFields::Refuse(call, "no such raid boss", InvalidRaidBossUniqueId);
    auto const* owner = boss->if_contains("owner");
    bool const own = owner && owner->is_object() && UserStatus::IntOf(owner->as_object(), "pid") == caller.account->playerId;
    if (!own || UserStatus::IntOf(*boss, "cg") != IndividualBoss)
        return CallFields::Refuse(call, "help is asked only against one's own boss");
    if (UserStatus::IntOf(*boss, "bst") == Defeated)
        return CallFields::Refuse(call, "the boss is defeated", RaidBossSubdue);
    if (UserStatus::IntOf(*boss, "bst") == Escaped)
        return CallFields::Refuse(call, "the boss has escaped", RaidBossEscaped);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        auto& section = RaidSection(sections);
        if (HelpAskedFor(section, *rbid))
            return;
        auto& help = section["help"];
        if (!help.is_array())
            help = boost::json::array();
        help.as_array().push_back(*rbid);
    });
    return answer;
}

Answer RaidHandlers::RaidStRecovery(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const iid = CallFields::Int(call.data, "iid", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    auto const cnt = CallFields::Int(call.data, "cnt", 1, MaxRaidStamina);
    if (!iid || *iid != RaidStaminaItemId)
        return CallFields::Refuse(call, "'iid' must be the raid stamina item");
    if (!cnt)
        return CallFields::Refuse(call, "'cnt' must be 1 to 5");
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    std::optional<int32_t> refused;
    int64_t stamina = 0;
    int64_t left = 0;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // Both sections exist before either is held: adding one may move the other.
        UserStatus::SeedUser(sections, call.fixtures);
        auto& section = RaidSection(sections);
        auto& user = UserStatus::SeedUser(sections, call.fixtures);
        stamina = UserStatus::IntOf(user, "rdst");
        left = HeldItem(call, section, *iid);
        if (stamina >= MaxRaidStamina) {
            refused = ApMax;
            return;
        }
        if (left < *cnt) {
            refused = ShortageOfItem;
            return;
        }
        stamina = std::min(MaxRaidStamina, stamina + *cnt);
        left -= *cnt;
        user["rdst"] = stamina;
        user["rdst_sec"] = (MaxRaidStamina - stamina) * SecondsPerRaidStamina;
        auto& items = section["items"];
        if (!items.is_object())
            items = boost::json::object();
        items.as_object()[std::to_string(*iid)] = left;
    });
    if (refused)
        return CallFields::Refuse(call, *refused == ApMax ? "raid stamina is full" : "not enough items", *refused);
    auto& object = answer.Edit();
    object["rdst"] = stamina;
    object["rdst_sec"] = (MaxRaidStamina - stamina) * SecondsPerRaidStamina;
    object["ils"] = boost::json::array { boost::json::object { { "iid", *iid }, { "cnt", left } } };
    return answer;
}

Answer RaidHandlers::RaidResultConfirm(ApiCall const& call)
{
    auto named = RaidCallerOf(call);
    if (named.caller.refused)
        return std::move(*named.caller.refused);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (answer.Succeeded())
        call.players.Change(named.caller.account->playerId, [](boost::json::object& sections) { RaidSection(sections)["result_flg"] = 1; });
    return answer;
}

}
