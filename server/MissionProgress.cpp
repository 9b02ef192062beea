/*
 * Mission rows start from the MissionList fixture, either as it stands or wiped of progress, and
 * live in one section of the player's data. Advance matches an unachieved row to its MissionMst
 * master by `mid`, adds what a quest did and, at the target, turns the row to Achived with a
 * present id. Take later finds the waiting rows by that id and returns pointers to them with their
 * reward; it leaves `flg` as it is, so marking them received is up to its caller. Answer works on
 * a copy, so its filtering and weekly limit are not stored.
 */
#include "server/MissionProgress.h"

#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/ServerTime.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <string>

namespace Brenmar::Server {

namespace {

// The order here is the order ForEachRow visits, so it also decides which row gets the lower
// present id when one quest completes several.
constexpr std::string_view Lists[] = { "normal", "weekly", "limited" };
constexpr std::string_view Weekly = "weekly";

// The categories of the fixture's masters that quests count.
constexpr int64_t ClearChapter = 10020;
constexpr int64_t DefeatEnemies = 20010;
constexpr int64_t DefeatEnemyKind = 20011;
constexpr int64_t ScoreInChapter = 20040;
// Mission present ids start above the mailbox's.
constexpr int64_t FirstPresentId = 9001;
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

// Answer calls as_array on each list without a check, so a list with no rows must still be there
// as an empty array.
boost::json::object Blank()
{
    boost::json::object missions;
    for (auto list : Lists)
        missions[list] = boost::json::array();
    return missions;
}

// Only the three lists, each an array, whatever the fixture adds.
boost::json::object ListsOf(boost::json::object const& answer)
{
    auto missions = Blank();
    for (auto list : Lists) {
        if (auto const* rows = answer.if_contains(list); rows && rows->is_array())
            missions[list] = *rows;
    }
    return missions;
}

// Both forms: the rows changed in place, or only read.
template<typename Missions, typename Visit>
void ForEachRow(Missions& missions, Visit&& visit)
{
    // Missing or non-array lists and non-object rows are skipped. A visitor may change fields of
    // its row but must not add or remove rows, which would invalidate the running iteration.
    for (auto list : Lists) {
        auto* rows = missions.if_contains(list);
        if (!rows || !rows->is_array())
            continue;
        for (auto& row : rows->as_array()) {
            if (row.is_object())
                visit(list, row.as_object());
        }
    }
}

int64_t NextPresentId(boost::json::object& missions)
{
    // One above the highest `prid` in the three lists, whatever the row's `flg`: with no ids yet
    // the first is 9001, and a second row completed by the same quest gets 9002.
    int64_t next = FirstPresentId;
    ForEachRow(missions, [&](std::string_view, boost::json::object& row) { next = std::max(next, UserStatus::IntOf(row, "prid") + 1); });
    return next;
}

// How far the quest moves a row of this master; none when it does not count.
std::optional<int64_t> ProgressOf(boost::json::object const& master, int64_t progress, MissionProgress::Quest const& quest)
{
    auto const target = UserStatus::IntOf(master, "cntx");
    auto const subject = UserStatus::IntOf(master, "cnty");
    int64_t kills = 0;
    for (auto const& [enemy, count] : quest.kills) {
        // With kills of 3 of enemy 7 and 2 of enemy 9, DefeatEnemies counts 5, while
        // DefeatEnemyKind with `cnty` 9 counts 2.
        if (UserStatus::IntOf(master, "mcg") == DefeatEnemies || enemy == subject)
            kills += count;
    }
    switch (UserStatus::IntOf(master, "mcg")) {
    case ClearChapter:
        return quest.cleared && quest.chapterId == subject ? std::optional<int64_t>(progress + 1) : std::nullopt;
    // Kills count whether or not the quest was cleared, unlike the two chapter categories.
    case DefeatEnemies:
    case DefeatEnemyKind:
        return kills > 0 ? std::optional<int64_t>(progress + kills) : std::nullopt;
    case ScoreInChapter:
        // The best score counts, once it reaches the target.
        if (quest.cleared && quest.score && quest.chapterId == subject && *quest.score >= target)
            return std::max(progress, *quest.score);
        // A score below the target leaves no partial progress: with a target of 5000, a 4000
        // changes nothing.
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

}

boost::json::object& MissionProgress::Seed(boost::json::object& sections, FixtureStore const& fixtures)
{
    // The index operator adds a null when the section is missing, so one test covers both a new
    // section and one of the wrong kind.
    auto& value = sections[Section];
    if (!value.is_object()) {
        auto const fixture = MasterRows::Fixture(fixtures, "MissionList");
        value = fixture ? ListsOf(*fixture) : Blank();
    }
    return value.as_object();
}

boost::json::object MissionProgress::Fresh(FixtureStore const& fixtures)
{
    auto const fixture = MasterRows::Fixture(fixtures, "MissionList");
    auto missions = fixture ? ListsOf(*fixture) : Blank();
    // The fixture's rows may carry progress of their own, which Seed and Current keep; here it is
    // overwritten so the player starts at zero.
    ForEachRow(missions, [](std::string_view, boost::json::object& row) {
        row["prg"] = 0;
        row["flg"] = Unachived;
        row["prid"] = 0;
    });
    return missions;
}

std::optional<boost::json::object> MissionProgress::Current(std::optional<boost::json::object> const& sections, FixtureStore const& fixtures)
{
    // A kept section wins over the fixture and is copied, so reading the missions does not create
    // the section.
    if (auto const* kept = sections ? sections->if_contains(Section) : nullptr; kept && kept->is_object())
        return ListsOf(kept->as_object());
    auto const fixture = MasterRows::Fixture(fixtures, "MissionList");
    if (!fixture)
        return std::nullopt;
    return ListsOf(*fixture);
}

boost::json::object MissionProgress::Answer(boost::json::object missions, std::optional<std::vector<int64_t>> const& named,
    std::chrono::system_clock::time_point now)
{
    auto const weekEnd = ServerTime::Format(WeekEnd(now));
    for (auto list : Lists) {
        auto& rows = missions[list].as_array();
        // No `named` keeps the rows as they are, while a given but empty one removes them all.
        if (named) {
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                           [&](auto const& row) {
                               return !row.is_object()
                                   || std::find(named->begin(), named->end(), UserStatus::IntOf(row.as_object(), "mid")) == named->end();
                           }),
                rows.end());
        }
        if (list == Weekly) {
            for (auto& row : rows)
                row.as_object()["dt"] = weekEnd;
        }
    }
    return missions;
}

std::chrono::system_clock::time_point MissionProgress::WeekEnd(std::chrono::system_clock::time_point now)
{
    auto const seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    constexpr int Monday = 1;
    // The loop runs through day 7 because today may be a Monday already past 04:00. On Monday at
    // 03:00 day 0 matches; at exactly 04:00 the moment is not later than `now`, so day 7 is taken.
    for (int days = 0; days <= 7; ++days) {
        std::tm candidate = local;
        candidate.tm_mday += days;
        candidate.tm_hour = 4;
        candidate.tm_min = 0;
        candidate.tm_sec = 0;
        // -1 lets mktime work out daylight saving for the candidate day, which may differ from
        // today's. mktime also carries a `tm_mday` past the month's end into the next month and
        // fills in `tm_wday`, so the weekday can be tested only after the call.
        candidate.tm_isdst = -1;
        auto const moment = std::mktime(&candidate);
        if (candidate.tm_wday == Monday && moment > seconds)
            return std::chrono::system_clock::from_time_t(moment);
    }
    return now + std::chrono::hours(24 * 7);
}

int64_t MissionProgress::Waiting(boost::json::object const& missions)
{
    int64_t waiting = 0;
    ForEachRow(missions, [&](std::string_view, boost::json::object const& row) {
        waiting += UserStatus::IntOf(row, "flg") == Achived ? 1 : 0;
    });
    return waiting;
}

boost::json::array MissionProgress::Advance(boost::json::object& sections, FixtureStore const& fixtures, Quest const& quest, std::string const& now)
{
    auto masters = MasterRows::Rows(fixtures, "MissionMst");
    // `missions` refers into `sections`, so no section may be added while the rows are being
    // visited.
    auto& missions = Seed(sections, fixtures);
    boost::json::array reached;
    ForEachRow(missions, [&](std::string_view list, boost::json::object& row) {
        if (UserStatus::IntOf(row, "flg") != Unachived)
            return;
        // The weekly limit is the week's end, always ahead; an event's is its own.
        auto const limit = list == Weekly ? std::string() : CallFields::Text(row, "dt");
        // Limits are compared as text, so `now` must come in the same layout as `dt`, with the
        // largest unit first. A row without a limit stays open.
        if (!limit.empty() && limit < now)
            return;
        auto const master = std::find_if(masters.begin(), masters.end(),
            [&](auto const& mission) { return UserStatus::IntOf(mission, "mid") == UserStatus::IntOf(row, "mid"); });
        if (master == masters.end())
            return;
        auto const progress = ProgressOf(*master, UserStatus::IntOf(row, "prg"), quest);
        if (!progress)
            return;
        auto const target = UserStatus::IntOf(*master, "cntx");
        // Progress stops at the target: 8 of 10 plus 5 kills is stored as 10, not 13. A target of
        // zero or less stores 0 and is reached by the first quest that counts.
        row["prg"] = std::min(std::min(*progress, std::max<int64_t>(target, 0)), Int32Max);
        if (UserStatus::IntOf(row, "prg") >= target) {
            row["flg"] = Achived;
            // The id is taken while the row still holds its old `prid`, and the scan only reads,
            // so calling it during the visit is fine.
            row["prid"] = NextPresentId(missions);
            reached.push_back(UserStatus::IntOf(row, "mid"));
        }
    });
    return reached;
}

std::optional<std::vector<MissionProgress::Taken>> MissionProgress::Take(boost::json::object& missions, FixtureStore const& fixtures,
    std::vector<int64_t> const& presentIds)
{
    auto const masters = MasterRows::Rows(fixtures, "MissionMst");
    std::vector<Taken> taken;
    ForEachRow(missions, [&](std::string_view, boost::json::object& row) {
        if (UserStatus::IntOf(row, "flg") != Achived)
            return;
        auto const presentId = UserStatus::IntOf(row, "prid");
        // The search goes over rows rather than ids, so an id given twice still takes its row
        // once.
        if (!presentIds.empty() && std::find(presentIds.begin(), presentIds.end(), presentId) == presentIds.end())
            return;
        auto const master = std::find_if(masters.begin(), masters.end(),
            [&](auto const& mission) { return UserStatus::IntOf(mission, "mid") == UserStatus::IntOf(row, "mid"); });
        // A row without a master has no reward to give. It is left out silently when taking all,
        // but makes the call fail when its id was asked for.
        if (master == masters.end())
            return;
        // The pointer refers into the caller's `missions` and holds only while those arrays do not
        // grow or shrink.
        taken.push_back({ &row, UserStatus::IntOf(*master, "rid"), UserStatus::IntOf(*master, "rcnt") });
    });
    // One unknown id refuses the whole request before the caller has changed a row. With no ids
    // the loop does not run, so nothing waiting gives an empty list, not none.
    for (auto id : presentIds) {
        if (std::none_of(taken.begin(), taken.end(), [&](Taken const& one) { return UserStatus::IntOf(*one.row, "prid") == id; }))
            return std::nullopt;
    }
    return taken;
}

}
