#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Brenmar::Server {

// The server's clock. Answers carry its time as "yyyy/MM/dd HH:mm:ss" in the
// machine's local time, the form the client's date parser reads; tests hand
// in a clock of their own so the stamped times are known.
class ServerTime {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    ServerTime();
    explicit ServerTime(Clock clock);

    std::chrono::system_clock::time_point Now() const;
    std::string NowText() const;
    static std::string Format(std::chrono::system_clock::time_point moment);

private:
    Clock m_clock;
};

}
