/*
 * Collects text settings from a file, the environment or direct calls in one map, and reads them
 * back with a fallback for absent keys. Both loaders store through Set, which overwrites, so
 * whichever runs last wins. Values stay text until GetInt parses them.
 */
#include "platform/core/Settings.h"

#include "platform/core/Log.h"

#include <cctype>
#include <charconv>
#include <fstream>

namespace platform {

namespace {
// The result points into the caller's text and is valid only as long as that is.
std::string_view Trim(std::string_view text)
{
    // std::isspace is undefined for most negative values, hence the cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}
}

bool Settings::LoadFile(std::string const& path)
{
    // Binary mode can leave a carriage return at the line end, which Trim removes.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("Settings: cannot read '" + path + "', using the built-in values");
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        auto text = Trim(line);
        if (text.empty() || text.front() == '#')
            continue;
        auto equals = text.find('=');
        // A line such as =x has an empty key and is skipped too.
        if (equals == std::string_view::npos || Trim(text.substr(0, equals)).empty()) {
            Log::Warning("Settings: '" + path + "' line " + std::to_string(lineNumber) + " is not key=value, skipped");
            continue;
        }
        auto const key = Trim(text.substr(0, equals));
        // An unknown key is reported but still stored; an empty m_known turns the check off.
        if (!m_known.empty() && !m_known.contains(key))
            Log::Warning("Settings: '" + path + "' line " + std::to_string(lineNumber) + ": unknown key '" + std::string(key) + "', ignored by the game");
        Set(key, Trim(text.substr(equals + 1)));
    }
    return true;
}

void Settings::WarnIfEmpty(std::initializer_list<std::string_view> keys) const
{
    for (auto const key : keys) {
        if (auto it = m_values.find(key); it != m_values.end() && it->second.empty())
            Log::Warning("Settings: '" + std::string(key) + "' is set but empty");
    }
}

void Settings::LoadEnvironment(char const* const* environment)
{
    constexpr std::string_view prefix = "BRENMAR_";
    // A null array is accepted and sets nothing.
    for (; environment && *environment; ++environment) {
        std::string_view entry = *environment;
        if (entry.substr(0, prefix.size()) != prefix)
            continue;
        auto equals = entry.find('=');
        if (equals == std::string_view::npos)
            continue;
        // BRENMAR_RETRY=3 gives the key RETRY here, which the loop below turns into retry.
        std::string key(entry.substr(prefix.size(), equals - prefix.size()));
        for (auto& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!key.empty())
            Set(key, entry.substr(equals + 1));
    }
}

void Settings::Set(std::string_view key, std::string_view value)
{
    m_values.insert_or_assign(std::string(key), std::string(value));
}

bool Settings::Has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string(fallback) : it->second;
}

std::int64_t Settings::GetInt(std::string_view key, std::int64_t fallback) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    std::int64_t value = 0;
    auto const& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: 12x stops early, and empty or out-of-range text sets an error, so
    // each gives the fallback.
    if (error != std::errc() || end != text.data() + text.size())
        return fallback;
    return value;
}

}
