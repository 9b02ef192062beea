// The player's records: read and link a 10,000-card player (units, skills,
// equipment and items, as the game-start lists carry them) through the real
// reader and link pass, over the local server's master world. Reports MB/s,
// the heap and resident memory the records take per 10,000 cards, and the
// time against a bare Boost.JSON parse of the same bytes in the same run.

#include "bench/RatioReporter.h"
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
    auto const root = bench::SourceTree() / "server" / "fixtures" / "master";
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

// One world for the whole run (never freed): the store with the master fixtures.
Testing::StoreEngine& MasterWorld()
{
    static auto* store = [] {
        auto* made = new Testing::StoreEngine();
        LoadMasters();
        return made;
    }();
    return *store;
}

void BM_ReadAndLinkPlayer(benchmark::State& state)
{
    auto const& player = MakePlayer();
    platform::LogSink sink;
    sink.SetEcho(false);
    platform::Current<platform::LogSink>::Scope sinkScope(sink);
    MasterWorld();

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

    for (auto _ : state) {
        Brenmar::DataLoadCheck::ClearLoadDataError();
        auto loaded = ReadAndLink(player);
        benchmark::DoNotOptimize(loaded);
        if (Brenmar::DataLoadCheck::IsLoadDataError() || !loaded.units || loaded.units->size() != Units)
            state.SkipWithError("the player did not read and link cleanly");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * player.Bytes()));
    state.counters["cards"] = Cards;
    state.counters["heap_kb_per_10k_cards"] = heapPer10k;
    state.counters["rss_kb_per_10k_cards"] = residentPer10k;
}
BENCHMARK(BM_ReadAndLinkPlayer)->Unit(benchmark::kMillisecond);

// The baseline: a bare Boost.JSON parse of the same bytes.
void BM_RawJsonParsePlayer(benchmark::State& state)
{
    auto const& player = MakePlayer();
    for (auto _ : state)
        for (auto const* text : { &player.units, &player.skills, &player.equips, &player.items })
            benchmark::DoNotOptimize(boost::json::parse(*text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * player.Bytes()));
}
BENCHMARK(BM_RawJsonParsePlayer)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    bench::RatioReporter reporter("BM_ReadAndLinkPlayer", "BM_RawJsonParsePlayer", [](double load, double raw) {
        // No goal is set for the player's records; the master load's ratio is the one to compare with.
        std::printf("Player of %d cards, read and linked: %.2f ms; ratio to the bare parse: %.2f (goal: none set; compare bench_master)\n",
            Cards, load, load / raw);
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
