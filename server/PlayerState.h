#pragma once

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Server {

struct Account {
    uint32_t userId { 0 };
    uint32_t playerId { 0 };
    std::string nickname; // empty: the fixture profile's nickname
    int32_t age { 0 };
};

// The accounts the server knows, in memory for the life of the process.
// One seed account (user 1, player 601) exists from the start, so a device
// that kept user id 1 can log in to a freshly started server.
class PlayerState {
public:
    static constexpr uint32_t SeedUserId = 1;
    static constexpr uint32_t SeedPlayerId = 601;
    static constexpr uint32_t FirstNewUserId = 10000001;
    static constexpr uint32_t FirstNewPlayerId = 602;

    PlayerState();

    Account Register(std::string nickname, int32_t age);
    std::optional<Account> FindByUser(uint32_t userId) const;
    std::optional<Account> FindByPlayer(uint32_t playerId) const;
    // Back to the seed account alone, with no state changed.
    void Reset();

    // What a player's requests have changed, in named sections (the mailbox,
    // the boxes, the shop's stock, the quest in progress, …). A handler seeds
    // a section from its fixture the first time it needs it and keeps the
    // player's rows there from then on, so the next answer shows the change.
    // `change` runs under the store's lock, one player's change at a time,
    // and is the one place state changes, so keeping it is done in one spot.
    // False for a player the server does not know (nothing runs).
    bool Change(uint32_t playerId, std::function<void(boost::json::object& sections)> const& change);
    // A copy of the player's sections (empty when nothing changed yet).
    std::optional<boost::json::object> Sections(uint32_t playerId) const;

private:
    mutable std::shared_mutex m_mutex;
    std::vector<Account> m_accounts;
    std::map<uint32_t, boost::json::object> m_sections; // by player id
    uint32_t m_nextUserId { FirstNewUserId };
    uint32_t m_nextPlayerId { FirstNewPlayerId };
};

}
