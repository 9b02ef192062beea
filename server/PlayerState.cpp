/*
 * Accounts and player sections live in m_players, guarded by m_mutex, with an optional store
 * behind them. Register, Change and Reset take m_callMutex first and m_mutex second, write to the
 * store, and only then touch memory, so a failed write leaves memory as it was. A Call holds
 * m_callMutex throughout, opens a store transaction and records in m_undo what memory needs to
 * return to its starting point.
 */
#include "server/PlayerState.h"

namespace Brenmar::Server {

PlayerState::PlayerState()
    : m_players(Fresh())
{
}

PlayerState::~PlayerState() = default;

StoredPlayers PlayerState::Fresh()
{
    return { { Account { SeedUserId, SeedPlayerId, {}, 2 } }, {}, FirstNewUserId, FirstNewPlayerId };
}

bool PlayerState::KeepIn(std::filesystem::path const& file, std::string& notice, std::string& error)
{
    std::lock_guard lock(m_mutex);
    // The previous file is let go first: reopening the same file must not
    // find it held by ourselves.
    m_store.reset();
    auto opened = PlayerStore::Open(file, Fresh());
    notice = std::move(opened.notice);
    // A refused file leaves m_players untouched and no store set, so the state goes on in memory
    // only.
    if (!opened.store) {
        error = std::move(opened.error);
        return false;
    }
    m_store = std::move(opened.store);
    m_players = std::move(opened.players);
    return true;
}

std::filesystem::path PlayerState::KeptIn() const
{
    std::shared_lock lock(m_mutex);
    return m_store ? m_store->Path() : std::filesystem::path();
}

void PlayerState::Reset()
{
    std::lock_guard call(m_callMutex);
    std::lock_guard lock(m_mutex);
    StoredPlayers fresh = Fresh();
    if (m_store)
        m_store->ReplaceAll(fresh);
    m_players = std::move(fresh);
}

Account PlayerState::Register(std::string nickname, int32_t age)
{
    std::lock_guard call(m_callMutex);
    std::lock_guard lock(m_mutex);
    Account account { m_players.nextUserId, m_players.nextPlayerId, std::move(nickname), age };
    // The store also gets the next free ids, so numbering continues after a restart. The first new
    // account is user 10000001, player 602, stored with 603 as the next player id.
    if (m_store)
        m_store->AddAccount(account, account.userId + 1, account.playerId + 1);
    m_players.accounts.push_back(account);
    ++m_players.nextUserId;
    ++m_players.nextPlayerId;
    return account;
}

// Takes no lock itself: callers already hold m_mutex, which the same thread must not lock twice.
bool PlayerState::Knows(uint32_t playerId) const
{
    for (auto const& account : m_players.accounts) {
        if (account.playerId == playerId)
            return true;
    }
    return false;
}

std::optional<Account> PlayerState::FindByUser(uint32_t userId) const
{
    std::shared_lock lock(m_mutex);
    for (auto const& account : m_players.accounts) {
        if (account.userId == userId)
            return account;
    }
    return std::nullopt;
}

std::optional<Account> PlayerState::FindByPlayer(uint32_t playerId) const
{
    std::shared_lock lock(m_mutex);
    for (auto const& account : m_players.accounts) {
        if (account.playerId == playerId)
            return account;
    }
    return std::nullopt;
}

std::vector<Account> PlayerState::Accounts() const
{
    std::shared_lock lock(m_mutex);
    return m_players.accounts;
}

bool PlayerState::Change(uint32_t playerId, std::function<void(boost::json::object&)> const& change)
{
    std::lock_guard call(m_callMutex);
    std::lock_guard lock(m_mutex);
    if (!Knows(playerId))
        return false;
    auto kept = m_players.sections.find(playerId);
    boost::json::object sections = kept == m_players.sections.end() ? boost::json::object {} : kept->second;
    // Runs with m_mutex held exclusively, so `change` must not call back into methods such as
    // Sections or FindByPlayer, which lock it too.
    change(sections);
    if (m_store)
        m_store->PutSections(playerId, sections);
    // Only the first change of a player within a Call is recorded, since later ones start from
    // values the call itself made. None marks a player who had no sections before.
    if (m_undo.active && !m_undo.sections.contains(playerId))
        m_undo.sections[playerId] = kept == m_players.sections.end() ? std::nullopt : std::optional(std::move(kept->second));
    m_players.sections[playerId] = std::move(sections);
    return true;
}

std::optional<boost::json::object> PlayerState::Sections(uint32_t playerId) const
{
    std::shared_lock lock(m_mutex);
    // None means an unknown player; a known one without changes gets an empty object.
    if (!Knows(playerId))
        return std::nullopt;
    auto found = m_players.sections.find(playerId);
    return found == m_players.sections.end() ? boost::json::object {} : found->second;
}

}

namespace Brenmar::Server {

PlayerState::Call::Call(PlayerState& state)
    : m_state(state)
{
    // Locked by hand because it must stay held until the destructor, which has to run on the same
    // thread. The mutex is recursive, so that thread can still call Register and Change.
    m_state.m_callMutex.lock();
    try {
        std::lock_guard lock(m_state.m_mutex);
        if (m_state.m_store)
            m_state.m_store->Begin();
        m_state.m_undo = { true, m_state.m_players.accounts.size(), m_state.m_players.nextUserId, m_state.m_players.nextPlayerId, {} };
    } catch (...) {
        // A constructor that throws gets no destructor call, so the lock must be released here.
        m_state.m_callMutex.unlock();
        throw;
    }
}

PlayerState::Call::~Call()
{
    if (!m_done) {
        std::lock_guard lock(m_state.m_mutex);
        if (m_state.m_store)
            m_state.m_store->Rollback();
        m_state.RollBack();
    }
    // Cleared before the unlock, so the next change outside a Call records no undo data.
    m_state.m_undo = {};
    m_state.m_callMutex.unlock();
}

void PlayerState::Call::Commit(std::optional<Repeat> repeat)
{
    std::lock_guard lock(m_state.m_mutex);
    // Set before the store is tried: the catch below does its own rollback, and the destructor
    // must not do a second one.
    m_done = true;
    if (!m_state.m_store)
        return;
    try {
        // The answer goes into the same transaction as the changes, so neither is kept without the
        // other.
        if (repeat)
            m_state.m_store->PutRepeat(repeat->key, repeat->playerId, repeat->answer, RepeatsPerPlayer);
        m_state.m_store->Commit();
    } catch (...) {
        m_state.m_store->Rollback();
        m_state.RollBack();
        throw;
    }
}

void PlayerState::RollBack()
{
    if (!m_undo.active)
        return;
    // Register only appends, so cutting back to the starting count removes just the call's
    // accounts. Callers must hold m_mutex.
    m_players.accounts.erase(m_players.accounts.begin() + static_cast<std::ptrdiff_t>(m_undo.accounts), m_players.accounts.end());
    m_players.nextUserId = m_undo.nextUserId;
    m_players.nextPlayerId = m_undo.nextPlayerId;
    for (auto& [playerId, sections] : m_undo.sections) {
        if (sections)
            m_players.sections[playerId] = std::move(*sections);
        else
            m_players.sections.erase(playerId);
    }
    m_undo.sections.clear();
}

std::optional<StoredRepeat> PlayerState::FindRepeat(RepeatKey const& key)
{
    std::lock_guard lock(m_mutex);
    return m_store ? m_store->FindRepeat(key) : std::nullopt;
}

}
