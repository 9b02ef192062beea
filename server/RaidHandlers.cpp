/*
 * Answers a player's raid calls and works out the raid side of a quest: whether a boss can be
 * fought, and what a battle's damage does to it and earns. What the player has changed is kept in
 * one raid section of their state and laid over the fixtures when an answer is built; writes to it
 * go through players.Change. OpponentOf, Fight, SeedRaid and PartyScoreBonus instead work on
 * sections their caller already holds. Where a boss's state is to be judged as of now,
 * RaidClock::Keep has to run before the boss is read, because it is what marks an escaped one.
 */
#include "server/RaidHandlers.h"

#include "server/ApiHandlers.h"
#include "server/FixtureStore.h"
#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"
#include "server/RaidClock.h"
#include "server/RaidControl.h"
#include "server/ResultCode.h"
#include "server/ServerLog.h"
#include "server/ServerTime.h"
#include "server/UserStatus.h"

#include <boost/json/array.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace Brenmar::Server {

namespace {

// Also the answer when raid stamina is already full.
constexpr int32_t ApMax = 12;
constexpr int32_t ShortageOfItem = 20;
constexpr int32_t RaidBossSubdue = 40;
constexpr int32_t RaidBossEscaped = 41;
constexpr int32_t OutsideRaidSubjugationPeriod = 42;
constexpr int32_t InvalidRaidId = 43;
constexpr int32_t InvalidRaidBossUniqueId = 44;

// Entry, help requests and fights are let through in this phase and refused in others.
constexpr int64_t LivePhase = 2;
// The "cg" of a player's own boss; a boss with another value is listed as a group boss.
constexpr int64_t IndividualBoss = 2;
constexpr int64_t Defeated = 1;
constexpr int64_t Escaped = 2;
// The one "bst" in which a boss takes damage.
constexpr int64_t InCombat = 3;
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

// Set in a section whose history is only the bosses its player fought.
constexpr char const* OwnHistoryKey = "own_history";

// Another API's fixture, as the raid's own data.
std::optional<boost::json::object> FixtureOf(ApiCall const& call, std::string_view path) { return MasterRows::Fixture(call.fixtures, path); }

// The running raid's state: its fixture, or none when the server lacks it.
std::optional<boost::json::object> RunningRaid(ApiCall const& call)
{
    // The object belongs to this call, so the control door's phase can be written into it and
    // every check that reads "phase" from the result sees that phase without asking for it again.
    auto raid = FixtureOf(call, "RaidInfo");
    if (!raid)
        call.log.Error(call.api.path + ": the RaidInfo fixture is missing or broken");
    else if (auto const phase = call.raid.Phase())
        (*raid)["phase"] = *phase;
    return raid;
}

// Requests that name the raid must name the running one.
std::optional<Answer> RejectOtherRaid(ApiCall const& call, boost::json::object const& raid)
{
    // An absent or unreadable id is refused with the default code, a readable id of another raid
    // with InvalidRaidId. An empty result means the request may go on.
    auto const rdid = CallFields::Int(call.data, "rdid", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!rdid)
        return CallFields::Refuse(call, "'rdid' must be a raid id");
    if (*rdid != UserStatus::IntOf(raid, "rdid"))
        return CallFields::Refuse(call, "not the running raid", InvalidRaidId);
    return std::nullopt;
}

// A call that names the player and the running raid: both, or the refusal.
struct RaidCaller {
    // Carries the refusal for both parts: `raid` may be used once `caller.refused` has been found
    // empty.
    CallFields::Caller caller;
    std::optional<boost::json::object> raid;
};

// The player is checked before the raid, so a call that fails on both gets the player's refusal. A
// missing RaidInfo fixture is a server error (DB), not a refusal of the raid id.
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

// A missing or wrongly typed value is replaced by an empty object, so the result can be written to
// at once. The reference points into `parent`: adding another key there may move it.
boost::json::object& ObjectIn(boost::json::object& parent, std::string_view key)
{
    auto& value = parent[key];
    if (!value.is_object())
        value = boost::json::object();
    return value.as_object();
}

// Creates the section when it is absent, so it belongs inside a players.Change, while SectionOf
// serves plain reads.
boost::json::object& RaidSection(boost::json::object& sections) { return ObjectIn(sections, RaidHandlers::Section); }

// The player's raid section as it stands; empty when nothing changed yet.
boost::json::object SectionOf(ApiCall const& call, uint32_t playerId)
{
    // The result is a snapshot: a later Change does not show in it, so handlers that keep the
    // clock do that first and read the section afterwards.
    auto sections = call.players.Sections(playerId);
    if (!sections)
        return {};
    auto const* raid = sections->if_contains(RaidHandlers::Section);
    return raid && raid->is_object() ? raid->as_object() : boost::json::object();
}

bool HelpAskedFor(boost::json::object const& section, int64_t rbid)
{
    // "help" holds the ids of the bosses that help was asked for; RaidHelpRequest writes it.
    auto const* help = section.if_contains("help");
    if (!help || !help->is_array())
        return false;
    return std::ranges::any_of(help->as_array(), [rbid](auto const& id) { return id.is_int64() && id.as_int64() == rbid; });
}

// A boss of the fixture by its unique id.
std::optional<boost::json::object> FixtureBoss(FixtureStore const& fixtures, int64_t rbid)
{
    // A missing fixture, one without a list of bosses and an unknown id all give none, which
    // callers treat as an unknown boss.
    auto fixture = MasterRows::Fixture(fixtures, "RaidBossInfo");
    auto const* bosses = fixture ? fixture->if_contains("bosses") : nullptr;
    if (!bosses || !bosses->is_array())
        return std::nullopt;
    for (auto const& boss : bosses->as_array())
        if (boss.is_object() && UserStatus::IntOf(boss.as_object(), "rbid") == rbid)
            return boss.as_object();
    return std::nullopt;
}

// The API's fixture for the player the call names, with `lay` laying the
// player's raid section over it once there is one.
template<typename Lay>
Answer WithSection(ApiCall const& call, Lay&& lay)
{
    // With an empty section `lay` is not called and the fixture's answer goes out as it is. The
    // same holds when the fixture's answer failed, so `lay` can count on an answer it may edit.
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto answer = ApiHandlers::FixtureAnswer(call);
    auto const section = SectionOf(call, caller.account->playerId);
    if (answer.Succeeded() && !section.empty())
        lay(answer.Edit(), section);
    return answer;
}

// A boss as the player's raid section holds it once fought, else the fixture's.
std::optional<boost::json::object> BossOf(boost::json::object const& section, FixtureStore const& fixtures, int64_t rbid)
{
    // Fought bosses are keyed by their id as text, so 90002 is found under "90002". The kept one
    // has to win over the fixture's, which still has the HP from before any battle.
    if (auto const* bosses = section.if_contains("bosses"); bosses && bosses->is_object())
        if (auto const* boss = bosses->as_object().if_contains(std::to_string(rbid)); boss && boss->is_object())
            return boss->as_object();
    return FixtureBoss(fixtures, rbid);
}

// Keeps a count within 0 to 2147483647, so a growing total stops at the top instead of leaving the
// 32-bit range.
int64_t Capped(int64_t value) { return std::clamp<int64_t>(value, 0, Int32Max); }

// The boss's damage ranking with the fighter's damage added: ordered by
// damage (ties keep their order), placed from 1; the fighter's place.
int64_t RankDamage(boost::json::object& boss, RaidHandlers::Fighter const& fighter, int64_t damage)
{
    auto& value = boss["rnkls"];
    if (!value.is_array())
        value = boost::json::array();
    auto& rows = value.as_array();
    auto own = std::find_if(rows.begin(), rows.end(),
        [&](auto const& row) { return row.is_object() && UserStatus::IntOf(row.as_object(), "pid") == fighter.playerId; });
    // A first-time fighter gets a row built from `fighter.info`, which has to carry "pid": the row
    // is found by it in the next battle, and the place below is read by it. Without it each battle
    // would add another row and the place would stay 0.
    if (own == rows.end()) {
        boost::json::object row { { "rank", 0 } };
        for (auto const& field : fighter.info)
            row[field.key()] = field.value();
        for (auto const* key : { "m1", "m1rk", "m2", "m2rk", "m3", "m3rk", "m4", "m4rk" })
            row[key] = 0;
        row["dmg"] = 0;
        rows.push_back(std::move(row));
        // push_back may move the rows, so the iterator found before it can no longer be used.
        own = rows.end() - 1;
    }
    own->as_object()["dmg"] = Capped(UserStatus::IntOf(own->as_object(), "dmg") + damage);
    auto const damageOf = [](boost::json::value const& row) { return row.is_object() ? UserStatus::IntOf(row.as_object(), "dmg") : 0; };
    // With rows of 500 and 300 and a fighter going from 200 to 300, the fighter stays behind the
    // older 300 and takes place 3. The sort moves the rows, so `own` may point at someone else's
    // row from here on; the loop below looks the fighter up again by "pid".
    std::stable_sort(rows.begin(), rows.end(), [&](auto const& a, auto const& b) { return damageOf(a) > damageOf(b); });
    int64_t place = 0;
    int64_t ownPlace = 0;
    for (auto& row : rows) {
        // An entry that is not an object gets no place and uses none up.
        if (!row.is_object())
            continue;
        row.as_object()["rank"] = ++place;
        if (UserStatus::IntOf(row.as_object(), "pid") == fighter.playerId)
            ownPlace = place;
    }
    return ownPlace;
}

// Older kept state counted the raid items used in the raid section; those
// counts move to the item list once, which holds every item from then on.
void MoveKeptItems(boost::json::object& section, boost::json::array& items)
{
    // Anything but an object cannot be read as counts and is simply dropped.
    auto const* kept = section.if_contains("items");
    if (!kept || !kept->is_object()) {
        section.erase("items");
        return;
    }
    for (auto const& [key, count] : kept->as_object()) {
        int64_t itemId = 0;
        auto const [end, error] = std::from_chars(key.data(), key.data() + key.size(), itemId);
        // The whole key has to be a number: for "7a" the parse stops at the "a", short of the
        // key's end, and the entry is skipped, as is one whose count is not an integer.
        if (error != std::errc() || end != key.data() + key.size() || !count.is_int64())
            continue;
        // The kept count replaces the list's count and is not added to it. An item the list does
        // not hold is passed over.
        if (auto* row = PlayerLists::Find(items, "iid", itemId))
            (*row)["cnt"] = count;
    }
    // Erasing is what makes the move happen once; a second run would put the old counts back over
    // items used since. It comes after the loop because `kept` points into the section.
    section.erase("items");
}

}

// Writes to the player's state, so even calls that only ask for the raid go through a Change here.
void RaidHandlers::KeepClock(ApiCall const& call, uint32_t playerId)
{
    call.players.Change(playerId, [&](boost::json::object& sections) { RaidClock::Keep(RaidSection(sections), call.fixtures, call.time); });
}

Answer RaidHandlers::RaidInfo(ApiCall const& call)
{
    // A refused caller is skipped without an answer, because WithSection checks the caller again
    // and returns the refusal. The clock comes first so that a player with no raid section yet has
    // the fixed moments in it when WithSection reads it.
    if (auto caller = CallFields::CallerOf(call); !caller.refused)
        KeepClock(call, caller.account->playerId);
    auto info = WithSection(call, [&](boost::json::object& answer, boost::json::object const& section) {
        // A key the section lacks keeps the fixture's value.
        for (auto const* key : { "entry", "gp", "result_flg", "rcnt", "ttlsc", "gsc", "grk", "girk", "irk" })
            if (auto const* value = section.if_contains(key))
                answer[key] = *value;
        // The bosses as of now on the server's clock.
        RaidClock::LayRaidInfo(answer, section, call.time);
        // The two bosses' HP as the player's battles left them.
        for (auto [id, hp] : { std::pair { "grbid", "gbhp" }, std::pair { "irbid", "ibhp" } }) {
            // The id is read from the answer after the clock was laid over it. Before the spawn
            // "grbid" is 0, so no boss is looked up and the HP stays as the clock laid it; the
            // other order would show HP for a boss that is not there.
            auto const rbid = UserStatus::IntOf(answer, id);
            if (auto const boss = rbid > 0 ? BossOf(section, call.fixtures, rbid) : std::nullopt)
                answer[hp] = UserStatus::IntOf(*boss, "bhp");
        }
    });
    // The phase the control door set, over the fixture's.
    if (auto const phase = call.raid.Phase(); phase && info.Succeeded())
        info.Edit()["phase"] = *phase;
    // The phase is laid on outside WithSection because that skips its callback for an empty
    // section, and the control door's phase has to show then too.
    return info;
}

Answer RaidHandlers::RaidBossInfo(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const rbid = CallFields::Int(call.data, "rbid", 1, std::numeric_limits<int64_t>::max());
    if (!rbid)
        return CallFields::Refuse(call, "'rbid' must be a raid boss id", InvalidRaidBossUniqueId);
    KeepClock(call, caller.account->playerId);
    // Read after KeepClock, so that an escape marked just now is already in it.
    auto const section = SectionOf(call, caller.account->playerId);
    auto boss = BossOf(section, call.fixtures, *rbid);
    if (!boss)
        return CallFields::Refuse(call, "no such raid boss", InvalidRaidBossUniqueId);
    // Its spawn or escape seconds as of now.
    RaidClock::LayBoss(*boss, section, call.fixtures, call.time);
    // Tells the client that help was already asked against this boss.
    if (HelpAskedFor(section, *rbid))
        (*boss)["hpflg"] = 1;
    (*boss)["result"] = 0;
    return Answer(std::move(*boss));
}

// The player and the raid id are checked, but the rows are the fixture's for everyone.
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
    if (!answer.Succeeded())
        return answer;
    auto const section = SectionOf(call, named.caller.account->playerId);
    auto& object = answer.Edit();
    // The group given at entry replaces the fixture's, so the ranking names the same group as
    // RaidInfo.
    if (auto const* group = section.if_contains("gp"))
        object["gp"] = *group;
    // The raid's phase (the control door's over the fixture's) and the
    // player's total as RaidInfo tells it; the rows stay the fixture's.
    object["phase"] = UserStatus::IntOf(*named.raid, "phase");
    // A player without a kept total gets RaidInfo's, not the one in this API's own fixture, so
    // both answers show the same number.
    auto const* total = section.if_contains("ttlsc");
    object["ttlsc"] = total ? *total : boost::json::value(UserStatus::IntOf(*named.raid, "ttlsc"));
    for (auto const* key : { "girk", "irk" })
        if (auto const* place = section.if_contains(key))
            object[key] = *place;
    return answer;
}

Answer RaidHandlers::RaidEntry(ApiCall const& call)
{
    auto named = RaidCallerOf(call);
    if (named.caller.refused)
        return std::move(*named.caller.refused);
    // The phase comes from RunningRaid, so one set by the control door closes or opens the entry
    // too.
    if (UserStatus::IntOf(*named.raid, "phase") != LivePhase)
        return CallFields::Refuse(call, "the raid is not running", OutsideRaidSubjugationPeriod);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto& object = answer.Edit();
    // A player enters once; entering again names the group already given.
    call.players.Change(named.caller.account->playerId, [&](boost::json::object& sections) {
        auto& section = RaidSection(sections);
        // On a second entry the kept group is put into the answer before the section is written
        // from that answer, so the last write stores the same group again. Turned round, the
        // fixture's group would replace the one already given.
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
    // An unreadable id and an unknown boss end in the same refusal.
    auto const boss = rbid ? BossOf(SectionOf(call, caller.account->playerId), call.fixtures, *rbid) : std::nullopt;
    if (!boss)
        return CallFields::Refuse(call, "no such raid boss", InvalidRaidBossUniqueId);
    auto const* owner = boss->if_contains("owner");
    // A boss without an owner record counts as someone else's, so help for it is refused.
    bool const own = owner && owner->is_object() && UserStatus::IntOf(owner->as_object(), "pid") == caller.account->playerId;
    if (!own || UserStatus::IntOf(*boss, "cg") != IndividualBoss)
        return CallFields::Refuse(call, "help is asked only against one's own boss");
    // Defeat and escape are told before the phase is looked at, so a finished boss gives its own
    // reason even outside the live phase.
    if (UserStatus::IntOf(*boss, "bst") == Defeated)
        return CallFields::Refuse(call, "the boss is defeated", RaidBossSubdue);
    if (UserStatus::IntOf(*boss, "bst") == Escaped)
        return CallFields::Refuse(call, "the boss has escaped", RaidBossEscaped);
    // Help is asked only while the raid is live, as a quest start is.
    auto const raid = RunningRaid(call);
    if (!raid)
        return Answer::Error(ResultCode::DB);
    if (UserStatus::IntOf(*raid, "phase") != LivePhase)
        return CallFields::Refuse(call, "the raid is not running", OutsideRaidSubjugationPeriod);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        auto& section = RaidSection(sections);
        // Asking twice is not an error: the answer is the same and the id stays in the list once.
        // The check is made inside the Change, on the state being written, not on the copy read
        // earlier.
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
    auto const cnt = CallFields::Int(call.data, "cnt", 1, UserStatus::MaxRaidStamina);
    if (!iid || *iid != RaidStaminaItemId)
        return CallFields::Refuse(call, "'iid' must be the raid stamina item");
    if (!cnt)
        return CallFields::Refuse(call, "'cnt' must be 1 to 5");
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    // One reading of the clock serves the recovery, the added stamina and the profile, so the
    // seconds in the answer match what was stored.
    auto const now = call.time.Now();
    // The function passed to Change cannot answer the call itself, so it leaves the code here and
    // the refusal is made afterwards.
    std::optional<int32_t> refused;
    boost::json::object profile;
    int64_t left = 0;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // Every section exists before any is held: adding one may move the others.
        PlayerLists::SeedAll(sections, call.fixtures);
        auto& section = RaidSection(sections);
        auto& user = UserStatus::SeedUser(sections, call.fixtures);
        auto& items = PlayerLists::Seed(sections, call.fixtures, PlayerLists::Items);
        // Has to run before the item is looked up, or the shortage check would use the list's
        // count instead of the one kept in the raid section.
        MoveKeptItems(section, items);
        // The checks below read "rdst", so it is brought up to `now` first.
        UserStatus::Recover(user, now);
        auto* item = PlayerLists::Find(items, "iid", *iid);
        // A missing item counts as 0. As `cnt` is at least 1, the shortage check then stops the
        // call, so `item` is set wherever it is written to below.
        left = item ? UserStatus::IntOf(*item, "cnt") : 0;
        // Full stamina is tested before the count, so a full player without items hears that
        // stamina is full, and nothing is spent.
        if (UserStatus::IntOf(user, "rdst") >= UserStatus::MaxRaidStamina) {
            refused = ApMax;
            return;
        }
        if (left < *cnt) {
            refused = ShortageOfItem;
            return;
        }
        // Only what fills BP is used; the rest stays with the player, and the
        // answer's count tells the client so.
        auto const spent = std::min<int64_t>(*cnt, UserStatus::MaxRaidStamina - UserStatus::IntOf(user, "rdst"));
        // With a limit of 5, stamina 3, 4 items asked and 10 held, min(4, 5 - 3) = 2 are spent and
        // 8 are left.
        left -= spent;
        (*item)["cnt"] = left;
        UserStatus::AddRaidStamina(user, spent, now);
        // Taken after the stamina was added and while the sections are still at hand, so the
        // answer shows the new value and its countdown.
        profile = UserStatus::Profile(call.fixtures, *caller.account, sections, now);
    });
    if (refused)
        return CallFields::Refuse(call, *refused == ApMax ? "raid stamina is full" : "not enough items", *refused);
    auto& object = answer.Edit();
    object["rdst"] = UserStatus::IntOf(profile, "rdst");
    object["rdst_sec"] = UserStatus::IntOf(profile, "rdst_sec");
    object["ils"] = boost::json::array { boost::json::object { { "iid", *iid }, { "cnt", left } } };
    return answer;
}

Answer RaidHandlers::RaidResultConfirm(ApiCall const& call)
{
    auto named = RaidCallerOf(call);
    if (named.caller.refused)
        return std::move(*named.caller.refused);
    auto answer = ApiHandlers::FixtureAnswer(call);
    // The flag is set only for a successful answer; RaidInfo then gives it back as "result_flg".
    if (answer.Succeeded())
        call.players.Change(named.caller.account->playerId, [](boost::json::object& sections) { RaidSection(sections)["result_flg"] = 1; });
    return answer;
}

Answer RaidHandlers::RaidShopList(ApiCall const& call)
{
    return WithSection(call, [](boost::json::object& answer, boost::json::object const& section) {
        if (auto const* points = section.if_contains("rcnt"))
            answer["rcnt"] = *points;
        // The whole list is replaced by the player's own, not merged line by line with the
        // fixture's.
        if (auto const* lines = section.if_contains("shop"))
            answer["ls"] = *lines;
    });
}

boost::json::object RaidHandlers::FreshSection()
{
    // These zeros are real values, so SeedRaid leaves them alone and the fixture's points and
    // total do not reach the new player. "gsc", the shop and the bosses are left out here and
    // filled in by SeedRaid. The history key makes RaidHistoryList drop the fixture's rows.
    boost::json::object section { { "rcnt", 0 }, { "ttlsc", 0 }, { "grk", 0 }, { "girk", 0 }, { "irk", 0 }, { OwnHistoryKey, 1 } };
    // No own boss until a box spawns one, so nothing counts down to an escape.
    section["own"] = boost::json::object { { "irbid", 0 }, { "ichid", 0 }, { "ibhp", 0 }, { "ibmhp", 0 } };
    section["e_at"] = 0;
    return section;
}

boost::json::object& RaidHandlers::SeedRaid(boost::json::object& sections, FixtureStore const& fixtures)
{
    auto& section = RaidSection(sections);
    // The three keys are tested because each may have come from somewhere else: a fresh section
    // has "rcnt" but neither shop nor bosses. Below, just what is missing is filled in, so calling
    // this again does not reset anything.
    if (section.contains("rcnt") && section.contains("shop") && section.contains("bosses"))
        return section;
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    for (auto const* key : { "rcnt", "ttlsc", "gsc" })
        if (!section.contains(key))
            section[key] = UserStatus::IntOf(raid, key);
    if (!section.contains("shop")) {
        auto const shop = MasterRows::Fixture(fixtures, "RaidShopList");
        auto const* lines = shop ? shop->if_contains("ls") : nullptr;
        // Without a usable fixture the shop is stored as an empty list, and since the key then
        // exists, later calls keep it.
        section["shop"] = lines && lines->is_array() ? lines->as_array() : boost::json::array();
    }
    ObjectIn(section, "bosses");
    return section;
}

// Gives 0 when the RaidInfo fixture is missing.
int64_t RaidHandlers::PointItemId(FixtureStore const& fixtures)
{
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo");
    return raid ? UserStatus::IntOf(*raid, "riid") : 0;
}

RaidHandlers::Opponent RaidHandlers::OpponentOf(boost::json::object& sections, FixtureStore const& fixtures, int64_t rbid, int64_t chapterId,
    ServerTime const& time, std::optional<int64_t> phase)
{
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo");
    if (!raid)
        return { std::nullopt, ResultCode::DB };
    // A phase handed in by the caller wins over the fixture's. This comes before seeding, so a
    // start outside the live phase leaves the sections untouched.
    if (phase.value_or(UserStatus::IntOf(*raid, "phase")) != LivePhase)
        return { std::nullopt, OutsideRaidSubjugationPeriod };
    auto& section = SeedRaid(sections, fixtures);
    RaidClock::Keep(section, fixtures, time);
    // A group boss before its spawn moment is treated like an unknown one. Keep has run by now, so
    // the boss read here already carries an escape that has come due.
    auto boss = RaidClock::IsThere(section, fixtures, time, rbid) ? BossOf(section, fixtures, rbid) : std::nullopt;
    // The boss must belong to the chapter that was started; a known boss under another chapter
    // gets the same refusal as an unknown one.
    if (!boss || UserStatus::IntOf(*boss, "chid") != chapterId)
        return { std::nullopt, InvalidRaidBossUniqueId };
    switch (UserStatus::IntOf(*boss, "bst")) {
    case Defeated:
        return { std::nullopt, RaidBossSubdue };
    case Escaped:
        return { std::nullopt, RaidBossEscaped };
    default:
        // The boss goes back with code 0; in the refusals above it is empty and the code gives the
        // reason.
        return { std::move(boss), 0 };
    }
}

boost::json::object RaidHandlers::Fight(
    boost::json::object& sections, FixtureStore const& fixtures, Fighter const& fighter, int64_t rbid, int64_t damage, ServerTime const& time)
{
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    auto& section = SeedRaid(sections, fixtures);
    // A battle takes time, so the clock is kept again here: a boss that escaped after OpponentOf
    // let the battle start must not lose HP.
    RaidClock::Keep(section, fixtures, time);
    auto& bosses = ObjectIn(section, "bosses");
    auto const key = std::to_string(rbid);
    // The first battle copies the fixture's boss into the section. From then on BossOf finds this
    // copy, and damage adds up on it.
    if (!bosses.contains(key))
        if (auto boss = FixtureBoss(fixtures, rbid))
            bosses[key] = std::move(*boss);
    // Looked up after the insertion, which may have moved the entries. An id that neither the
    // section nor the fixture knows leaves `boss` null.
    auto* found = bosses.if_contains(key);
    auto* boss = found && found->is_object() ? &found->as_object() : nullptr;

    // A boss defeated or escaped since the battle began takes no damage; the
    // battle still earns its score and points.
    bool const counts = boss && UserStatus::IntOf(*boss, "bst") == InCombat;
    // Damage stops at the HP left: 5000 against 1200 HP deals 1200. When the boss no longer
    // counts, nothing limits it and the full 5000 is scored.
    int64_t const dealt = counts ? std::min(damage, std::max<int64_t>(UserStatus::IntOf(*boss, "bhp"), 0)) : damage;
    int64_t const score = dealt / 10;
    int64_t const groupBonus = UserStatus::IntOf(raid, "gbns");
    // The bonus depends on the raid the boss belongs to; the running raid's id stands in when
    // there is no boss.
    int64_t const partyBonus = PartyScoreBonus(sections, fixtures, fighter.deck, boss ? UserStatus::IntOf(*boss, "rdid") : UserStatus::IntOf(raid, "rdid"));
    // Both bonuses are percentages, added before they are applied, and each division drops the
    // remainder. For 1200 dealt the score is 120; with 10 and 25 percent the bonus is 120 * 35 /
    // 100 = 42, so 162 is gained, worth 16 points.
    int64_t const bonus = score * (groupBonus + partyBonus) / 100;
    int64_t const gained = score + bonus;
    int64_t const points = gained / 10;
    section["rcnt"] = Capped(UserStatus::IntOf(section, "rcnt") + points);
    section["ttlsc"] = UserStatus::IntOf(section, "ttlsc") + gained;
    section["gsc"] = UserStatus::IntOf(section, "gsc") + gained;

    if (counts) {
        auto& fought = *boss;
        fought["bhp"] = UserStatus::IntOf(fought, "bhp") - dealt;
        fought["ttldmg"] = UserStatus::IntOf(fought, "ttldmg") + dealt;
        fought["dmgsc"] = UserStatus::IntOf(fought, "dmgsc") + score;
        fought["getsc"] = UserStatus::IntOf(fought, "getsc") + gained;
        fought["getpt"] = UserStatus::IntOf(fought, "getpt") + points;
        // Ranked by the damage actually dealt, so an overkill does not lift the fighter's place.
        fought["dmgrk"] = RankDamage(fought, fighter, dealt);
        auto const* name = fighter.info.if_contains("nnm");
        boost::json::object player { { "pid", fighter.playerId }, { "nnm", name ? *name : boost::json::value("") }, { "sc", fought["getsc"] } };
        // The best fighter changes only when this one now leads; otherwise the earlier entry
        // stays.
        if (UserStatus::IntOf(fought, "dmgrk") == 1)
            fought["mvp"] = player;
        // `dealt` was limited to the HP left, so the HP lands on exactly 0 and not below. The
        // defeat is recorded in that battle alone, because afterwards the boss no longer counts as
        // in combat.
        if (UserStatus::IntOf(fought, "bhp") == 0) {
            fought["bst"] = Defeated;
            fought["last"] = player;
        }
    }
    // A boss that could not be found is reported as escaped. "flg" tells whether the damage
    // reached the boss, which the score alone does not show.
    return boost::json::object { { "rbid", rbid }, { "bst", boss ? UserStatus::IntOf(*boss, "bst") : Escaped }, { "flg", counts ? 1 : 0 },
        { "bdmg", dealt }, { "sc", score }, { "bnssc", bonus }, { "g_bns", groupBonus }, { "u_bns", partyBonus }, { "a_bns", 0 },
        { "getsc", gained }, { "getpt", points }, { "ttlsc", section["ttlsc"] }, { "riid", UserStatus::IntOf(raid, "riid") },
        { "rcnt", section["rcnt"] } };
}

// The help list and the battle history.
namespace {

// The player's raid section with every clock kept, as of now.
boost::json::object KeptSection(ApiCall const& call, uint32_t playerId)
{
    boost::json::object kept;
    call.players.Change(playerId, [&](boost::json::object& sections) {
        auto& section = RaidSection(sections);
        RaidClock::Keep(section, call.fixtures, call.time);
        RaidClock::KeepHelp(section, call.fixtures, call.time);
        // Copied inside the Change, after both clocks ran, so the caller reads exactly the moments
        // that were just stored.
        kept = section;
    });
    return kept;
}

// The array counterpart of ObjectIn, with the same limit on how long the reference holds.
boost::json::array& ArrayIn(boost::json::object& parent, std::string_view key)
{
    auto& value = parent[key];
    if (!value.is_array())
        value = boost::json::array();
    return value.as_array();
}

// A fought boss as a history row: the record's keys and its end time.
boost::json::object HistoryRow(boost::json::object const& boss, bool group)
{
    boost::json::object row;
    for (auto const* key : { "rbid", "rdid", "chid", "bst", "bhp", "bmhp", "ttldmg", "dmgsc", "getsc", "getpt" })
        row[key] = UserStatus::IntOf(boss, key);
    // The text is empty while the boss is still fought, so such a row has no end time.
    row["edt"] = RaidClock::EndText(boss);
    // A group row carries its bonus, an individual row its owner; an owner that is not an object
    // is left out.
    if (group)
        row["getbns"] = UserStatus::IntOf(boss, "getbns");
    else if (auto const* owner = boss.if_contains("owner"); owner && owner->is_object())
        row["owner"] = *owner;
    return row;
}

}

Answer RaidHandlers::RaidHelpList(ApiCall const& call)
{
    auto named = RaidCallerOf(call);
    if (named.caller.refused)
        return std::move(*named.caller.refused);
    // The clocks are kept even if the fixture's answer then fails, so an escape moment is fixed at
    // the first request.
    auto const section = KeptSection(call, named.caller.account->playerId);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (answer.Succeeded())
        RaidClock::LayHelpList(ArrayIn(answer.Edit(), "ls"), section, call.time);
    return answer;
}

Answer RaidHandlers::RaidHistoryList(ApiCall const& call)
{
    auto named = RaidCallerOf(call);
    if (named.caller.refused)
        return std::move(*named.caller.refused);
    auto const section = KeptSection(call, named.caller.account->playerId);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto& object = answer.Edit();
    auto& group = ArrayIn(object, "gpls");
    auto& individual = ArrayIn(object, "ils");
    // For a player who started with a fresh section the fixture's rows would be battles they never
    // fought, so both lists are emptied before their own bosses go in.
    if (UserStatus::IntOf(section, OwnHistoryKey) == 1) {
        group.clear();
        individual.clear();
    }
    // Both lists are searched, so a boss the fixture already lists is not added again, and the
    // fixture's row is the one that stays.
    auto const listed = [&](int64_t rbid) {
        auto const names = [rbid](boost::json::value const& row) { return row.is_object() && UserStatus::IntOf(row.as_object(), "rbid") == rbid; };
        return std::ranges::any_of(group, names) || std::ranges::any_of(individual, names);
    };
    auto const* bosses = section.if_contains("bosses");
    if (!bosses || !bosses->is_object())
        return answer;
    for (auto const& [key, value] : bosses->as_object()) {
        if (!value.is_object() || listed(UserStatus::IntOf(value.as_object(), "rbid")))
            continue;
        bool const isGroup = UserStatus::IntOf(value.as_object(), "cg") != IndividualBoss;
        (isGroup ? group : individual).push_back(HistoryRow(value.as_object(), isGroup));
    }
    return answer;
}

namespace {

constexpr int64_t RaidScoreUpAbility = 3003;
// Sub-abilities chained deeper than this are master data gone wrong.
constexpr std::size_t MaxAbilityDepth = 16;

// Reads ids from comma-separated text. Characters that are not digits are passed over and an item
// without digits gives no id, so "101, ,102" gives 101 and 102. A value that is not text gives an
// empty list.
std::vector<int64_t> IdList(boost::json::object const& row, std::string_view key)
{
    std::vector<int64_t> ids;
    auto const* value = row.if_contains(key);
    if (!value || !value->is_string())
        return ids;
    std::string_view list = value->as_string();
    while (!list.empty()) {
        auto const comma = list.find(',');
        // Without a comma the position is npos, and substr then takes the whole rest; the last
        // step below empties the list and ends the loop.
        auto const item = list.substr(0, comma);
        int64_t id = 0;
        bool any = false;
        for (char c : item) {
            if (c >= '0' && c <= '9') {
                id = id * 10 + (c - '0');
                any = true;
            }
        }
        if (any)
            ids.push_back(id);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return ids;
}

bool RaisesRaidScore(boost::json::object const& ability, int64_t raidId)
{
    if (UserStatus::IntOf(ability, "ability_type") != RaidScoreUpAbility)
        return false;
    // The raid has to be named in the list; an empty list raises the score of no raid.
    auto const raids = IdList(ability, "raid_ids");
    return std::find(raids.begin(), raids.end(), raidId) != raids.end();
}

// The sub-abilities' raid score values, each counted where the chain reaches it; a cycle stops at its repeat.
int64_t SubAbilityScoreUp(FixtureStore const& fixtures, boost::json::object const& ability, int64_t raidId, std::vector<int64_t>& path)
{
    // The path begins with the unit's own ability, so sub-abilities are followed while it holds up
    // to 16 ids and ignored at 17.
    if (path.size() > MaxAbilityDepth)
        return 0;
    int64_t total = 0;
    for (auto const id : IdList(ability, "sub_ability_ids")) {
        // Only the ids on the way down to here are tested, not all those seen so far. If A leads
        // to B and C and both lead to D, D counts twice; if D leads back to A, that step is
        // skipped.
        if (std::find(path.begin(), path.end(), id) != path.end())
            continue;
        auto const sub = MasterRows::Row(fixtures, "SpecialAbilityMst", "special_ability_id", id);
        if (!sub)
            continue;
        if (RaisesRaidScore(*sub, raidId))
            total += UserStatus::IntOf(*sub, "effect_value");
        // The ability is followed further even when it does not raise the score itself, as one
        // below it may. It is on the path only during that descent and is taken off again, so the
        // next branch can reach it too.
        path.push_back(id);
        total += SubAbilityScoreUp(fixtures, *sub, raidId, path);
        path.pop_back();
    }
    return total;
}

}

// Gives percentage points, which Fight adds to the group bonus.
int64_t RaidHandlers::PartyScoreBonus(boost::json::object& sections, FixtureStore const& fixtures, std::vector<int64_t> const& deck, int64_t raidId)
{
    auto& units = PlayerLists::Seed(sections, fixtures, PlayerLists::Units);
    auto const ranks = MasterRows::Rows(fixtures, "UnitRankMst");
    int64_t total = 0;
    for (auto const tuid : deck) {
        // An id of 0 or less is not looked up, and a unit the player does not have adds nothing.
        auto const* unit = tuid > 0 ? PlayerLists::Find(units, "tuid", tuid) : nullptr;
        if (!unit)
            continue;
        auto const unitId = UserStatus::IntOf(*unit, "uid");
        auto const master = MasterRows::Row(fixtures, "UnitMst", "unit_id", unitId);
        auto const abilityId = master ? UserStatus::IntOf(*master, "ability_id") : 0;
        auto const ability = abilityId ? MasterRows::Row(fixtures, "SpecialAbilityMst", "special_ability_id", abilityId) : std::nullopt;
        if (!ability)
            continue;
        if (RaisesRaidScore(*ability, raidId)) {
            // The rate depends on both the unit and its current rank. Without a matching row or a
            // numeric rate the factor is 0: the unit's own ability then adds nothing, while its
            // sub-abilities still count below.
            auto const rank = std::find_if(ranks.begin(), ranks.end(), [&](auto const& row) {
                return UserStatus::IntOf(row, "unit_id") == unitId && UserStatus::IntOf(row, "rank") == UserStatus::IntOf(*unit, "rk");
            });
            auto const* rate = rank == ranks.end() ? nullptr : rank->if_contains("ability_rate");
            double const factor = rate && rate->is_number() ? rate->to_number<double>() : 0.0;
            // Rounded down for each unit before adding: a rate of 1.5 on a value of 5 gives 7, so
            // two such units give 14, not 15.
            total += static_cast<int64_t>(std::floor(factor * static_cast<double>(UserStatus::IntOf(*ability, "effect_value"))));
        }
        // Starts with the unit's own ability, so a chain that leads back to it does not count it
        // again. Sub-abilities add their plain value, without the rank's rate.
        std::vector<int64_t> path { abilityId };
        total += SubAbilityScoreUp(fixtures, *ability, raidId, path);
    }
    return total;
}

}
