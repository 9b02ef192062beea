#pragma once

// For tests only: a fresh engine with the store (and so a fresh link
// registry), random source and quiet log per test, and a loader that parses
// master answers and runs the link pass.

#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/DataRegistry.h"
#include "data/testing/StoreEngine.h"
#include "foundation/DataLoadCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace Brenmar::Data::Testing {

// Wraps rows as a master answer of the server.
inline std::string Answer(std::string const& rows)
{
    return R"({"result":0,"server_time":"2026/12/26 12:00:00","ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1","version":1,"ls":)" + rows + "}";
}

inline std::string FixturePath(std::string const& apiName)
{
    return std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures/master/" + apiName + ".json";
}

inline std::string ReadFile(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class MasterTest : public ::testing::Test {
protected:
    MasterTest()
    {
        sink.SetEcho(false);
        engine.GetRandom().Seed(7);
    }

    // Parses the given answers by API name (absent tables stay empty) and links.
    void Load(std::map<std::string, std::string> const& answers)
    {
        DB::ParseMasters([&](std::string_view api) -> std::optional<std::string_view> {
            auto it = answers.find(std::string(api));
            if (it == answers.end())
                return std::nullopt;
            return std::string_view(it->second);
        });
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }

    // The engine's link registry (made on first use).
    DataRegistry& Registry() { return *DataElementUtil::Registry(); }

    StoreEngine store;
    platform::engine::Engine& engine { store.engine };
    DB& db { store.db };
    platform::LogSink& sink { engine.Log() };
};

}
