#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brenmar::Server {

// The treasure boxes the player holds, in the player's section "boxes" (the
// TreasureBoxList rows), seeded from the TreasureBoxList fixture. A box is
// won only while fewer than MaxBoxes are held, as the client's list allows.
class BoxList {
public:
    static constexpr std::string_view Section = "boxes";
    static constexpr std::size_t MaxBoxes = 6;
    // Transaction ids of won boxes start here when the fixture holds none above.
    static constexpr int64_t FirstTransactionId = 50001;

    // The rows, seeded when missing. Call inside PlayerState::Change; the
    // reference lasts until another section is added.
    static boost::json::array& Seed(boost::json::object& sections, FixtureStore const& fixtures);
    // A new box of that master dropped in that chapter; none when the list is full.
    static std::optional<boost::json::object> Add(boost::json::object& sections, FixtureStore const& fixtures, int64_t boxId, int64_t chapterId);

    // The TreasureBoxList answer: the section when the player's boxes changed, else the fixture.
    static Answer TreasureBoxList(ApiCall const& call);
};

}
