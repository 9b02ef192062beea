/*
 * Answers a repeated request with the bytes sent the first time, so that its change is applied
 * once. KeyOf turns a request into a digest; AnswerOnce looks for that digest in memory, then in
 * PlayerState, and runs `make` only when both miss. Its lock is held throughout, and Remember and
 * Forget rely on that. Three containers describe the same entries and must change together:
 * m_order owns them, while m_byKey and m_byPlayer hold iterators into it.
 */
#include "server/RecentAnswers.h"

#include "server/PlayerState.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Brenmar::Server {

namespace {

// What one remembered answer costs beside its text: the nodes of three
// containers and the key.
constexpr std::size_t EntryBytes = 256;

}

RecentAnswers::RecentAnswers(PlayerState& players, std::size_t maxBytes)
    : m_players(players)
    , m_maxBytes(maxBytes)
{
}

RecentAnswers::Key RecentAnswers::KeyOf(std::string_view api, uint32_t playerId, std::string_view signature, std::string_view data)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char dataDigest[EVP_MAX_MD_SIZE];
    unsigned int dataLength = 0;
    Key key { {}, playerId };
    unsigned int keyLength = 0;
    // Each part with its length, so no two requests join into one text.
    auto part = [&context](void const* bytes, std::size_t size) {
        uint64_t const length = size;
        EVP_DigestUpdate(context.get(), &length, sizeof length);
        EVP_DigestUpdate(context.get(), bytes, size);
    };
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1
        || EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1
        || EVP_DigestFinal_ex(context.get(), dataDigest, &dataLength) != 1
        || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("no SHA-256 for a repeat's key");
    part(api.data(), api.size());
    part(&playerId, sizeof playerId);
    part(signature.data(), signature.size());
    part(dataDigest, dataLength);
    if (EVP_DigestFinal_ex(context.get(), key.digest.data(), &keyLength) != 1 || keyLength != key.digest.size())
        throw std::runtime_error("no SHA-256 for a repeat's key");
    return key;
}

RecentAnswers::Sent RecentAnswers::AnswerOnce(Key const& key, std::function<Sent()> const& make, bool& replayed, bool keepInMemoryOnly)
{
    std::lock_guard lock(m_mutex);
    replayed = true;
    if (auto found = m_byKey.find(key.digest); found != m_byKey.end())
        return found->second->sent;
    // Memory may have let the answer go, or the server may have restarted. The stored text goes
    // back into memory, so the next repeat is found there.
    if (auto stored = m_players.FindRepeat(key.digest)) {
        Sent sent { { std::make_shared<std::string const>(std::move(stored->text)) }, stored->result };
        Remember(key, sent);
        return sent;
    }
    replayed = false;
    PlayerState::Call call(m_players);
    // Runs with m_mutex held, so `make` must not call back into this object.
    Sent sent = make();
    // An answer without a result also compares unequal to 0, so it is not remembered either.
    if (sent.result != 0) {
        call.Commit(std::nullopt);
        return sent;
    }
    if (keepInMemoryOnly) {
        call.Commit(std::nullopt);
        Remember(key, sent);
        return sent;
    }
    StoredRepeat const stored { std::string(sent.text.View()), sent.result };
    call.Commit(PlayerState::Call::Repeat { key.digest, key.playerId, stored });
    Remember(key, sent);
    return sent;
}

// AnswerOnce comes here only after m_byKey missed, so the key is new. The entry just added stays
// even when it alone exceeds m_maxBytes, because the last loop stops at one entry.
void RecentAnswers::Remember(Key const& key, Sent const& sent)
{
    auto kept = m_order.insert(m_order.end(), Kept { key, sent, sent.text.Size() + EntryBytes });
    m_bytes += kept->bytes;
    m_byKey[key.digest] = kept;
    auto& mine = m_byPlayer[key.playerId];
    mine.push_back(kept);
    if (mine.size() > PlayerState::RepeatsPerPlayer)
        Forget(mine.front());
    // The oldest of all is the oldest of its player, at the front there.
    while (m_bytes > m_maxBytes && m_order.size() > 1)
        Forget(m_order.begin());
}

// `kept` must be its player's oldest entry, since the front of that player's deque is what gets
// removed. It is taken by value because pop_front destroys the iterator Remember read it from.
void RecentAnswers::Forget(std::list<Kept>::iterator kept)
{
    auto player = m_byPlayer.find(kept->key.playerId);
    player->second.pop_front();
    if (player->second.empty())
        m_byPlayer.erase(player);
    m_byKey.erase(kept->key.digest);
    m_bytes -= kept->bytes;
    m_order.erase(kept);
}

void RecentAnswers::Clear()
{
    std::lock_guard lock(m_mutex);
    m_byPlayer.clear();
    m_byKey.clear();
    m_order.clear();
    m_bytes = 0;
}

std::size_t RecentAnswers::Bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

}
