/*
 * Compares the edited copies with the player's decks, sends them when one differs, and writes the
 * slots back in the success handler. Decks are matched by number throughout, and null copies or
 * numbers the player does not hold are passed over.
 */
#include "data/player/DeckEditExchange.h"

#include "data/DB.h"
#include "data/player/DeckInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/User.h"
#include "net/DeckEditResponse.h"

namespace Brenmar::Data {

bool DeckEditExchange::IsAnyEdited(std::vector<std::shared_ptr<DeckInfo>> const& copies)
{
    auto const& user = DB::User();
    if (!user)
        return false;
    for (auto const& copy : copies) {
        if (!copy)
            continue;
        auto const held = user->GetDeckInfo(copy->no);
        if (held && held->IsEdited(*copy))
            return true;
    }
    return false;
}

void DeckEditExchange::Send(std::vector<std::shared_ptr<DeckInfo>> copies, std::function<void()> onCompleted, std::function<void()> onError)
{
    if (!IsAnyEdited(copies)) {
        if (onCompleted)
            onCompleted();
        return;
    }
    // Only the vector is copied: the request and the handler share the same DeckInfo objects, so
    // these must stay unchanged until the answer is in.
    auto sent = copies;
    PlayerAPI::RequestDeckEdit(std::move(sent),
        [copies, onCompleted = std::move(onCompleted)](auto const&) {
            // The player and its decks are looked up again when the answer arrives, since they may
            // have been replaced in the meantime.
            if (auto const& user = DB::User()) {
                for (auto const& copy : copies) {
                    if (auto held = copy ? user->GetDeckInfo(copy->no) : nullptr)
                        held->UpdateDeck(*copy);
                }
            }
            if (onCompleted)
                onCompleted();
        },
        PlayerAPI::Failing<Net::DeckEditResponse>(std::move(onError)));
}

}
