#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <boost/json.hpp>

#include <cstddef>
#include <string_view>

namespace Brenmar::Server {

// The profile settings a player changes: the receptionist's costume, the
// tutorial progress, the nickname and the favourite icon, kept in the
// player's "user" section so the next profile answer (and the ranking's
// own profile) shows them.
class ProfileHandlers {
public:
    // A nickname is at most this many UTF-16 units, as the client counts them.
    static constexpr std::size_t MaxNicknameUnits = 10;

    static Answer CostumeEdit(ApiCall const& call);
    static Answer TutorialUpdate(ApiCall const& call);
    static Answer UserUpdate(ApiCall const& call);
    static Answer IconEdit(ApiCall const& call);

    // UTF-16 units of a UTF-8 text (JSON strings are valid UTF-8): one per
    // character, two for one outside the basic plane.
    static std::size_t Utf16Units(std::string_view text);

    // The help-page triggers the player has seen, which the login answers.
    static constexpr char const* TriggersSection = "tutols";
    static boost::json::array& SeenTriggers(boost::json::object& sections, FixtureStore const& fixtures);
};

}
