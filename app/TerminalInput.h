#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

// The terminal's lines, read without waiting: the game runs on between
// them. A line longer than MaxLineBytes keeps its first MaxLineBytes.
class TerminalInput {
public:
    static constexpr std::size_t MaxLineBytes = 1 << 20;

    explicit TerminalInput(int fd)
        : m_fd(fd)
    {
    }

    // The next whole line if one has arrived (the last one also without its
    // newline once the input has ended); none while the person is typing.
    std::optional<std::string> Poll();
    // A person types there (their line is on the screen already).
    bool IsTerminal() const;
    // The input has ended (Ctrl-D, a closed pipe) and every line was given.
    bool Ended() const { return m_ended && m_pending.empty(); }

private:
    std::optional<std::string> TakeLine();

    int m_fd;
    std::string m_pending;
    bool m_ended { false };
    // Bytes of the line being read so far; past MaxLineBytes they are dropped.
    std::size_t m_lineBytes { 0 };
};

}
