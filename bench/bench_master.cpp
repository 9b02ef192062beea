// Master data: parse and link the fixture world scaled x100 (generated rows
// with shifted ids, so every link still resolves and look-ups scan real
// tables). Reports MB/s, the speed against a bare Boost.JSON document parse of
// the same bytes (goal: at least as fast), and the resident memory the loaded
// tables take per 10,000 rows.

#include "bench/RatioReporter.h"
#include "bench/ResidentMemory.h"
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/DataRegistry.h"
#include "data/testing/StoreEngine.h"
#include "foundation/DataLoadCheck.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int Copies = 100;
constexpr std::int64_t IdStride = 100000;

char const* const Tables[] = { "ChapterMst", "SectionMst", "WaveMst", "EnemyMst", "EnemyRankMst", "UnitMst", "UnitRankMst",
    "SkillMst", "SkillRankMst", "SpecialAbilityMst", "RankMst", "EquipmentMst", "EquipmentRankMst", "ChapterGroupMst" };

// Fields that hold an id of some table (0 stays "none").
std::set<std::string> const IdFields = { "chapter_id", "chid", "next_chapter_id", "chapter_group", "e1", "e2", "e3", "erid", "eid",
    "enemy_id", "skill_id", "skill_rank_id", "special_ability_id", "call_skill_id", "unit_id", "unit_rank_id", "ability_id",
    "equip_id", "equip_rank_id" };
// Texts that name ids; every whole number of four digits or more in them is an id.
std::set<std::string> const IdTexts = { "amas", "attack_special", "fus_id", "ability_ids", "sub_skill_ids", "special_condition",
    "sub_ability_ids", "unit_combine_skill" };

std::string ReadFile(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ShiftIds(std::string const& text, std::int64_t offset)
{
    static std::regex const number(R"((^|[^\d.])(\d{4,})(?![\d.]))");
    std::string out;
    auto begin = std::sregex_iterator(text.begin(), text.end(), number);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        auto const& match = *it;
        auto const at = static_cast<std::size_t>(match.position(2));
        out += text.substr(last, at - last);
        out += std::to_string(std::stoll(match.str(2)) + offset);
        last = at + match.length(2);
    }
    return out + text.substr(last);
}

struct World {
    std::map<std::string, std::string> answers;
    std::size_t bytes = 0;
    std::size_t rows = 0;
};

World const& ScaledWorld()
{
    static World const world = [] {
        World w;
        for (auto name : Tables) {
            auto answer = boost::json::parse(ReadFile(bench::SourcePath(std::string("server/fixtures/master/") + name + ".json"))).as_object();
            boost::json::array scaled;
            for (int copy = 0; copy < Copies; ++copy) {
                std::int64_t const offset = copy * IdStride;
                for (auto const& row : answer.at("ls").as_array()) {
                    auto shifted = row.as_object();
                    for (auto& field : shifted) {
                        std::string const key(field.key());
                        if (IdFields.count(key) && field.value().is_int64() && field.value().as_int64() != 0)
                            field.value() = field.value().as_int64() + offset;
                        else if (IdTexts.count(key) && field.value().is_string())
                            field.value() = ShiftIds(std::string(field.value().as_string()), offset);
                    }
                    scaled.push_back(std::move(shifted));
                }
            }
            w.rows += scaled.size();
            answer["ls"] = std::move(scaled);
            auto text = boost::json::serialize(answer);
            w.bytes += text.size();
            w.answers[name] = std::move(text);
        }
        return w;
    }();
    return world;
}

// Returns the seconds of the parse and of the link pass.
std::pair<double, double> LoadWorld(World const& world)
{
    auto const start = std::chrono::steady_clock::now();
    Brenmar::Data::DB::ParseMasters([&](std::string_view api) -> std::optional<std::string_view> {
        auto it = world.answers.find(std::string(api));
        return it == world.answers.end() ? std::nullopt : std::optional<std::string_view>(it->second);
    });
    auto const parsed = std::chrono::steady_clock::now();
    Brenmar::Data::DataElementUtil::OnRegisteredAllDataLayzSetup();
    auto const linked = std::chrono::steady_clock::now();
    return { std::chrono::duration<double>(parsed - start).count(), std::chrono::duration<double>(linked - parsed).count() };
}

void BM_ParseAndLinkMasters(benchmark::State& state)
{
    auto const& world = ScaledWorld();
    platform::LogSink sink;
    sink.SetEcho(false);
    platform::Current<platform::LogSink>::Scope sinkScope(sink);

    // Memory of one loaded world: heap in use and resident set, before and after.
    double heapPer10k = 0;
    double residentPer10k = 0;
    {
        // A fresh engine with the store: its own link registry, nothing left from the last round.
        auto store = std::make_unique<Brenmar::Data::Testing::StoreEngine>();
        // Freed memory goes back to the system first, so the resident growth is the tables'.
        malloc_trim(0);
        auto const heapBefore = mallinfo2().uordblks;
        long const residentBefore = bench::ResidentKilobytes();
        LoadWorld(world);
        double const per10k = 10000.0 / static_cast<double>(world.rows);
        heapPer10k = static_cast<double>(mallinfo2().uordblks - heapBefore) / 1024.0 * per10k;
        residentPer10k = static_cast<double>(bench::ResidentKilobytes() - residentBefore) * per10k;
    }

    double parseSeconds = 0;
    double linkSeconds = 0;
    for (auto _ : state) {
        Brenmar::DataLoadCheck::ClearLoadDataError();
        // A fresh engine with the store: its own link registry, nothing left from the last round.
        auto store = std::make_unique<Brenmar::Data::Testing::StoreEngine>();
        auto const [parse, link] = LoadWorld(world);
        parseSeconds += parse;
        linkSeconds += link;
        // Only the load is timed, not making and dropping the engine.
        state.SetIterationTime(parse + link);
        if (Brenmar::DataLoadCheck::IsLoadDataError())
            state.SkipWithError("the scaled world did not link cleanly");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * world.bytes));
    state.counters["rows"] = static_cast<double>(world.rows);
    // Where the time goes: reading the tables, and the link pass's look-ups.
    state.counters["parse_ms"] = parseSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["link_ms"] = linkSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["heap_kb_per_10k_rows"] = heapPer10k;
    state.counters["rss_kb_per_10k_rows"] = residentPer10k;
}
BENCHMARK(BM_ParseAndLinkMasters)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RawJsonParse(benchmark::State& state)
{
    auto const& world = ScaledWorld();
    for (auto _ : state)
        for (auto const& [name, text] : world.answers)
            benchmark::DoNotOptimize(boost::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * world.bytes));
}
BENCHMARK(BM_RawJsonParse)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    bench::RatioReporter reporter("BM_ParseAndLinkMasters/manual_time", "BM_RawJsonParse", [](double load, double raw) {
        std::printf("parse + link of the world x100: %.2fx the speed of a document parse of the same bytes (goal >= 1.0x)\n", raw / load);
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
