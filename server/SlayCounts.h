#pragma once

#include "server/Forward.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstdint>
#include <string_view>

namespace Brenmar::Server {

// How many of each enemy kind the player has defeated, in the player's
// section "slay", seeded from the EnemySlayCountList fixture. Rows keep the
// order in which kinds were first counted.
class SlayCounts {
public:
    static constexpr std::string_view Section = "slay";

    // Call inside PlayerState::Change.
    static void Add(boost::json::object& sections, FixtureStore const& fixtures, int64_t enemyId, int64_t count);
    // The rows {eid, cnt} as the answer lists them.
    static boost::json::array List(boost::json::object const& sections, FixtureStore const& fixtures);
};

}
