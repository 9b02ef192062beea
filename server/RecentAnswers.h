#pragma once

#include "server/Answer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Brenmar::Server {

// The answers to recent state-changing requests, by player, API and
// signature. The client resends the same signed body byte for byte after a
// time-out or a lost answer; the repeat gets the first answer again instead
// of changing the player's state twice. The oldest are forgotten first.
class RecentAnswers {
public:
    static constexpr std::size_t Capacity = 1024;

    struct Sent {
        AnswerText text;
        std::optional<int32_t> result;
    };

    // The remembered answer for `key`, or `make()`'s, remembered. Requests
    // of this kind run one at a time, so a repeat that arrives while the
    // first is still being answered waits for that answer.
    Sent AnswerOnce(std::string const& key, std::function<Sent()> const& make, bool& replayed);
    void Clear();

private:
    std::mutex m_mutex;
    std::map<std::string, Sent, std::less<>> m_answers;
    std::deque<std::string> m_order;
};

}
