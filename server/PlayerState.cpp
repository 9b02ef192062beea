#include "server/PlayerState.h"

namespace Brenmar::Server {

PlayerState::PlayerState() { Reset(); }

void PlayerState::Reset()
{
    std::lock_guard lock(m_mutex);
    m_accounts = { Account { SeedUserId, SeedPlayerId, {}, 2 } };
    m_sections.clear();
    m_nextUserId = FirstNewUserId;
    m_nextPlayerId = FirstNewPlayerId;
}

Account PlayerState::Register(std::string nickname, int32_t age)
{
    std::lock_guard lock(m_mutex);
    Account account { m_nextUserId++, m_nextPlayerId++, std::move(nickname), age };
    m_accounts.push_back(account);
    return account;
}

std::optional<Account> PlayerState::FindByUser(uint32_t userId) const
{
    std::shared_lock lock(m_mutex);
    for (auto const& account : m_accounts) {
        if (account.userId == userId)
            return account;
    }
    return std::nullopt;
}

std::optional<Account> PlayerState::FindByPlayer(uint32_t playerId) const
{
    std::shared_lock lock(m_mutex);
    for (auto const& account : m_accounts) {
        if (account.playerId == playerId)
            return account;
    }
    return std::nullopt;
}

bool PlayerState::Change(uint32_t playerId, std::function<void(boost::json::object&)> const& change)
{
    std::lock_guard lock(m_mutex);
    bool known = false;
    for (auto const& account : m_accounts)
        known = known || account.playerId == playerId;
    if (!known)
        return false;
    change(m_sections[playerId]);
    return true;
}

std::optional<boost::json::object> PlayerState::Sections(uint32_t playerId) const
{
    std::shared_lock lock(m_mutex);
    for (auto const& account : m_accounts) {
        if (account.playerId != playerId)
            continue;
        auto found = m_sections.find(playerId);
        return found == m_sections.end() ? boost::json::object {} : found->second;
    }
    return std::nullopt;
}

}
