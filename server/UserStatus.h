#pragma once

#include "server/Forward.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <string_view>

namespace Brenmar::Server {

// The player's profile numbers that requests change (stamina, raid stamina,
// experience and level, gems, material, quest results), kept in the player's
// section "user". It is seeded from the UserInfo fixture the first time a
// request changes one of them; from then on every answer that carries the
// profile shows the section.
class UserStatus {
public:
    static constexpr std::string_view Section = "user";
    // Seconds a point takes to come back, as the client counts them.
    static constexpr int64_t SecondsPerStamina = 180;
    static constexpr int64_t SecondsPerRaidStamina = 1800;
    static constexpr int64_t MaxRaidStamina = 5;

    // The section, seeded when missing. Call inside PlayerState::Change; the
    // reference lasts until another section is added.
    static boost::json::object& SeedUser(boost::json::object& sections, FixtureStore const& fixtures);
    // Lays the section's fields (when present) over a profile object.
    static void ShowUser(boost::json::object const& sections, boost::json::object& profile);
    // The whole profile as the UserInfo answer gives it, without `result`:
    // the fixture, the registered nickname and age, then the section. Takes
    // no lock, so it may run inside PlayerState::Change.
    static boost::json::object Profile(FixtureStore const& fixtures, Account const& account, boost::json::object const& sections);
    // The registered nickname and age over a profile from the fixture.
    static void ShowAccount(Account const& account, boost::json::object& profile);

    // False, changing nothing, when the player has less than `cost`.
    static bool SpendStamina(boost::json::object& user, int64_t cost);
    static bool SpendRaidStamina(boost::json::object& user, int64_t cost);
    // Adds experience (to the total and the ranking periods) and raises the
    // level as the player level table says; never lowers it.
    static void AddExperience(boost::json::object& user, int64_t exp, FixtureStore const& fixtures);
    static void AddMaterial(boost::json::object& user, int64_t count);

    static int64_t IntOf(boost::json::object const& object, std::string_view key);
};

}
