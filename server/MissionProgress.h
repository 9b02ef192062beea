#pragma once

#include "server/Forward.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Brenmar::Server {

// The player's missions (`normal`, `weekly`, `limited`, as the mission list
// answers them) in the player's section "missions", seeded from the
// MissionList fixture. Quests advance them; the mission receipt takes their
// waiting rewards.
class MissionProgress {
public:
    static constexpr std::string_view Section = "missions";
    static constexpr int64_t Achived = 1;
    static constexpr int64_t Unachived = 2;
    static constexpr int64_t Received = 3;

    // The section, seeded when missing. Call inside PlayerState::Change; the
    // reference lasts until another section is added.
    static boost::json::object& Seed(boost::json::object& sections, FixtureStore const& fixtures);
    // A new player's missions: the fixture's rows with no progress, nothing
    // achieved or received and no present id.
    static boost::json::object Fresh(FixtureStore const& fixtures);
    // The missions as the player's requests left them, else as the fixture
    // stands; none when neither is readable.
    static std::optional<boost::json::object> Current(std::optional<boost::json::object> const& sections, FixtureStore const& fixtures);
    // The rows the mission list answers: weekly limits at the end of the
    // server's week, only the ids in `named` when it is given.
    static boost::json::object Answer(boost::json::object missions, std::optional<std::vector<int64_t>> const& named,
        std::chrono::system_clock::time_point now);
    // Monday 04:00 after `now`, on the server's (local) clock.
    static std::chrono::system_clock::time_point WeekEnd(std::chrono::system_clock::time_point now);
    // The rows whose reward waits.
    static int64_t Waiting(boost::json::object const& missions);

    // What one quest did, for the categories the masters use.
    struct Quest {
        int64_t chapterId { 0 };
        bool cleared { false };
        std::optional<int64_t> score; // quest ends only
        std::vector<std::pair<int64_t, int64_t>> kills; // enemy id, count
    };
    // Advances the unachieved rows the quest counts for (rows past their
    // limit stay); a row reaching its target waits with a fresh present id.
    // The ids of those rows, for the answer's `misls`.
    static boost::json::array Advance(boost::json::object& sections, FixtureStore const& fixtures, Quest const& quest, std::string const& now);

    // A waiting row found by its present id.
    struct Taken {
        boost::json::object* row { nullptr };
        int64_t rewardId { 0 };
        int64_t count { 0 };
    };
    // Every waiting row (`presentIds` empty), or the rows of those present
    // ids; none when an id names no waiting row.
    static std::optional<std::vector<Taken>> Take(boost::json::object& missions, FixtureStore const& fixtures, std::vector<int64_t> const& presentIds);
};

}
