#pragma once

#include <cstdint>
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
    // Back to the seed account alone.
    void Reset();

private:
    mutable std::shared_mutex m_mutex;
    std::vector<Account> m_accounts;
    uint32_t m_nextUserId { FirstNewUserId };
    uint32_t m_nextPlayerId { FirstNewPlayerId };
};

}
