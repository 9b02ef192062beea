/*
 * Turns the fixtures' countdowns in seconds into fixed moments stored in a section object, then
 * lays the time left, and what has spawned, escaped or been fought, over answers. Keep, KeepHelp
 * and SpawnOwn write the section; the Lay methods read it and change only the answer they are
 * given. They share its keys spw_at, e_at, own, bosses and help_e_at, so Keep and KeepHelp must
 * have run before the Lay methods have moments to count down to. Keep should also precede
 * KeepHelp, which stamps an end time on a boss only once its bst has left combat.
 */
#include "server/RaidClock.h"

#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/ServerTime.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace Brenmar::Server {

namespace {

// Values of bst. Time alone only ever moves a boss from InCombat to Escaped; a boss with some
// other bst keeps it when its moment passes.
constexpr int64_t Escaped = 2;
constexpr int64_t InCombat = 3;

// Stored moments are whole epoch seconds, so they can be compared with this directly and survive
// between calls; EndText converts them back the same way.
int64_t EpochSeconds(ServerTime const& time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.Now().time_since_epoch()).count();
}

// Seconds from now to the section's moment, never below 0; none without one.
int64_t Left(boost::json::object const& section, char const* key, int64_t now)
{
    auto const* at = section.if_contains(key);
    return at && at->is_int64() ? std::max<int64_t>(at->as_int64() - now, 0) : 0;
}

// A missing moment counts as spawned, the opposite of EscapedBy, where a missing moment means not
// escaped.
bool Spawned(boost::json::object const& section, int64_t now)
{
    auto const* at = section.if_contains("spw_at");
    return !at || !at->is_int64() || at->as_int64() <= now;
}

// A stored e_at of 0 also passes this test, since 0 <= now. Keep uses 0 for no escape at all, so
// callers that act on a real escape check e_at > 0 as well.
bool EscapedBy(boost::json::object const& section, int64_t now)
{
    auto const* at = section.if_contains("e_at");
    return at && at->is_int64() && at->as_int64() <= now;
}

constexpr int64_t LivePhase = 2;
constexpr int64_t SpawnEscapeSeconds = 3600;

// The own boss a box spawned, else the fixture's.
int64_t OwnBossId(boost::json::object const& section, boost::json::object const& raid)
{
    auto const* own = section.if_contains("own");
    return own && own->is_object() ? UserStatus::IntOf(own->as_object(), "irbid") : UserStatus::IntOf(raid, "irbid");
}

// Returns a copy, so callers can edit the boss or move it into the section while the fixture keeps
// its values.
std::optional<boost::json::object> FixtureBoss(FixtureStore const& fixtures, int64_t rbid)
{
    auto fixture = MasterRows::Fixture(fixtures, "RaidBossInfo");
    auto const* list = fixture ? fixture->if_contains("bosses") : nullptr;
    if (list && list->is_array())
        for (auto const& boss : list->as_array())
            if (boss.is_object() && UserStatus::IntOf(boss.as_object(), "rbid") == rbid)
                return boss.as_object();
    return std::nullopt;
}

// The reference points into the section's own storage. Adding a new key to the section can move
// that storage, so finish with the reference first.
boost::json::object& KeptBosses(boost::json::object& section)
{
    auto& bosses = section["bosses"];
    if (!bosses.is_object())
        bosses = boost::json::object();
    return bosses.as_object();
}

}

// Each moment is set once, on the first call that finds it missing. With e_sec 600 first seen at
// 1000, e_at becomes 1600 and stays there, so later calls count down instead of restarting.
void RaidClock::Keep(boost::json::object& section, FixtureStore const& fixtures, ServerTime const& time)
{
    auto const now = EpochSeconds(time);
    if (!section.contains("spw_at") || !section.contains("e_at")) {
        auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
        if (!section.contains("spw_at"))
            section["spw_at"] = now + std::max<int64_t>(UserStatus::IntOf(raid, "spw_sec"), 0);
        if (!section.contains("e_at")) {
            auto const escape = UserStatus::IntOf(raid, "e_sec");
            section["e_at"] = UserStatus::IntOf(raid, "irbid") > 0 && escape > 0 ? now + escape : 0;
        }
    }
    // Past this point the own boss has really escaped: its moment is set and has gone by.
    if (!EscapedBy(section, now) || UserStatus::IntOf(section, "e_at") <= 0)
        return;
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    auto const own = OwnBossId(section, raid);
    if (own <= 0)
        return;
    auto& kept = KeptBosses(section);
    auto const key = std::to_string(own);
    if (!kept.contains(key)) {
        // Never fought: the fixture's boss, escaped.
        if (auto boss = FixtureBoss(fixtures, own))
            kept[key] = std::move(*boss);
    }
    // Looked up again because the insert above may have just added it. Only a fight still open is
    // closed; a boss already defeated keeps its bst.
    if (auto* boss = kept.if_contains(key); boss && boss->is_object() && UserStatus::IntOf(boss->as_object(), "bst") == InCombat)
        boss->as_object()["bst"] = Escaped;
}

// Order matters: the section's own boss first replaces the fixture's fields, and only then does an
// escape zero them. The other way round, an escaped boss would reappear.
void RaidClock::LayRaidInfo(boost::json::object& answer, boost::json::object const& section, ServerTime const& time)
{
    auto const now = EpochSeconds(time);
    answer["spw_sec"] = Left(section, "spw_at", now);
    // Until the spawn moment the boss is hidden by zero ids and HP, while spw_sec above still
    // tells how long remains.
    if (!Spawned(section, now)) {
        for (auto const* key : { "grbid", "gchid", "gbhp", "gbmhp" })
            answer[key] = 0;
    }
    if (auto const* own = section.if_contains("own"); own && own->is_object())
        for (auto const& [key, value] : own->as_object())
            answer[key] = value;
    answer["e_sec"] = Left(section, "e_at", now);
    if (EscapedBy(section, now) && UserStatus::IntOf(section, "e_at") > 0) {
        for (auto const* key : { "irbid", "ichid", "ibhp", "ibmhp" })
            answer[key] = 0;
    }
}

// Ids are compared with the untouched fixture, not with an answer from LayRaidInfo, whose ids may
// have been zeroed. Without a real escape moment the boss keeps the e_sec it came with.
void RaidClock::LayBoss(boost::json::object& boss, boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time)
{
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    auto const now = EpochSeconds(time);
    auto const rbid = UserStatus::IntOf(boss, "rbid");
    if (rbid == UserStatus::IntOf(raid, "grbid"))
        boss["spw_sec"] = Left(section, "spw_at", now);
    // The own boss a box spawned counts down to the same moment as the reception's.
    if (rbid == OwnBossId(section, raid) && UserStatus::IntOf(section, "e_at") > 0)
        boss["e_sec"] = Left(section, "e_at", now);
}

// Only the boss named by grbid can be absent, and only before its spawn moment; other ids give
// true, known or not.
bool RaidClock::IsThere(boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time, int64_t rbid)
{
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    return rbid != UserStatus::IntOf(raid, "grbid") || Spawned(section, EpochSeconds(time));
}

void RaidClock::LayBadge(
    boost::json::object& answer, boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time, std::optional<int64_t> phase)
{
    // A local copy: LayRaidInfo adjusts it first, so the ids copied into the badge below are
    // already zero for a boss not yet spawned or already escaped.
    auto raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    LayRaidInfo(raid, section, time);
    answer["raid_phase"] = phase ? *phase : UserStatus::IntOf(raid, "phase");
    answer["rdid"] = UserStatus::IntOf(raid, "rdid");
    answer["raid_entry"] = UserStatus::IntOf(section, "entry") == 1 ? 1 : 0;
    for (auto const* key : { "grbid", "gchid", "spw_sec", "irbid", "ichid", "e_sec" })
        answer[key] = UserStatus::IntOf(raid, key);
}

// The help list and the battle history.
namespace {


// Never returns null: a missing or non-object value is replaced by an empty object.
boost::json::object* ObjectAt(boost::json::object& parent, std::string_view key)
{
    auto& value = parent[key];
    if (!value.is_object())
        value = boost::json::object();
    return &value.as_object();
}

// The player's part of a boss once fought, for a row that names it.
constexpr char const* FoughtKeys[] = { "bst", "bhp", "ttldmg", "dmgsc", "getsc", "getpt" };

}

// Gives each help row a fixed moment on first sight, then closes kept bosses whose moment has
// passed and stamps end_at once on those no longer in combat.
void RaidClock::KeepHelp(boost::json::object& section, FixtureStore const& fixtures, ServerTime const& time)
{
    auto const now = EpochSeconds(time);
    auto& moments = *ObjectAt(section, "help_e_at");
    auto const help = MasterRows::Fixture(fixtures, "RaidHelpList").value_or(boost::json::object());
    if (auto const* rows = help.if_contains("ls"); rows && rows->is_array()) {
        for (auto const& row : rows->as_array()) {
            if (!row.is_object())
                continue;
            auto const key = std::to_string(UserStatus::IntOf(row.as_object(), "rbid"));
            if (!moments.contains(key))
                moments[key] = now + std::max<int64_t>(UserStatus::IntOf(row.as_object(), "e_sec"), 0);
        }
    }
    auto* bosses = section.if_contains("bosses");
    if (!bosses || !bosses->is_object())
        return;
    for (auto& [key, value] : bosses->as_object()) {
        if (!value.is_object())
            continue;
        auto& boss = value.as_object();
        auto const* at = moments.if_contains(key);
        // 0 stands for no help moment, as with the own boss, which then falls back to the
        // section's e_at.
        int64_t const escape = at && at->is_int64() ? at->as_int64() : 0;
        if (escape > 0 && escape <= now && UserStatus::IntOf(boss, "bst") == InCombat)
            boss["bst"] = Escaped;
        if (boss.contains("end_at") || UserStatus::IntOf(boss, "bst") == InCombat)
            continue;
        // An escape ends at its moment (a helped boss's row's, else the own
        // boss's); a defeat when it is first seen.
        int64_t const own = UserStatus::IntOf(section, "e_at");
        int64_t const moment = escape > 0 ? escape : own;
        bool const escaped = UserStatus::IntOf(boss, "bst") == Escaped;
        // For a moment of 1600 first seen at 2000, an escaped boss gets 1600 and a defeated one
        // 2000. The min keeps the end out of the future, for instance when SpawnOwn has since
        // moved e_at to a new boss's escape.
        boss["end_at"] = escaped && moment > 0 ? std::min(moment, now) : now;
    }
}

// The fought fields go in before the escape test, so a boss already defeated is not turned into an
// escaped one when its time runs out. A row without a stored moment keeps its own e_sec.
void RaidClock::LayHelpList(boost::json::array& rows, boost::json::object const& section, ServerTime const& time)
{
    auto const now = EpochSeconds(time);
    auto const* moments = section.if_contains("help_e_at");
    auto const* bosses = section.if_contains("bosses");
    for (auto& value : rows) {
        if (!value.is_object())
            continue;
        auto& row = value.as_object();
        auto const key = std::to_string(UserStatus::IntOf(row, "rbid"));
        if (bosses && bosses->is_object())
            if (auto const* boss = bosses->as_object().if_contains(key); boss && boss->is_object())
                for (auto const* field : FoughtKeys)
                    if (auto const* fought = boss->as_object().if_contains(field))
                        row[field] = *fought;
        auto const* at = moments && moments->is_object() ? moments->as_object().if_contains(key) : nullptr;
        int64_t const left = at && at->is_int64() ? std::max<int64_t>(at->as_int64() - now, 0) : UserStatus::IntOf(row, "e_sec");
        row["e_sec"] = left;
        if (left == 0 && UserStatus::IntOf(row, "bst") == InCombat)
            row["bst"] = Escaped;
    }
}

// Empty while the fight is open or before KeepHelp has stamped end_at.
std::string RaidClock::EndText(boost::json::object const& boss)
{
    auto const* at = boss.if_contains("end_at");
    if (UserStatus::IntOf(boss, "bst") == InCombat || !at || !at->is_int64())
        return {};
    return ServerTime::Format(std::chrono::system_clock::time_point(std::chrono::seconds(at->as_int64())));
}

// Returns nothing, and adds no boss, outside the live phase, while the current own boss is still
// being fought, or when the fixture has no boss to copy. Otherwise the new boss becomes the
// section's own.
std::optional<boost::json::object> RaidClock::SpawnOwn(boost::json::object& section, FixtureStore const& fixtures, ServerTime const& time,
    std::optional<int64_t> phase, boost::json::object const& owner)
{
    // Runs first so that an own boss whose time is up is marked Escaped before its place is taken.
    Keep(section, fixtures, time);
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    if ((phase ? *phase : UserStatus::IntOf(raid, "phase")) != LivePhase)
        return std::nullopt;
    auto const now = EpochSeconds(time);
    auto& kept = KeptBosses(section);
    if (auto const current = OwnBossId(section, raid); current > 0 && !EscapedBy(section, now)) {
        // The kept copy wins over the fixture because it holds the result of the fight; a boss
        // defeated before its escape moment therefore doesn't block a new one.
        auto const* keptBoss = kept.if_contains(std::to_string(current));
        auto const boss = keptBoss && keptBoss->is_object() ? std::optional(keptBoss->as_object()) : FixtureBoss(fixtures, current);
        if (boss && UserStatus::IntOf(*boss, "bst") == InCombat)
            return std::nullopt;
    }
    // The new boss takes the shape of the raid's own boss (chapter, HP).
    auto boss = FixtureBoss(fixtures, UserStatus::IntOf(raid, "irbid"));
    if (!boss)
        return std::nullopt;
    // The new id is one above the highest in both the fixture and the kept bosses: with 1 to 4 in
    // the fixture and 5 kept, it is 6. Otherwise it could overwrite a kept boss under the same
    // key.
    int64_t rbid = 0;
    auto fixture = MasterRows::Fixture(fixtures, "RaidBossInfo");
    if (auto const* list = fixture ? fixture->if_contains("bosses") : nullptr; list && list->is_array())
        for (auto const& one : list->as_array())
            rbid = std::max(rbid, one.is_object() ? UserStatus::IntOf(one.as_object(), "rbid") : 0);
    for (auto const& [key, one] : kept)
        rbid = std::max(rbid, one.is_object() ? UserStatus::IntOf(one.as_object(), "rbid") : 0);
    ++rbid;
    auto const escape = UserStatus::IntOf(raid, "e_sec") > 0 ? UserStatus::IntOf(raid, "e_sec") : SpawnEscapeSeconds;
    auto const hp = UserStatus::IntOf(*boss, "bmhp");
    auto const chapter = UserStatus::IntOf(*boss, "chid");
    // Results of the copied boss must not carry over; the fields below likewise reset its fight to
    // full HP and zero damage.
    for (auto const* gone : { "mvp", "last" })
        boss->erase(gone);
    auto& fresh = *boss;
    fresh["rbid"] = rbid;
    fresh["bst"] = InCombat;
    fresh["bhp"] = hp;
    fresh["hpflg"] = 0;
    fresh["spw_sec"] = 0;
    fresh["e_sec"] = escape;
    fresh["owner"] = owner;
    fresh["rnkls"] = boost::json::array();
    for (auto const* key : { "dmgrk", "ttldmg", "dmgsc", "getsc", "getpt" })
        fresh[key] = 0;
    // Done before section["own"] is set, as that insert may invalidate kept. The boss is moved
    // from here, which is why hp and chapter were read earlier.
    kept[std::to_string(rbid)] = std::move(fresh);
    section["own"] = boost::json::object { { "irbid", rbid }, { "ichid", chapter }, { "ibhp", hp }, { "ibmhp", hp } };
    // Replaces the previous boss's moment; left in the past, it would make the next Keep mark the
    // new boss Escaped at once.
    section["e_at"] = now + escape;
    auto const master = MasterRows::Row(fixtures, "RaidMst", "rdid", UserStatus::IntOf(raid, "rdid"));
    return boost::json::object { { "rbid", rbid }, { "chid", chapter }, { "e_sec", escape }, { "bshp", hp },
        { "rdnm", master ? CallFields::Text(*master, "in_bsnm") : std::string() } };
}

}
