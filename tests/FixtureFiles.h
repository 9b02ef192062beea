#pragma once

// The local server's fixture world read straight from its files, as the
// login reads the same answers: the master tables into DB, one player
// answer as text.

#include "data/DB.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace Brenmar::Testing {

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures"; }

inline std::string ReadFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every master table of the fixtures, parsed into the current DB.
inline void ParseFixtureMasters()
{
    std::map<std::string, std::string, std::less<>> masters;
    for (auto const& entry : std::filesystem::directory_iterator(FixtureRoot() / "master"))
        masters[entry.path().stem().string()] = ReadFile(entry.path());
    Data::DB::ParseMasters([&](std::string_view api) -> std::optional<std::string_view> {
        auto it = masters.find(api);
        return it == masters.end() ? std::nullopt : std::optional<std::string_view>(it->second);
    });
}

// A player answer of the fixtures (`name` as the API's path).
inline std::string PlayerFixture(std::string const& name) { return ReadFile(FixtureRoot() / "player" / (name + ".json")); }

}
