/*
 * Reads the server's time from a replaceable clock and turns moments into local-time text and
 * back. Now adds the shared advance to the clock on each call, while the start moment is read once
 * in the constructor and never moves with the advance. Format keeps its last result per thread.
 */
#include "server/ServerTime.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace Brenmar::Server {

// The default clock is the system's; m_clock is declared before m_started, so it is ready when the
// start moment is read.
ServerTime::ServerTime()
    : m_clock([] { return std::chrono::system_clock::now(); })
    , m_started(m_clock())
{
}

ServerTime::ServerTime(Clock clock)
    : m_clock(std::move(clock))
    , m_started(m_clock())
{
}

std::chrono::system_clock::time_point ServerTime::Now() const { return m_clock() + std::chrono::seconds(m_advance->load()); }

std::string ServerTime::NowText() const { return Format(Now()); }

std::string ServerTime::Format(std::chrono::system_clock::time_point moment)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    // Answers stamp the same second many times over, and the conversion
    // takes a lock every worker shares.
    thread_local std::optional<std::time_t> lastSeconds;
    thread_local std::string lastText;
    // An empty optional equals no value, so each thread's first call converts.
    if (lastSeconds == seconds)
        return lastText;
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    lastSeconds = seconds;
    lastText = text;
    return lastText;
}

std::optional<std::chrono::system_clock::time_point> ServerTime::Parse(std::string_view text)
{
    std::tm local {};
    if (std::sscanf(std::string(text).c_str(), "%d/%d/%d %d:%d:%d", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
            &local.tm_min, &local.tm_sec)
        != 6)
        return std::nullopt;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // Minus one lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}
