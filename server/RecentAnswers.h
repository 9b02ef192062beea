#pragma once

#include "server/Answer.h"
#include "server/HttpSetup.h"
#include "server/PlayerStore.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

namespace Brenmar::Server {

class PlayerState;

// The answers to state-changing requests, per player. The client resends
// the same signed body byte for byte after a time-out or a lost answer; the
// repeat gets the first answer's bytes again instead of changing the
// player's state twice. Each player's last PlayerState::RepeatsPerPlayer
// answers are remembered, in the state file (in the same transaction as
// the change they answer, so a restart or a kill keeps them) and in memory
// up to `maxBytes` in all. Refused requests (a result other than 0) are not
// remembered: they changed nothing.
class RecentAnswers {
public:
    struct Sent {
        AnswerText text;
        std::optional<int32_t> result;
    };
    struct Key {
        RepeatKey digest;
        uint32_t playerId; // 0: a request of no player, as a registration
    };

    explicit RecentAnswers(PlayerState& players, std::size_t maxBytes = HttpSetup::RepeatBytes);

    // Of the API, the player, the signature and a digest of the signed data
    // (which for a registration stands for the device's request).
    static Key KeyOf(std::string_view api, uint32_t playerId, std::string_view signature, std::string_view data);

    // The remembered answer for `key`, or `make()`'s, run as one
    // PlayerState::Call. Requests of this kind run one at a time, so a
    // repeat that arrives while the first is still being answered waits for
    // that answer.
    // With `keepInMemoryOnly` the answer is not written to the state file
    // (it holds a secret), so after a restart its repeat is applied anew.
    Sent AnswerOnce(Key const& key, std::function<Sent()> const& make, bool& replayed, bool keepInMemoryOnly);
    void Clear();
    std::size_t Bytes() const;

private:
    struct Kept {
        Key key;
        Sent sent;
        std::size_t bytes;
    };
    void Remember(Key const& key, Sent const& sent);
    void Forget(std::list<Kept>::iterator kept);

    PlayerState& m_players;
    std::size_t const m_maxBytes;
    mutable std::mutex m_mutex;
    std::list<Kept> m_order; // oldest first
    std::map<RepeatKey, std::list<Kept>::iterator> m_byKey;
    std::map<uint32_t, std::deque<std::list<Kept>::iterator>> m_byPlayer;
    std::size_t m_bytes { 0 };
};

}
