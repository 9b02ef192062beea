#include "server/UserStatus.h"

#include "server/ApiCatalogue.h"
#include "server/FixtureStore.h"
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
    auto const* api = ApiCatalogue::Standard().Find("UserInfo");
    auto lookup = api ? fixtures.Load(*api) : FixtureStore::Lookup {};
    if (lookup.status != FixtureStore::Status::Found)
        return {};
    auto object = lookup.fixture->object;
    object.erase("result");
    return object;
}

int64_t Clamped(int64_t value)
{
    return std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max());
}

// The client counts the wait for full stamina down from st_sec.
void SetStaminaWait(boost::json::object& user, std::string_view stamina, std::string_view seconds, int64_t max, int64_t secondsPerPoint)
{
    int64_t const missing = std::max<int64_t>(0, max - UserStatus::IntOf(user, stamina));
    user[seconds] = missing * secondsPerPoint;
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
    auto const profile = UserFixture(fixtures);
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

void UserStatus::ShowUser(boost::json::object const& sections, boost::json::object& profile)
{
    auto const* user = sections.if_contains(Section);
    if (!user || !user->is_object())
        return;
    for (auto const& field : user->as_object())
        profile[field.key()] = field.value();
}

void UserStatus::ShowAccount(Account const& account, boost::json::object& profile)
{
    // A registered player sees the nickname and age chosen at registration.
    if (account.nickname.empty())
        return;
    profile["nnm"] = account.nickname;
    profile["age"] = account.age;
}

boost::json::object UserStatus::Profile(FixtureStore const& fixtures, Account const& account, boost::json::object const& sections)
{
    auto profile = UserFixture(fixtures);
    ShowAccount(account, profile);
    ShowUser(sections, profile);
    return profile;
}

bool UserStatus::SpendStamina(boost::json::object& user, int64_t cost)
{
    int64_t const stamina = IntOf(user, "st");
    if (cost < 0 || stamina < cost)
        return false;
    user["st"] = stamina - cost;
    SetStaminaWait(user, "st", "st_sec", IntOf(user, "max_st"), SecondsPerStamina);
    return true;
}

bool UserStatus::SpendRaidStamina(boost::json::object& user, int64_t cost)
{
    int64_t const stamina = IntOf(user, "rdst");
    if (cost < 0 || stamina < cost)
        return false;
    user["rdst"] = stamina - cost;
    SetStaminaWait(user, "rdst", "rdst_sec", MaxRaidStamina, SecondsPerRaidStamina);
    return true;
}

void UserStatus::AddExperience(boost::json::object& user, int64_t exp, FixtureStore const& fixtures)
{
    for (auto key : { "total_exp", "today_exp", "week_exp" })
        user[key] = Clamped(IntOf(user, key) + exp);
    // Level n starts at the sum of next_exp of levels 1 … n-1.
    auto const* api = ApiCatalogue::Standard().Find("PlayerRankMst");
    auto lookup = api ? fixtures.Load(*api) : FixtureStore::Lookup {};
    if (lookup.status != FixtureStore::Status::Found)
        return;
    auto const* rows = lookup.fixture->object.if_contains("ls");
    if (!rows || !rows->is_array())
        return;
    int64_t const total = IntOf(user, "total_exp");
    int64_t start = 0;
    int64_t level = IntOf(user, "lv");
    for (auto const& row : rows->as_array()) {
        if (!row.is_object())
            continue;
        int64_t const id = IntOf(row.as_object(), "id");
        if (start <= total)
            level = std::max(level, id);
        start += IntOf(row.as_object(), "next_exp");
    }
    user["lv"] = level;
}

void UserStatus::AddMaterial(boost::json::object& user, int64_t count)
{
    user["staitem"] = Clamped(IntOf(user, "staitem") + count);
}

}
