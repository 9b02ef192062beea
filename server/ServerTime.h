#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// The server's clock. Answers carry its time as "yyyy/MM/dd HH:mm:ss" in the
// machine's local time, the form the client's date parser reads; tests hand
// in a clock of their own so the stamped times are known.
class ServerTime {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    ServerTime();
    explicit ServerTime(Clock clock);

    // The clock's time moved on by every Advance so far; copies share the advance.
    std::chrono::system_clock::time_point Now() const;
    // Moves the server's time on by `seconds` (the control door's clock row).
    void Advance(std::chrono::seconds seconds) { m_advance->fetch_add(seconds.count()); }
    // When the server started, on its own clock: the fixed moment timed
    // campaigns count from, so their ends do not move between answers.
    std::chrono::system_clock::time_point Started() const { return m_started; }
    std::string NowText() const;
    static std::string Format(std::chrono::system_clock::time_point moment);
    // A text of that form (local time) as a moment; none when it is not one.
    static std::optional<std::chrono::system_clock::time_point> Parse(std::string_view text);

private:
    Clock m_clock;
    std::chrono::system_clock::time_point m_started;
    std::shared_ptr<std::atomic<std::int64_t>> m_advance { std::make_shared<std::atomic<std::int64_t>>(0) };
};

}
