#pragma once

#include "server/Forward.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Brenmar::Server {

// Rows of the master tables the server answers with, read from the same
// fixtures the client downloads, so what the server grants matches what the
// client shows.
class MasterRows {
public:
    // The whole answer of an API's fixture, read as the server's own data;
    // none when it is missing or broken.
    static std::optional<boost::json::object> Fixture(FixtureStore const& fixtures, std::string_view api);
    // Every row of a table (empty when the fixture is missing or broken).
    static std::vector<boost::json::object> Rows(FixtureStore const& fixtures, std::string_view table);
    // The first row whose `key` is `id`.
    static std::optional<boost::json::object> Row(FixtureStore const& fixtures, std::string_view table, std::string_view key, int64_t id);

    // One enemy of a chapter's waves, with its rank row's numbers.
    struct ChapterEnemy {
        int64_t enemyId { 0 };
        int64_t hp { 0 };
        int64_t exp { 0 };
        int64_t material { 0 };
        bool boss { false };
    };
    // Every enemy the chapter's waves place, wave by wave.
    static std::vector<ChapterEnemy> ChapterEnemies(FixtureStore const& fixtures, int64_t chapterId);
};

}
