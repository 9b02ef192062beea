/*
 * Applies a deck edit in two passes inside one PlayerState::Change: the first checks each row
 * against the player's own decks and units, the second copies the slots. The caller and the `tdls`
 * list are settled before that, so state is touched only for a known player who sent a list. A
 * fault found inside the lambda leaves through a captured text, which becomes the refusal
 * afterwards.
 */
#include "server/DeckHandlers.h"

#include "server/CallFields.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"
#include "server/ResultCode.h"

#include <array>
#include <limits>
#include <optional>
#include <string>

namespace Brenmar::Server {

namespace {

// The client's result for a deck or unit the player does not have.
constexpr int32_t InvalidCharacterDataId = 30;
// The check and the copy both walk these keys, so no slot is written that was not checked.
constexpr std::array<std::string_view, 4> SlotKeys { "m1", "m2", "m3", "m4" };

// What is wrong with one row, against the player's decks and units; empty when it is sound.
std::string RowFault(boost::json::value const& row, boost::json::array& decks, boost::json::array& units)
{
    if (!row.is_object())
        return "a row of 'tdls' is not an object";
    auto const& deck = row.as_object();
    auto const number = CallFields::Int(deck, "no", 1, std::numeric_limits<int32_t>::max());
    if (!number || !PlayerLists::Find(decks, "no", *number))
        return "'no' must be a deck the player has";
    for (auto key : SlotKeys) {
        // A missing slot is a fault too, which is what lets the copying pass use at() on each key.
        auto const unit = CallFields::Int(deck, key, 0, std::numeric_limits<int64_t>::max());
        if (!unit || (*unit != 0 && !PlayerLists::Find(units, "tuid", *unit)))
            return "deck " + std::to_string(*number) + " '" + std::string(key) + "' must be 0 or a unit the player owns";
    }
    return {};
}

}

Answer DeckHandlers::DeckEdit(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const* rows = call.data.if_contains("tdls");
    if (!rows || !rows->is_array())
        return CallFields::Refuse(call, "'tdls' must be a list of decks");
    std::optional<std::string> fault;
    bool const changed = call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // Both seeded before either is read: adding a section moves the others.
        PlayerLists::Seed(sections, call.fixtures, PlayerLists::Units);
        PlayerLists::Seed(sections, call.fixtures, Decks);
        auto& units = sections.at(PlayerLists::Units).as_array();
        auto& decks = sections.at(Decks).as_array();
        for (auto const& row : rows->as_array()) {
            if (auto why = RowFault(row, decks, units); !why.empty()) {
                fault = std::move(why);
                return;
            }
        }
        // Reached only when all rows passed, so a bad last row leaves the decks as they were. If
        // two rows name the same deck, the later one wins.
        for (auto const& row : rows->as_array()) {
            auto const& edited = row.as_object();
            auto& held = *PlayerLists::Find(decks, "no", edited.at("no").to_number<int64_t>());
            for (auto key : SlotKeys)
                held[key] = edited.at(key);
        }
    });
    // Looked at before `changed`: the lambda returns nothing, so Change cannot tell that it
    // stopped early.
    if (fault)
        return CallFields::Refuse(call, *fault, InvalidCharacterDataId);
    if (!changed)
        return Answer::Error(ResultCode::DB);
    return Answer(boost::json::object { { "result", 0 } });
}

}
