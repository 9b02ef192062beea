#include "server/ServerLog.h"

#include <cstdio>

namespace Brenmar::Server {

void ServerLog::SetEcho(bool echoToStderr)
{
    std::lock_guard lock(m_mutex);
    m_echo = echoToStderr;
}

bool ServerLog::OpenFile(std::string const& path)
{
    std::lock_guard lock(m_mutex);
    m_file.open(path, std::ios::app);
    return m_file.is_open();
}

namespace {

// Request paths and names reach the log: a raw newline would forge a line
// and an escape sequence would drive the reader's terminal.
void AppendEscaped(std::string& escaped, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    // Plain runs go in whole: a line per answer is written on every worker.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != 0x7f && byte != '\\')
            continue;
        escaped.append(text.substr(plain, i - plain));
        char const code[] = { '\\', 'x', Hex[byte >> 4], Hex[byte & 0xf] };
        escaped.append(code, sizeof code);
        plain = i + 1;
    }
    escaped.append(text.substr(plain));
}

}

std::string ServerLog::Escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

void ServerLog::Write(char const* prefix, std::string_view text)
{
    std::string line;
    line.reserve(text.size() + 2);
    line.append(prefix);
    AppendEscaped(line, text);
    std::lock_guard lock(m_mutex);
    if (m_echo)
        std::fprintf(stderr, "%s\n", line.c_str());
    if (m_file.is_open())
        m_file << line << '\n' << std::flush;
    if (m_lines.size() < Capacity) {
        m_lines.push_back(std::move(line));
        return;
    }
    // The oldest line's room holds the newest: a line written on one worker
    // is not freed on another.
    std::string room = std::move(m_lines.front());
    m_lines.pop_front();
    room.assign(line);
    m_lines.push_back(std::move(room));
}

bool ServerLog::Contains(std::string_view fragment) const
{
    std::lock_guard lock(m_mutex);
    for (auto const& line : m_lines) {
        if (line.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

std::deque<std::string> ServerLog::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void ServerLog::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}
