/*
 * Writes each line to stderr when echo is on and to a bounded queue, and lets the free functions
 * in Log reach whichever sink is current.
 */
#include "platform/core/Log.h"

#include "platform/core/Current.h"

#include <cstdio>

namespace platform {

// Capacity 0 becomes 1, since Write would otherwise pop from an empty deque.
LogSink::LogSink(std::size_t capacity)
    : m_capacity(capacity == 0 ? 1 : capacity)
{
}

void LogSink::Write(LogLevel level, std::string_view text)
{
    if (m_echo) {
        char const* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
        // The view need not end in a null, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (m_lines.size() == m_capacity)
        m_lines.pop_front();
    m_lines.push_back({ level, std::string(text) });
}

bool LogSink::Contains(std::string_view fragment) const
{
    for (auto const& line : m_lines) {
        if (line.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

std::size_t LogSink::Count(LogLevel level) const
{
    std::size_t count = 0;
    for (auto const& line : m_lines)
        count += line.level == level ? 1 : 0;
    return count;
}

namespace Log {
// Looked up at each call, so a Scope takes effect at once.
LogSink& Sink() { return Current<LogSink>::Get(); }
void Info(std::string_view text) { Sink().Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Sink().Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Sink().Write(LogLevel::Error, text); }
}

}
