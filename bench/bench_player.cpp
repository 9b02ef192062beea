// The player's records: read and link a 10,000-card player (units, skills,
// equipment and items, as the game-start lists carry them) through the real
// reader and link pass, over the local server's master world. Reports MB/s,
// the time against a bare Boost.JSON parse of the same bytes, and the
// resident memory the records take per 10,000 cards.

#include "bench/ResidentMemory.h"
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/player/EquipInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "data/testing/StoreEngine.h"
#include "foundation/DataLoadCheck.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <malloc.h>
#include <unistd.h>

namespace {

using namespace Brenmar::Data;

constexpr int Units = 4000;
constexpr int Skills = 3000;
constexpr int Equips = 2500;
constexpr int Items = 500;
constexpr int Cards = Units + Skills + Equips + Items;

std::string ReadFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The four list answers; master ids cycle over the fixture's cards at rank 1.
struct Player {
    std::string units, skills, equips, items;
    std::size_t Bytes() const { return units.size() + skills.size() + equips.size() + items.size(); }
};

std::string List(int count, char const* tidKey, char const* midKey, int firstTid, int firstMid, int masters, bool card)
{
    std::string text = R"({"result":0,"ls":[)";
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ',';
        auto const mid = std::to_string(firstMid + i % masters);
        if (card)
            text += "{\"" + std::string(tidKey) + "\":" + std::to_string(firstTid + i) + ",\"" + midKey + "\":" + mid + ",\"rk\":1,\"cnt\":" + std::to_string(1 + i % 4) + "}";
        else
            text += "{\"iid\":" + mid + ",\"cnt\":" + std::to_string(1 + i % 9) + "}";
    }
    return text + "]}";
}

Player const& MakePlayer()
{
    static Player const player {
        List(Units, "tuid", "uid", 1000000, 1001, 12, true),
        List(Skills, "tsid", "sid", 2000000, 2001, 8, true),
        List(Equips, "twid", "wid", 3000000, 3001, 10, true),
        List(Items, "", "", 0, 1, 5, false),
    };
    return player;
}

void LoadMasters()
{
    auto const root = std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures" / "master";
    std::map<std::string, std::string, std::less<>> answers;
    for (auto const& entry : std::filesystem::directory_iterator(root))
        answers[entry.path().stem().string()] = ReadFile(entry.path());
    DB::ParseMasters([&](std::string_view api) -> std::optional<std::string_view> {
        auto it = answers.find(api);
        return it == answers.end() ? std::nullopt : std::optional<std::string_view>(it->second);
    });
    DataElementUtil::OnRegisteredAllDataLayzSetup();
    DataElementUtil::OnReleaseRegistered();
}

struct Loaded {
    InfoArray<UnitInfo> units;
    InfoArray<SkillInfo> skills;
    InfoArray<EquipInfo> equips;
    InfoArray<ItemInfo> items;
};

// As the game-start load reads the lists and the login's link pass links them.
Loaded ReadAndLink(Player const& player)
{
    Loaded loaded { DataElementUtil::GetDataElementList<UnitInfo>(player.units, "ls"),
        DataElementUtil::GetDataElementList<SkillInfo>(player.skills, "ls"),
        DataElementUtil::GetDataElementList<EquipInfo>(player.equips, "ls"), DataElementUtil::GetDataElementList<ItemInfo>(player.items, "ls") };
    DataElementUtil::OnRegisteredAllDataLayzSetup();
    DataElementUtil::OnReleaseRegistered();
    return loaded;
}

void BM_ReadAndLinkPlayer(benchmark::State& state)
{
    auto const& player = MakePlayer();
    platform::LogSink sink;
    sink.SetEcho(false);
    platform::Current<platform::LogSink>::Scope sinkScope(sink);
    Testing::StoreEngine store;
    LoadMasters();

    // The bare parse of the same bytes, for the ratio.
    constexpr int rawRounds = 5;
    auto const rawStart = std::chrono::steady_clock::now();
    for (int i = 0; i < rawRounds; ++i)
        for (auto const* text : { &player.units, &player.skills, &player.equips, &player.items })
            benchmark::DoNotOptimize(boost::json::parse(*text));
    double const rawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - rawStart).count() / rawRounds;

    double heapPer10k = 0;
    double residentPer10k = 0;
    {
        malloc_trim(0);
        auto const heapBefore = mallinfo2().uordblks;
        long const residentBefore = bench::ResidentKilobytes();
        auto const loaded = ReadAndLink(player);
        double const per10k = 10000.0 / Cards;
        heapPer10k = static_cast<double>(mallinfo2().uordblks - heapBefore) / 1024.0 * per10k;
        residentPer10k = static_cast<double>(bench::ResidentKilobytes() - residentBefore) * per10k;
    }

    double loadSeconds = 0;
    for (auto _ : state) {
        Brenmar::DataLoadCheck::ClearLoadDataError();
        auto const start = std::chrono::steady_clock::now();
        auto loaded = ReadAndLink(player);
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(loaded);
        if (Brenmar::DataLoadCheck::IsLoadDataError() || !loaded.units || loaded.units->size() != Units)
            state.SkipWithError("the player did not read and link cleanly");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * player.Bytes()));
    state.counters["cards"] = Cards;
    state.counters["ratio_to_raw_json"] = loadSeconds / static_cast<double>(state.iterations()) / rawSeconds;
    state.counters["heap_kb_per_10k_cards"] = heapPer10k;
    state.counters["rss_kb_per_10k_cards"] = residentPer10k;
    // No speed goal is set for the player's records; the master load's ratio is the one to compare with.
    state.SetLabel("goal: none set (compare bench_master's ratio_to_raw_json)");
}
BENCHMARK(BM_ReadAndLinkPlayer)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
