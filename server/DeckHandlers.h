#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <string_view>

namespace Brenmar::Server {

// The player's three decks: an edit replaces them in the player's "DeckList"
// section, which the deck list answers from then on.
class DeckHandlers {
public:
    static constexpr std::string_view Decks = "DeckList";

    // Every row of `tdls` names a deck the player has and four slots that
    // are 0 or a unit the player owns; otherwise nothing changes and the
    // answer is 30.
    static Answer DeckEdit(ApiCall const& call);
};

}
