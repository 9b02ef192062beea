#pragma once

// For tests only: the local server's master answers (server/fixtures/master),
// read as the login reads them into the current store, then linked.

#include "data/DB.h"
#include "data/DataElementUtil.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace Brenmar::Data::Testing {

inline std::string ReadFixtureFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path ServerFixtures() { return std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures"; }

// Parses every shipped master table into the store; `link` false leaves the
// link pass to the caller, who may add player records first.
inline void LoadShippedMasters(bool link = true)
{
    std::map<std::string, std::string, std::less<>> masters;
    for (auto const& entry : std::filesystem::directory_iterator(ServerFixtures() / "master"))
        masters[entry.path().stem().string()] = ReadFixtureFile(entry.path());
    DB::ParseMasters([&](std::string_view api) -> std::optional<std::string_view> {
        auto it = masters.find(api);
        return it == masters.end() ? std::nullopt : std::optional<std::string_view>(it->second);
    });
    if (link)
        DataElementUtil::OnRegisteredAllDataLayzSetup();
}

}
