#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// The server's own text log. The engine's log belongs to the client's single
// thread; the server answers on several, and an in-process test runs both, so
// the server keeps its lines here behind a lock. Lines name path, API,
// status and the signature check, never a body: bodies carry passwords.
class ServerLog {
public:
    static constexpr std::size_t Capacity = 5000;

    void Info(std::string_view text) { Write("I ", text); }
    void Warning(std::string_view text) { Write("W ", text); }
    void Error(std::string_view text) { Write("E ", text); }

    void SetEcho(bool echoToStderr);
    // Also appends every line to `path`; false when it cannot be opened.
    bool OpenFile(std::string const& path);

    // Control characters (and the backslash that introduces an escape) as
    // \xNN, so no logged value can start a line or colour a terminal.
    static std::string Escape(std::string_view text);

    bool Contains(std::string_view fragment) const;
    std::deque<std::string> Lines() const;
    void Clear();

private:
    void Write(char const* prefix, std::string_view text);

    mutable std::mutex m_mutex;
    std::deque<std::string> m_lines;
    std::ofstream m_file;
    bool m_echo { true };
};

}
