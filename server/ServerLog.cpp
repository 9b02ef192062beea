/*
 * Turns each logged text into one escaped, length-capped line and passes it to stderr, an append
 * file and an in-memory deque. Escaping and cutting happen before the mutex is taken, so writers
 * wait on each other only for the output and bookkeeping. One byte count follows the deque and
 * drives eviction of the oldest lines; another follows the file and drives rotation.
 */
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
    m_path = path;
    m_file.open(path, std::ios::app);
    std::error_code error;
    // The file is opened for appending, so bytes left by an earlier run count towards the cap; a
    // failed query counts as 0.
    auto size = std::filesystem::file_size(m_path, error);
    m_fileBytes = error ? 0 : static_cast<std::size_t>(size);
    return m_file.is_open();
}

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t SequenceAt(std::string_view text, std::size_t i)
{
    // Reading past the end gives 0, which is neither a lead nor a continuation byte, so a sequence
    // cut short fails here too.
    auto byte = [&](std::size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
    auto continuation = [&](std::size_t at) { return (byte(at) & 0xc0) == 0x80; };
    unsigned const lead = byte(i);
    if (lead >= 0xc2 && lead <= 0xdf)
        return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        unsigned const second = byte(i + 1);
        // After 0xe0 a second byte below 0xa0 is an overlong form; after 0xed one from 0xa0 up is
        // a UTF-16 surrogate.
        bool const fits = (lead == 0xe0 ? second >= 0xa0 : true) && (lead == 0xed ? second < 0xa0 : true);
        return fits && continuation(i + 1) && continuation(i + 2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        unsigned const second = byte(i + 1);
        bool const fits = (lead == 0xf0 ? second >= 0x90 : true) && (lead == 0xf4 ? second < 0x90 : true);
        return fits && continuation(i + 1) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

// A well-formed character that still moves or hides text.
bool Unsafe(std::string_view sequence)
{
    auto const first = static_cast<unsigned char>(sequence[0]);
    auto const second = static_cast<unsigned char>(sequence[1]);
    if (sequence.size() == 2)
        return first == 0xc2 && second <= 0x9f; // C1 controls
    if (sequence.size() != 3 || first != 0xe2)
        return false;
    auto const third = static_cast<unsigned char>(sequence[2]);
    if (second == 0x80)
        return third >= 0xa8 && third <= 0xae; // U+2028-U+202E
    return second == 0x81 && third >= 0xa6 && third <= 0xa9; // U+2066-U+2069
}

// Request paths and names reach the log: a raw newline would forge a line
// and an escape sequence would drive the reader's terminal.
void AppendEscaped(std::string& escaped, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    auto escape = [&](std::string_view bytes) {
        for (char c : bytes) {
            auto byte = static_cast<unsigned char>(c);
            char const code[] = { '\\', 'x', Hex[byte >> 4], Hex[byte & 0xf] };
            escaped.append(code, sizeof code);
        }
    };
    // Plain runs go in whole: a line per answer is written on every worker.
    std::size_t plain = 0;
    // `plain` is where the run not yet copied begins. For `a\b` the loop stops at index 1, copies
    // `a`, adds `\x5c` and sets `plain` to 2; the last append brings `b`.
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            ++i;
            continue;
        }
        std::size_t const length = byte >= 0x80 ? SequenceAt(text, i) : 0;
        if (length > 0 && !Unsafe(text.substr(i, length))) {
            i += length;
            continue;
        }
        escaped.append(text.substr(plain, i - plain));
        // A malformed byte is escaped alone, so the scan resumes at the very next byte and can
        // find a good character there.
        std::size_t const taken = length > 0 ? length : 1;
        escape(text.substr(i, taken));
        i += taken;
        plain = i;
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
    // The limit counts raw bytes: a text of 2058 gives a cut of 10. Escaping can still make the
    // kept 2048 up to four times as long.
    std::size_t const cut = text.size() > MaxLineBytes ? text.size() - MaxLineBytes : 0;
    line.reserve(text.size() - cut + 32);
    line.append(prefix);
    AppendEscaped(line, text.substr(0, text.size() - cut));
    if (cut > 0)
        line += " [" + std::to_string(cut) + " bytes more]";
    std::lock_guard lock(m_mutex);
    if (m_echo)
        std::fprintf(stderr, "%s\n", line.c_str());
    if (m_file.is_open()) {
        m_file << line << '\n' << std::flush;
        m_fileBytes += line.size() + 1;
        // Checked after the write, so no line is split between files. Rotate relies on the lock
        // held here and must not take it again.
        if (m_fileBytes >= HttpSetup::LogFileBytes)
            Rotate();
    }
    // Must come before the move, which leaves `line` without a dependable size.
    m_bytes += line.size();
    m_lines.push_back(std::move(line));
    // The newest line stays even when it alone exceeds MaxBytes.
    while (m_lines.size() > Capacity || (m_bytes > MaxBytes && m_lines.size() > 1)) {
        m_bytes -= m_lines.front().size();
        m_lines.pop_front();
    }
}

void ServerLog::Rotate()
{
    m_file.close();
    std::error_code error;
    std::filesystem::rename(m_path, m_path.string() + ".1", error);
    // Truncating empties the file even if the rename failed, so the count of 0 still matches it.
    m_file.open(m_path, std::ios::trunc);
    m_fileBytes = 0;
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

std::size_t ServerLog::Bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

void ServerLog::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
    m_bytes = 0;
}

}
