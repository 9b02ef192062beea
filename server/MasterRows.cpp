/*
 * Reads table rows out of the fixtures and looks them up by key. Fixture finds the API in the
 * catalogue and copies its object, Rows takes the object rows of its `ls` list, and Row and
 * ChapterEnemies search those. Nothing is cached here, so each call loads its tables through the
 * store again.
 */
#include "server/MasterRows.h"

#include "server/ApiCatalogue.h"
#include "server/FixtureStore.h"
#include "server/UserStatus.h"

namespace Brenmar::Server {

std::optional<boost::json::object> MasterRows::Fixture(FixtureStore const& fixtures, std::string_view api)
{
    auto const* entry = ApiCatalogue::Standard().Find(api);
    if (!entry)
        return std::nullopt;
    auto lookup = fixtures.Load(*entry);
    if (lookup.status != FixtureStore::Status::Found)
        return std::nullopt;
    return lookup.fixture->object;
}

std::vector<boost::json::object> MasterRows::Rows(FixtureStore const& fixtures, std::string_view table)
{
    auto const fixture = Fixture(fixtures, table);
    // Points into the local copy above, which must outlive the loop below.
    auto const* rows = fixture ? fixture->if_contains("ls") : nullptr;
    if (!rows || !rows->is_array())
        return {};
    std::vector<boost::json::object> objects;
    for (auto const& row : rows->as_array()) {
        if (row.is_object())
            objects.push_back(row.as_object());
    }
    return objects;
}

std::optional<boost::json::object> MasterRows::Row(FixtureStore const& fixtures, std::string_view table, std::string_view key, int64_t id)
{
    for (auto& row : Rows(fixtures, table)) {
        // The key must be present, so a row lacking it is never matched on whatever IntOf gives
        // for a missing value.
        if (row.contains(key) && UserStatus::IntOf(row, key) == id)
            return std::move(row);
    }
    return std::nullopt;
}

std::vector<MasterRows::ChapterEnemy> MasterRows::ChapterEnemies(FixtureStore const& fixtures, int64_t chapterId)
{
    // Loaded once, before the loops, as it is searched again for each filled slot.
    auto const ranks = Rows(fixtures, "EnemyRankMst");
    std::vector<ChapterEnemy> enemies;
    for (auto const& wave : Rows(fixtures, "WaveMst")) {
        if (UserStatus::IntOf(wave, "chid") != chapterId)
            continue;
        for (auto slot : { "e1", "e2", "e3" }) {
            int64_t const rankId = UserStatus::IntOf(wave, slot);
            if (rankId <= 0)
                continue;
            // Joins the slot to the first rank with its id. Slots 5, 5 and 0 give two equal
            // enemies and no third; an id without a rank adds nothing.
            for (auto const& rank : ranks) {
                if (UserStatus::IntOf(rank, "erid") != rankId)
                    continue;
                enemies.push_back({ UserStatus::IntOf(rank, "eid"), UserStatus::IntOf(rank, "hp"), UserStatus::IntOf(rank, "exp"),
                    UserStatus::IntOf(rank, "dcnt"), UserStatus::IntOf(wave, "bf") == 1 });
                break;
            }
        }
    }
    return enemies;
}

}
