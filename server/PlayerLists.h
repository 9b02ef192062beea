#pragma once

#include "server/Forward.h"
#include "server/QuestHandlers.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstdint>
#include <string_view>

namespace Brenmar::Server {

// The player's owned lists that receipts change (cards, items, icons, boxes,
// the mailbox and the shop's stock), each kept in a section of its own named
// like the list API. A section is seeded from the API's fixture the first
// time a request changes it; from then on that API answers from the section.
class PlayerLists {
public:
    // The list sections, by the API that answers them.
    static constexpr std::string_view Units = "UnitList";
    static constexpr std::string_view Skills = "SkillList";
    static constexpr std::string_view Equips = "EquipList";
    static constexpr std::string_view Items = "ItemList";
    static constexpr std::string_view Icons = "IconList";
    static constexpr std::string_view Shop = "ShopList";
    // The boxes, in the section the quest end drops them into.
    static constexpr std::string_view Boxes = QuestHandlers::BoxSection;
    // The mailbox: its whole answer (`prls` and `archives`).
    static constexpr std::string_view Presents = "PresentList";

    // The rows of a list section (`ls` of its API's fixture), seeded when
    // missing. Call inside PlayerState::Change; the reference lasts until
    // another section is added.
    static boost::json::array& Seed(boost::json::object& sections, FixtureStore const& fixtures, std::string_view section);
    // Every list section, the mailbox and the profile's "user" section, so
    // that references into one stay valid while a change adds to the others.
    static void SeedAll(boost::json::object& sections, FixtureStore const& fixtures);
    // The mailbox section, seeded from the PresentList fixture.
    static boost::json::object& SeedPresents(boost::json::object& sections, FixtureStore const& fixtures);
    // The first row whose `key` is `id`; null when none.
    static boost::json::object* Find(boost::json::array& rows, std::string_view key, int64_t id);

    // What receipts gave, in the lists of the client's receipt records.
    struct Receipt {
        boost::json::array units, skills, equips, items, icons;
        int64_t freePoint { 0 };
        int64_t material { 0 };
    };
    // Grants `count` of a reward (a reward type and its target id) into the
    // player's lists and gems, and notes the resulting rows in `receipt`. A
    // box is added to the held boxes; `boxOpened` grants its contents instead.
    enum class Box { Held, Opened };
    static void Grant(boost::json::object& sections, FixtureStore const& fixtures, int64_t type, int64_t target, int64_t count,
        Receipt& receipt, Box box = Box::Held);
    // What a box of that master id holds.
    static void GrantBoxContents(boost::json::object& sections, FixtureStore const& fixtures, int64_t boxId, Receipt& receipt);
    // The gems and material in the "user" section: free gems are spent first.
    static bool SpendGems(boost::json::object& user, int64_t cost);
};

}
