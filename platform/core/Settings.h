#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// Configuration that the game would have built in (server address, signing
// key, analytics key, web host). Callers pass the shipped value as the
// default; a settings file or BRENMAR_* environment variables override it.
// Values are never logged: some of them are secrets.
//
// File format: one `key=value` per line; blank lines and lines starting with
// '#' are skipped; spaces around key and value are trimmed.
// Environment: BRENMAR_SERVER_BASE_URL sets `server_base_url` (the part after
// the prefix, lower-cased).
class Settings {
public:
    // Reads the file; a missing or unreadable file logs one line and keeps
    // what is set. Returns whether the file was read.
    bool LoadFile(std::string const& path);
    // The keys a settings file may hold; once given, LoadFile warns about any
    // other key (a typo would silently keep the built-in value).
    void SetKnownKeys(std::initializer_list<std::string_view> keys) { m_known = { keys.begin(), keys.end() }; }
    // Warns about each of `keys` that is set but empty. Warnings name the
    // key, never the value.
    void WarnIfEmpty(std::initializer_list<std::string_view> keys) const;
    // Takes every BRENMAR_* variable of `environment` (null-terminated, like environ).
    void LoadEnvironment(char const* const* environment);

    void Set(std::string_view key, std::string_view value);
    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    // The integer value, or `fallback` when absent or not an integer.
    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::set<std::string, std::less<>> m_known;
};

}
