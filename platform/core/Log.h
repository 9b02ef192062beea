#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel {
    Info,
    Warning,
    Error,
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Where log lines go: stderr (unless muted) and a ring buffer that tests and
// the driver read. Secrets and request bodies never reach it.
class LogSink {
public:
    static constexpr std::size_t DefaultCapacity = 2000;

    explicit LogSink(std::size_t capacity = DefaultCapacity);

    void Write(LogLevel level, std::string_view text);

    std::deque<LogLine> const& Lines() const { return m_lines; }
    // True when any kept line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

    void SetEcho(bool echoToStderr) { m_echo = echoToStderr; }

private:
    std::deque<LogLine> m_lines;
    std::size_t m_capacity;
    bool m_echo { true };
};

// The engine's log. Writes to the current sink (see Current.h).
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
LogSink& Sink();
}

}
