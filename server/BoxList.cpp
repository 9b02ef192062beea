/*
 * Holds a player's treasure boxes as a JSON array in that player's sections, copied from the
 * fixture the first time a box is added. Adding goes through the seeding step, so a won box joins
 * the rows the fixture already showed. The list answer only reads: until the section exists it
 * answers the fixture, so looking never creates state.
 */
#include "server/BoxList.h"

#include "server/ApiCatalogue.h"
#include "server/ApiHandlers.h"
#include "server/CallingPlayer.h"
#include "server/FixtureStore.h"
#include "server/UserStatus.h"

#include <algorithm>

namespace Brenmar::Server {

boost::json::array& BoxList::Seed(boost::json::object& sections, FixtureStore const& fixtures)
{
    auto& boxes = sections[Section];
    if (!boxes.is_array()) {
        // Without a catalogue entry, a fixture or an `ls` array, the section still becomes an
        // empty array.
        auto const* api = ApiCatalogue::Standard().Find("TreasureBoxList");
        auto lookup = api ? fixtures.Load(*api) : FixtureStore::Lookup {};
        auto const* rows = lookup.fixture ? lookup.fixture->object.if_contains("ls") : nullptr;
        boxes = rows && rows->is_array() ? rows->as_array() : boost::json::array();
    }
    return boxes.as_array();
}

std::optional<boost::json::object> BoxList::Add(boost::json::object& sections, FixtureStore const& fixtures, int64_t boxId, int64_t chapterId)
{
    auto& boxes = Seed(sections, fixtures);
    if (boxes.size() >= MaxBoxes)
        return std::nullopt;
    int64_t nextId = FirstTransactionId;
    // One above the highest held `ttid`, but at least 50001: rows 7 and 50003 give 50004, an empty
    // list gives 50001.
    for (auto const& box : boxes) {
        if (box.is_object())
            nextId = std::max(nextId, UserStatus::IntOf(box.as_object(), "ttid") + 1);
    }
    boost::json::object box { { "ttid", nextId }, { "tid", boxId }, { "ot", "" }, { "dcid", chapterId } };
    boxes.push_back(box);
    return box;
}

Answer BoxList::TreasureBoxList(ApiCall const& call)
{
    auto caller = CallingPlayer::Of(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const sections = call.players.Sections(caller.account->playerId);
    auto const* boxes = sections ? sections->if_contains(Section) : nullptr;
    if (!boxes || !boxes->is_array())
        return ApiHandlers::FixtureAnswer(call);
    return Answer(boost::json::object { { "result", 0 }, { "ls", *boxes } });
}

}
