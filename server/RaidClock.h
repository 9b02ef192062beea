#pragma once

#include "server/Forward.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Brenmar::Server {

// The raid's bosses on the server's clock. The first time a player's raid
// state is read, the fixture's countdowns become moments in the player's
// raid section ("spw_at", "e_at", seconds since the epoch); every answer
// then gives the seconds left as of now. Before its moment the group boss is
// not there (no id, chapter or HP); after the escape moment the own boss,
// still in combat, has escaped.
class RaidClock {
public:
    // Fixes the moments once (from the RaidInfo fixture) and marks the own
    // boss escaped once its moment has passed.
    static void Keep(boost::json::object& section, FixtureStore const& fixtures, ServerTime const& time);
    // A RaidInfo-shaped answer as of now.
    static void LayRaidInfo(boost::json::object& answer, boost::json::object const& section, ServerTime const& time);
    // A RaidBossInfo-shaped boss as of now: the group boss's spawn seconds,
    // the own boss's escape seconds.
    static void LayBoss(boost::json::object& boss, boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time);
    // False for the group boss before its spawn moment: it cannot be fought yet.
    static bool IsThere(boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time, int64_t rbid);
    // BadgeInfo's raid part from the same state, so home and the reception agree.
    static void LayBadge(boost::json::object& answer, boost::json::object const& section, FixtureStore const& fixtures, ServerTime const& time,
        std::optional<int64_t> phase);

    // The help list's bosses on the same clock: each row's escape moment is
    // fixed at first sight ("help_e_at", by boss id), and a fought one still
    // in combat has escaped once it passed. Every boss fought that has ended
    // gets its end moment ("end_at") once: the escape moment, or the moment
    // it was first seen defeated.
    static void KeepHelp(boost::json::object& section, FixtureStore const& fixtures, ServerTime const& time);
    // The help fixture's rows as of now: seconds left, escaped once past,
    // and the player's own part of each boss fought laid over.
    static void LayHelpList(boost::json::array& rows, boost::json::object const& section, ServerTime const& time);
    // A fought boss's end text for the history; empty while it is fought.
    static std::string EndText(boost::json::object const& boss);
    // A boss that a gold or rainbow box spawns while the raid is live and the
    // player has no own boss in combat: it becomes the own boss (the section's
    // "own" over the fixture's), at full HP, escaping on this clock from now.
    // The open answer's "raid" record, or none when nothing spawns.
    static std::optional<boost::json::object> SpawnOwn(boost::json::object& section, FixtureStore const& fixtures, ServerTime const& time,
        std::optional<int64_t> phase, boost::json::object const& owner);
};

}
