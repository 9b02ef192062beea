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

void ServerLog::Write(char const* prefix, std::string_view text)
{
    std::string line = prefix;
    line.append(text);
    std::lock_guard lock(m_mutex);
    if (m_echo)
        std::fprintf(stderr, "%s\n", line.c_str());
    if (m_file.is_open())
        m_file << line << '\n' << std::flush;
    if (m_lines.size() == Capacity)
        m_lines.pop_front();
    m_lines.push_back(std::move(line));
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
