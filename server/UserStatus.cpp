/*
 * Edits a player's changeable profile numbers as JSON fields, in place, in objects the caller
 * passes in. A profile is built in layers: the fixture, then the account's nickname and age, then
 * the stored section. Both staminas run through the same gauge functions, told apart by a constant
 * of field names and rates. A spend or gain recovers the gauge to the given moment, changes the
 * count, then recovers again so that count, wait and start agree.
 */
#include "server/UserStatus.h"

#include "server/MasterRows.h"
#include "server/PlayerState.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Brenmar::Server {

namespace {

// The fields of the profile that requests change; names, comments and age
// stay with the account.
constexpr std::array<std::string_view, 20> StatusKeys {
    "rk", "lv", "staitem", "total_exp", "free_pt", "paid_pt", "st", "st_sec", "max_st", "rdst", "rdst_sec", "best", "today_exp",
    "yesterday_exp", "week_exp", "last_week_exp", "today_rk", "week_rk", "tutorial", "quest_chapter",
};

boost::json::object UserFixture(FixtureStore const& fixtures)
{
    auto object = MasterRows::Fixture(fixtures, "UserInfo").value_or(boost::json::object());
    object.erase("result");
    return object;
}

// Sums are made in 64 bits and then held to 0 … 2147483647, so a counter stops at either end
// instead of wrapping.
int64_t Clamped(int64_t value)
{
    return std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max());
}

// One of the two staminas: its count, the wait for full the client counts
// down, and the moment (seconds since the epoch) its next point started.
struct Gauge {
    std::string_view count;
    std::string_view wait;
    std::string_view started;
    int64_t secondsPerPoint;
    int64_t (*max)(boost::json::object const& user);
};

constexpr Gauge StaminaGauge { "st", "st_sec", "st_from", UserStatus::SecondsPerStamina,
    [](boost::json::object const& user) { return UserStatus::IntOf(user, "max_st"); } };
constexpr Gauge RaidStaminaGauge { "rdst", "rdst_sec", "rdst_from", UserStatus::SecondsPerRaidStamina,
    [](boost::json::object const&) { return UserStatus::MaxRaidStamina; } };

int64_t SecondsOf(UserStatus::Moment moment)
{
    return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

// 17 of 20 points with a wait of 370 at 180 s each: 540 - 370 = 170 s are filled, so the start
// lies 170 s back; 10 s later one point is due, giving 18 and a wait of 360.
void RecoverGauge(boost::json::object& user, Gauge const& gauge, int64_t now)
{
    int64_t const max = gauge.max(user);
    int64_t count = UserStatus::IntOf(user, gauge.count);
    if (count >= max) {
        user[gauge.wait] = 0;
        // The start moves along while full; otherwise an hour at full would hand back 20 stamina
        // right after a spend.
        user[gauge.started] = now;
        return;
    }
    int64_t const per = gauge.secondsPerPoint;
    int64_t started = 0;
    if (auto const* value = user.if_contains(gauge.started); value && value->is_int64()) {
        // A start ahead of `now`, as after the clock was set back, would make the wait longer than
        // the missing points take.
        started = std::min(value->as_int64(), now);
    } else {
        // A profile not timed yet stands as it is now: the part of a point
        // already filled is what the wait shown so far leaves over.
        int64_t const filled = (max - count) * per - UserStatus::IntOf(user, gauge.wait);
        // A wait too long for the missing points counts as nothing filled; one too short leaves
        // the next point a second away.
        started = now - std::clamp<int64_t>(filled, 0, per - 1);
    }
    int64_t const points = (now - started) / per;
    if (points >= max - count) {
        user[gauge.count] = max;
        user[gauge.wait] = 0;
        user[gauge.started] = now;
        return;
    }
    count += points;
    // The start advances by whole points alone, so the rest carries over: after 400 s at 180 s a
    // point, two points come and 40 s stay filled.
    started += points * per;
    user[gauge.count] = count;
    user[gauge.started] = started;
    user[gauge.wait] = (max - count) * per - (now - started);
}

// A refused spend still leaves the gauge recovered. A negative cost is refused too, since it would
// raise the count.
bool SpendGauge(boost::json::object& user, Gauge const& gauge, int64_t cost, int64_t now)
{
    RecoverGauge(user, gauge, now);
    int64_t const count = UserStatus::IntOf(user, gauge.count);
    if (cost < 0 || count < cost)
        return false;
    // From full, the next point starts filling now (Recover set that moment).
    user[gauge.count] = count - cost;
    RecoverGauge(user, gauge, now);
    return true;
}

}

int64_t UserStatus::IntOf(boost::json::object const& object, std::string_view key)
{
    auto const* value = object.if_contains(key);
    if (value && value->is_int64())
        return value->as_int64();
    if (value && value->is_uint64())
        return static_cast<int64_t>(std::min<uint64_t>(value->as_uint64(), std::numeric_limits<int64_t>::max()));
    return 0;
}

boost::json::object& UserStatus::SeedUser(boost::json::object& sections, FixtureStore const& fixtures)
{
    if (auto* user = sections.if_contains(Section); user && user->is_object())
        return user->as_object();
    return StartUser(sections, UserFixture(fixtures));
}

// The start moments are not among the copied keys, so a new section is untimed until the first
// Recover works them out from the waits.
boost::json::object& UserStatus::StartUser(boost::json::object& sections, boost::json::object const& profile)
{
    boost::json::object user;
    for (auto key : StatusKeys) {
        if (auto const* value = profile.if_contains(key))
            user[key] = *value;
    }
    if (!user.contains("quest_chapter"))
        user["quest_chapter"] = boost::json::array();
    sections[Section] = std::move(user);
    return sections[Section].as_object();
}

void UserStatus::ShowUser(boost::json::object const& sections, boost::json::object& profile, Moment now)
{
    auto const* user = sections.if_contains(Section);
    if (!user || !user->is_object())
        return;
    for (auto const& field : user->as_object())
        profile[field.key()] = field.value();
    // Runs on the laid-over copy, once the section's count and start are in; the section itself is
    // unchanged. For an untimed section the start is worked out anew at each call, so its wait
    // stands still until Recover runs on the section.
    Recover(profile, now);
    // When the next points started filling is the server's own bookkeeping.
    profile.erase(StaminaGauge.started);
    profile.erase(RaidStaminaGauge.started);
}

void UserStatus::ShowAccount(Account const& account, boost::json::object& profile)
{
    // A registered player sees the nickname and age chosen at registration.
    if (account.nickname.empty())
        return;
    profile["nnm"] = account.nickname;
    profile["age"] = account.age;
}

boost::json::object UserStatus::Profile(FixtureStore const& fixtures, Account const& account, boost::json::object const& sections, Moment now)
{
    auto profile = UserFixture(fixtures);
    ShowAccount(account, profile);
    ShowUser(sections, profile, now);
    return profile;
}

void UserStatus::Recover(boost::json::object& user, Moment now)
{
    RecoverGauge(user, StaminaGauge, SecondsOf(now));
    RecoverGauge(user, RaidStaminaGauge, SecondsOf(now));
}

bool UserStatus::Timed(boost::json::object const& sections)
{
    auto const* user = sections.if_contains(Section);
    return user && user->is_object() && user->as_object().contains(StaminaGauge.started)
        && user->as_object().contains(RaidStaminaGauge.started);
}

bool UserStatus::SpendStamina(boost::json::object& user, int64_t cost, Moment now)
{
    return SpendGauge(user, StaminaGauge, cost, SecondsOf(now));
}

bool UserStatus::SpendRaidStamina(boost::json::object& user, int64_t cost, Moment now)
{
    return SpendGauge(user, RaidStaminaGauge, cost, SecondsOf(now));
}

namespace {

// 3 of 5 raid points with a wait of 1801, plus one, gives 4 and a wait of 1: the start is kept
// while below the maximum. A negative count adds nothing.
void AddToGauge(boost::json::object& user, Gauge const& gauge, int64_t count, int64_t now)
{
    RecoverGauge(user, gauge, now);
    int64_t const current = UserStatus::IntOf(user, gauge.count);
    int64_t const max = gauge.max(user);
    // A count already above the maximum stays where it is.
    if (current < max)
        user[gauge.count] = std::min(max, current + std::max<int64_t>(count, 0));
    RecoverGauge(user, gauge, now);
}

}

void UserStatus::AddRaidStamina(boost::json::object& user, int64_t count, Moment now)
{
    AddToGauge(user, RaidStaminaGauge, count, SecondsOf(now));
}

void UserStatus::AddStamina(boost::json::object& user, int64_t count, Moment now)
{
    AddToGauge(user, StaminaGauge, count, SecondsOf(now));
}

// With next_exp 10, 20, 30 the levels start at 0, 10 and 30, so a total of 29 gives level 2 and 30
// gives level 3.
void UserStatus::AddExperience(boost::json::object& user, int64_t exp, FixtureStore const& fixtures)
{
    for (auto key : { "total_exp", "today_exp", "week_exp" })
        user[key] = Clamped(IntOf(user, key) + exp);
    // Level n starts at the sum of next_exp of levels 1 … n-1.
    int64_t const total = IntOf(user, "total_exp");
    int64_t start = 0;
    int64_t level = IntOf(user, "lv");
    // The sum follows the order of the rows, so they must come by rising level.
    for (auto const& row : MasterRows::Rows(fixtures, "PlayerRankMst")) {
        int64_t const id = IntOf(row, "id");
        if (start <= total)
            level = std::max(level, id);
        start += IntOf(row, "next_exp");
    }
    user["lv"] = level;
}

// A negative count takes material away, stopping at 0 without telling the caller.
void UserStatus::AddMaterial(boost::json::object& user, int64_t count)
{
    user["staitem"] = Clamped(IntOf(user, "staitem") + count);
}

}
