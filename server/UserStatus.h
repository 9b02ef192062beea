#pragma once

#include "server/Forward.h"

#include <boost/json/object.hpp>

#include <chrono>
#include <cstdint>
#include <string_view>

namespace Brenmar::Server {

// The player's profile numbers that requests change (stamina, raid stamina,
// experience and level, gems, material, quest results), kept in the player's
// section "user". It is seeded from the UserInfo fixture the first time a
// request changes one of them or the profile is first shown; from then on
// every answer that carries the profile shows the section.
//
// Both staminas come back a point at a time on the server's clock, up to
// their maximum, as the client counts them: the section keeps, beside each
// count, the moment the next point started to fill (never shown), and
// every answer shows the count and the wait for full as of its own time.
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
    // The section as `profile`'s status fields stand, replacing what was
    // there: how a registration starts its fresh profile.
    static boost::json::object& StartUser(boost::json::object& sections, boost::json::object const& profile);
    using Moment = std::chrono::system_clock::time_point;

    // Lays the section's fields (when present) over a profile object, with
    // both staminas brought up to `now`.
    static void ShowUser(boost::json::object const& sections, boost::json::object& profile, Moment now);
    // The whole profile as the UserInfo answer gives it, without `result`:
    // the fixture, the registered nickname and age, then the section. Takes
    // no lock, so it may run inside PlayerState::Change.
    static boost::json::object Profile(FixtureStore const& fixtures, Account const& account, boost::json::object const& sections, Moment now);
    // The registered nickname and age over a profile from the fixture.
    static void ShowAccount(Account const& account, boost::json::object& profile);

    // Brings both staminas up to `now`: a point for every whole interval
    // since the last one, never past the maximum; a count at or above the
    // maximum stays as it is.
    static void Recover(boost::json::object& user, Moment now);
    // Whether the player's staminas are counted on the clock yet (a section
    // seeded without a moment, as registration does, is not).
    static bool Timed(boost::json::object const& sections);
    // Recovers, then spends; false, spending nothing, when the player has
    // less than `cost`.
    static bool SpendStamina(boost::json::object& user, int64_t cost, Moment now);
    static bool SpendRaidStamina(boost::json::object& user, int64_t cost, Moment now);
    // Recovers, then adds `count` raid stamina, up to the maximum; the point
    // filling meanwhile keeps filling.
    static void AddRaidStamina(boost::json::object& user, int64_t count, Moment now);
    // The same for stamina, up to the profile's `max_st`.
    static void AddStamina(boost::json::object& user, int64_t count, Moment now);
    // Adds experience (to the total and the ranking periods) and raises the
    // level as the player level table says; never lowers it.
    static void AddExperience(boost::json::object& user, int64_t exp, FixtureStore const& fixtures);
    static void AddMaterial(boost::json::object& user, int64_t count);

    static int64_t IntOf(boost::json::object const& object, std::string_view key);
};

}
