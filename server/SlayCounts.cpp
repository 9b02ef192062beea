/*
 * Keeps a player's defeat counts per enemy as rows of eid and cnt. Add copies the fixture's rows
 * into the player's section on the first count and works on that copy from then on. List only
 * reads, so it shows the fixture's rows until then.
 */
#include "server/SlayCounts.h"

#include "server/ApiCatalogue.h"
#include "server/FixtureStore.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <limits>

namespace Brenmar::Server {

namespace {

// An unknown call, a fixture that is not found or a missing "ls" array all give an empty list.
boost::json::array FixtureRows(FixtureStore const& fixtures)
{
    auto const* api = ApiCatalogue::Standard().Find("EnemySlayCountList");
    auto lookup = api ? fixtures.Load(*api) : FixtureStore::Lookup {};
    if (lookup.status != FixtureStore::Status::Found)
        return {};
    auto const* rows = lookup.fixture->object.if_contains("ls");
    return rows && rows->is_array() ? rows->as_array() : boost::json::array {};
}

}

void SlayCounts::Add(boost::json::object& sections, FixtureStore const& fixtures, int64_t enemyId, int64_t count)
{
    if (count <= 0)
        return;
    auto* section = sections.if_contains(Section);
    if (!section || !section->is_array()) {
        // Seeding also replaces a section that is not an array, since as_array below would throw
        // on it.
        sections[Section] = FixtureRows(fixtures);
        section = &sections[Section];
    }
    auto& rows = section->as_array();
    for (auto& row : rows) {
        if (row.is_object() && UserStatus::IntOf(row.as_object(), "eid") == enemyId) {
            auto& object = row.as_object();
            // The total stops at the 32-bit maximum: 2147483640 plus 10 is stored as 2147483647.
            object["cnt"] = std::min<int64_t>(UserStatus::IntOf(object, "cnt") + count, std::numeric_limits<int32_t>::max());
            return;
        }
    }
    rows.push_back(boost::json::object { { "eid", enemyId }, { "cnt", std::min<int64_t>(count, std::numeric_limits<int32_t>::max()) } });
}

boost::json::array SlayCounts::List(boost::json::object const& sections, FixtureStore const& fixtures)
{
    auto const* section = sections.if_contains(Section);
    if (section && section->is_array())
        return section->as_array();
    return FixtureRows(fixtures);
}

}
