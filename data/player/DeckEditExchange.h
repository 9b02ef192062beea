#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Brenmar::Data {

class DeckInfo;

// What the party editing screen sends when it is left: its edited copies of
// the player's decks (DeckInfo::Clone), all of them, when any differs from
// the player's deck of the same number. The player's decks take the edited
// slots only once the server accepted them, so a failed send leaves the old
// decks in place and the next leave sends the edit again.
class DeckEditExchange {
public:
    static bool IsAnyEdited(std::vector<std::shared_ptr<DeckInfo>> const& copies);
    // Nothing edited: onCompleted at once, nothing sent. On failure onError
    // runs and the standard error dialog reports it.
    static void Send(std::vector<std::shared_ptr<DeckInfo>> copies, std::function<void()> onCompleted, std::function<void()> onError);
};

}
