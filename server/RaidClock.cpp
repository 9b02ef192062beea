#include "server/RaidClock.h"

#include "server/MasterRows.h"
#include "server/ServerTime.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace Brenmar::Server {

namespace {

constexpr int64_t Escaped = 2;
constexpr int64_t InCombat = 3;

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

bool Spawned(boost::json::object const& section, int64_t now)
{
    auto const* at = section.if_contains("spw_at");
    return !at || !at->is_int64() || at->as_int64() <= now;
}

bool EscapedBy(boost::json::object const& section, int64_t now)
{
    auto const* at = section.if_contains("e_at");
    return at && at->is_int64() && at->as_int64() <= now;
}

}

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
    if (!EscapedBy(section, now) || UserStatus::IntOf(section, "e_at") <= 0)
        return;
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    auto const own = UserStatus::IntOf(raid, "irbid");
    if (own <= 0)
        return;
    auto& bosses = section["bosses"];
    if (!bosses.is_object())
        bosses = boost::json::object();
    auto& kept = bosses.as_object();
    auto const key = std::to_string(own);
    if (!kept.contains(key)) {
        // Never fought: the fixture's boss, escaped.
        auto fixture = MasterRows::Fixture(fixtures, "RaidBossInfo");
        auto const* list = fixture ? fixture->if_contains("bosses") : nullptr;
        if (list && list->is_array())
            for (auto const& boss : list->as_array())
                if (boss.is_object() && UserStatus::IntOf(boss.as_object(), "rbid") == own)
                    kept[key] = boss.as_object();
    }
    if (auto* boss = kept.if_contains(key); boss && boss->is_object() && UserStatus::IntOf(boss->as_object(), "bst") == InCombat)
        boss->as_object()["bst"] = Escaped;
}

void RaidClock::LayRaidInfo(boost::json::object& answer, boost::json::object const& section, ServerTime const& time)
{
    auto const now = EpochSeconds(time);
    answer["spw_sec"] = Left(section, "spw_at", now);
    if (!Spawned(section, now)) {
        for (auto const* key : { "grbid", "gchid", "gbhp", "gbmhp" })
            answer[key] = 0;
    }
    answer["e_sec"] = Left(section, "e_at", now);
    if (EscapedBy(section, now) && UserStatus::IntOf(section, "e_at") > 0) {
        for (auto const* key : { "irbid", "ichid", "ibhp", "ibmhp" })
            answer[key] = 0;
    }
}

void RaidClock::LayBoss(boost::json::object& boss, boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time)
{
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    auto const now = EpochSeconds(time);
    auto const rbid = UserStatus::IntOf(boss, "rbid");
    if (rbid == UserStatus::IntOf(raid, "grbid"))
        boss["spw_sec"] = Left(section, "spw_at", now);
    if (rbid == UserStatus::IntOf(raid, "irbid") && UserStatus::IntOf(section, "e_at") > 0)
        boss["e_sec"] = Left(section, "e_at", now);
}

bool RaidClock::IsThere(boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time, int64_t rbid)
{
    auto const raid = MasterRows::Fixture(fixtures, "RaidInfo").value_or(boost::json::object());
    return rbid != UserStatus::IntOf(raid, "grbid") || Spawned(section, EpochSeconds(time));
}

void RaidClock::LayBadge(
    boost::json::object& answer, boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time, std::optional<int64_t> phase)
{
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
        boss["end_at"] = escaped && moment > 0 ? std::min(moment, now) : now;
    }
}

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

std::string RaidClock::EndText(boost::json::object const& boss)
{
    auto const* at = boss.if_contains("end_at");
    if (UserStatus::IntOf(boss, "bst") == InCombat || !at || !at->is_int64())
        return {};
    return ServerTime::Format(std::chrono::system_clock::time_point(std::chrono::seconds(at->as_int64())));
}

}
