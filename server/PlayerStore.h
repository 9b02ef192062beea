#pragma once

#include "server/Account.h"

#include <boost/json/object.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace Brenmar::Server {

// Everything the server keeps of its players.
struct StoredPlayers {
    std::vector<Account> accounts;
    std::map<uint32_t, boost::json::object> sections; // by player id
    uint32_t nextUserId { 0 };
    uint32_t nextPlayerId { 0 };
};

// A remembered answer's key: a digest of the API, the player and the
// request's signature, never the request's own texts.
using RepeatKey = std::array<unsigned char, 32>;

// The first answer to a state-changing request, as sent.
struct StoredRepeat {
    std::string text;
    std::optional<int32_t> result;
};

// A write that did not reach the file: the change it carried was not made.
class PlayerStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The players' state in one SQLite file, so accounts and what players did
// survive a restart. Each write is one transaction that has committed when
// the call returns, so an answer sent after it reports only what is kept,
// even if the process is killed right after. The file is held exclusively
// while open: a second server on the same file is refused, not interleaved.
// Values reach SQL only as bound parameters.
class PlayerStore {
public:
    struct Opened {
        std::unique_ptr<PlayerStore> store; // none: `error` says why
        StoredPlayers players;              // what the file holds
        std::string notice;                 // a damaged file set aside, when one was
        std::string error;
    };

    // Opens `path`, or begins it with `fresh` when it does not exist or is
    // empty. A damaged file is renamed to FILE.corrupt (numbered if taken),
    // kept for inspection, and a fresh one begun. A database of another
    // program or of a newer server, or one another process holds, is left
    // untouched and refused.
    static Opened Open(std::filesystem::path const& path, StoredPlayers const& fresh);
    ~PlayerStore();
    PlayerStore(PlayerStore const&) = delete;
    PlayerStore& operator=(PlayerStore const&) = delete;

    // Each throws PlayerStoreError when its transaction did not commit.
    // Between Begin and Commit they all join one transaction instead.
    void AddAccount(Account const& account, uint32_t nextUserId, uint32_t nextPlayerId);
    void PutSections(uint32_t playerId, boost::json::object const& sections);
    // Keeps the answer and forgets the player's oldest past `keepPerPlayer`.
    void PutRepeat(RepeatKey const& key, uint32_t playerId, StoredRepeat const& repeat, std::size_t keepPerPlayer);
    void ReplaceAll(StoredPlayers const& players); // the remembered answers go too

    std::optional<StoredRepeat> FindRepeat(RepeatKey const& key);

    // One request's writes as one transaction: Begin, the writes, Commit
    // (which throws PlayerStoreError when it did not commit, and rolls back).
    void Begin();
    void Commit();
    void Rollback();

    std::filesystem::path const& Path() const { return m_path; }

private:
    PlayerStore(sqlite3* database, std::filesystem::path path);

    template<typename Write>
    int InTransaction(Write const& write);
    [[noreturn]] void Fail(std::string const& what);

    sqlite3* m_database;
    std::filesystem::path m_path;
    bool m_inCall { false };
};

}
