#pragma once

#include "server/HttpSetup.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// The server's own text log. The engine's log belongs to the client's single
// thread; the server answers on several, and an in-process test runs both, so
// the server keeps its lines here behind a lock. Lines name path, API,
// status and the signature check, never a body: bodies carry passwords.
// The recent lines are kept up to `Capacity` lines and `MaxBytes` in all;
// the file moves to FILE.1 once it reaches HttpSetup::LogFileBytes, so one
// old file is kept beside the current one.
class ServerLog {
public:
    static constexpr std::size_t Capacity = 5000;
    static constexpr std::size_t MaxBytes = HttpSetup::LogLineBytes;
    // A longer text is cut there, with the count of what was left out.
    static constexpr std::size_t MaxLineBytes = 2048;

    void Info(std::string_view text) { Write("I ", text); }
    void Warning(std::string_view text) { Write("W ", text); }
    void Error(std::string_view text) { Write("E ", text); }

    void SetEcho(bool echoToStderr);
    // Also appends every line to `path`; false when it cannot be opened.
    bool OpenFile(std::string const& path);

    // As \xNN, so no logged value can start a line, colour a terminal or
    // turn the visible text around: control characters (C0, DEL and C1,
    // U+0080-U+009F), the line and paragraph separators U+2028/U+2029, the
    // bidirectional controls U+202A-U+202E and U+2066-U+2069, every byte
    // that is not well-formed UTF-8 (a raw 0x9B among them), and the
    // backslash that introduces an escape.
    static std::string Escape(std::string_view text);

    bool Contains(std::string_view fragment) const;
    std::deque<std::string> Lines() const;
    std::size_t Bytes() const;
    void Clear();

private:
    void Write(char const* prefix, std::string_view text);
    void Rotate();

    mutable std::mutex m_mutex;
    std::deque<std::string> m_lines;
    std::size_t m_bytes { 0 };
    std::ofstream m_file;
    std::filesystem::path m_path;
    std::size_t m_fileBytes { 0 };
    bool m_echo { true };
};

}
