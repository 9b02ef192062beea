#pragma once

#include "server/Account.h"
#include "server/PlayerStore.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Server {

// The accounts the server knows and what their players changed. Held in
// memory, and when a file is kept (KeepIn), written there before each call
// that changes them returns, so a restart finds them again. One seed account
// (user 1, player 601) exists from the start, so a device that kept user id
// 1 can log in to a freshly started server.
class PlayerState {
public:
    static constexpr uint32_t SeedUserId = 1;
    static constexpr uint32_t SeedPlayerId = 601;
    static constexpr uint32_t FirstNewUserId = 10000001;
    static constexpr uint32_t FirstNewPlayerId = 602;

    PlayerState();
    ~PlayerState();

    // From now on keeps the state in `file` and takes what it holds (a new
    // file starts as a fresh server does). False with `error` when the file
    // is refused; `notice` says when a damaged one was set aside instead.
    bool KeepIn(std::filesystem::path const& file, std::string& notice, std::string& error);
    // The kept file, empty when the state lives in memory only.
    std::filesystem::path KeptIn() const;

    // The calls that change state throw PlayerStoreError, and change nothing,
    // when the kept file cannot be written.
    Account Register(std::string nickname, int32_t age);
    std::optional<Account> FindByUser(uint32_t userId) const;
    std::optional<Account> FindByPlayer(uint32_t playerId) const;
    // Every account, in the order they were made (the seed first).
    std::vector<Account> Accounts() const;
    // Back to the seed account alone, with no state changed.
    void Reset();

    // What a player's requests have changed, in named sections (the mailbox,
    // the boxes, the shop's stock, the quest in progress, …). A handler seeds
    // a section from its fixture the first time it needs it and keeps the
    // player's rows there from then on, so the next answer shows the change.
    // `change` runs under the store's lock, one player's change at a time,
    // and is the one place state changes, so keeping it is done in one spot.
    // It works on a copy that replaces the player's sections once kept, so a
    // `change` that throws leaves them as they were. False for a player the
    // server does not know (nothing runs).
    bool Change(uint32_t playerId, std::function<void(boost::json::object& sections)> const& change);
    // A copy of the player's sections (empty when nothing changed yet).
    std::optional<boost::json::object> Sections(uint32_t playerId) const;

    // One state-changing request: every change made on this thread from
    // here to Commit, and the answer remembered for its repeats, are kept
    // in one transaction, so a kill or a restart finds all or none of them.
    // Other threads' changes wait meanwhile. Ended without Commit (or with
    // a Commit that failed), the changes are undone in memory too.
    class Call {
    public:
        explicit Call(PlayerState& state);
        ~Call();
        Call(Call const&) = delete;
        Call& operator=(Call const&) = delete;

        struct Repeat {
            RepeatKey const& key;
            uint32_t playerId;
            StoredRepeat const& answer;
        };
        // Throws PlayerStoreError, having undone the changes, when the file
        // did not take them.
        void Commit(std::optional<Repeat> repeat);

    private:
        PlayerState& m_state;
        bool m_done { false };
    };
    static constexpr std::size_t RepeatsPerPlayer = 256;
    // The remembered answer in the kept file; none in memory only.
    std::optional<StoredRepeat> FindRepeat(RepeatKey const& key);

private:
    // What a call changed, to undo it.
    struct Undo {
        bool active { false };
        std::size_t accounts { 0 };
        uint32_t nextUserId { 0 };
        uint32_t nextPlayerId { 0 };
        std::map<uint32_t, std::optional<boost::json::object>> sections;
    };
    void RollBack();

    static StoredPlayers Fresh();
    bool Knows(uint32_t playerId) const;

    // Held by a Call from start to end, and by every change.
    std::recursive_mutex m_callMutex;
    Undo m_undo;
    mutable std::shared_mutex m_mutex;
    StoredPlayers m_players;
    std::unique_ptr<PlayerStore> m_store; // none: in memory only
};

}
