/*
 * Cuts the bytes of a file descriptor into lines without blocking the caller. Poll gives out a
 * buffered line first and reads when none is complete; TakeLine does the cutting, and m_pending
 * carries unfinished or waiting lines from one call to the next.
 */
#include "app/TerminalInput.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace app {

std::optional<std::string> TerminalInput::TakeLine()
{
    auto const newline = m_pending.find('\n');
    if (newline == std::string::npos) {
        if (!m_ended || m_pending.empty())
            return std::nullopt;
        return std::exchange(m_pending, {});
    }
    std::string line = m_pending.substr(0, newline);
    m_pending.erase(0, newline + 1);
    return line;
}

bool TerminalInput::IsTerminal() const { return ::isatty(m_fd) == 1; }

std::optional<std::string> TerminalInput::Poll()
{
    if (auto line = TakeLine())
        return line;
    while (!m_ended) {
        pollfd ready { m_fd, POLLIN, 0 };
        // The timeout of zero makes this return at once, whether or not input is ready.
        int const count = ::poll(&ready, 1, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        char buffer[4096];
        ssize_t const got = ::read(m_fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            break;
        // Zero bytes mean the end of the input; a read error other than the two above is treated
        // the same way.
        if (got <= 0) {
            m_ended = true;
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            char const c = buffer[i];
            bool const ends = c == '\n';
            // A line this long keeps its start; the rest up to its newline is dropped.
            if (ends || m_lineBytes < MaxLineBytes)
                m_pending.push_back(c);
            // Dropped bytes count too, so an overlong line stays over the limit until its newline
            // resets the count.
            m_lineBytes = ends ? 0 : m_lineBytes + 1;
        }
        if (m_pending.find('\n') != std::string::npos)
            break;
    }
    return TakeLine();
}

}
