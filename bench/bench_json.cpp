// Record JSON: reading answers into records beside a bare Boost.JSON document
// parse of the same bytes (a 1 MB 20-field table, and two master tables of the
// fixture world scaled to 20 MB each), and writing + signing request bodies.
// The goal: the record read runs at least twice as fast as the bare parse.
#include "bench/RatioReporter.h"
#include "data/master/EnemyRankData.h"
#include "data/master/SkillData.h"
#include "foundation/RecordJson.h"
#include "foundation/inhouse/JsonHelper.h"
#include "foundation/inhouse/PostRequestBody.h"

#include <benchmark/benchmark.h>
#include <boost/describe.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Times JSON reads and writes on data built before each timed loop. Row is the record for the
// generated table: Table wraps the rows in an answer, TableText serialises it once, and
// BM_RawParse and BM_RecordRead then take the same text, one into a generic document and one into
// Row records. The master benchmarks do the same with text from ScaledMaster, and main pairs each
// read with its raw parse by benchmark name to print a ratio.
struct Row {
    std::int32_t id = 0;
    std::int32_t chapter_id = 0;
    std::int32_t group_id = 0;
    std::int64_t tuid = 0;
    std::string name;
    std::string description;
    std::int32_t rarity = 0;
    std::int32_t hp = 0;
    std::int32_t atk = 0;
    std::int32_t def = 0;
    float rate = 0;
    float speed = 0;
    bool is_boss = false;
    std::string start_datetime;
    std::string end_datetime;
    std::int32_t skill_id = 0;
    std::uint32_t exp = 0;
    std::vector<std::int32_t> drops;
    std::int32_t sort = 0;
    double score = 0;
};
// Boost.Describe knows only the members listed here, so a field added to Row must be added to this
// list too.
BOOST_DESCRIBE_STRUCT(Row, (), (id, chapter_id, group_id, tuid, name, description, rarity, hp, atk, def, rate, speed, is_boss,
                                   start_datetime, end_datetime, skill_id, exp, drops, sort, score))

struct Table {
    std::int32_t result = 0;
    std::string server_time = "2026/12/26 04:05:00";
    std::uint32_t version = 7;
    std::vector<Row> ls;
};
BOOST_DESCRIBE_STRUCT(Table, (), (result, server_time, version, ls))

std::string const& TableText()
{
    // Built on the first call and kept for the whole run, so both benchmarks measure identical
    // bytes and later calls cost nothing.
    static std::string const text = [] {
        Table table;
        // The whole table is serialised to test its size, so this happens once per 100 rows rather
        // than per row; the text ends at or just past 1,000,000 bytes. Both loops advance i, so
        // ids stay unique but skip one between blocks: the first ends at 100099 and the next
        // starts at 100101.
        for (std::int32_t i = 0; Brenmar::Json::Write(table).size() < 1'000'000; ++i) {
            for (std::int32_t k = 0; k < 100; ++k, ++i) {
                Row row;
                row.id = 100000 + i;
                row.chapter_id = i / 10;
                row.group_id = i % 7;
                // 2^53 + 1, the first whole number a double cannot hold, so the value survives
                // only if it is handled as an integer.
                row.tuid = 9007199254740993 + i;
                row.name = "スライム" + std::to_string(i);
                // The text holds a backslash and an n, not a line break; JSON has to escape the
                // backslash, so every row carries an escape to decode.
                row.description = "森に住む魔物。\\n攻撃力が高い。";
                row.rarity = i % 5;
                row.hp = 1000 + i;
                row.atk = 50 + i % 100;
                row.def = 30;
                // Multiples of 0.25 from 0 to 2, all exact in binary, unlike most of the score
                // values below.
                row.rate = 0.25f * static_cast<float>(i % 9);
                row.speed = 1.5f;
                row.is_boss = i % 10 == 0;
                row.start_datetime = "2026/12/01 00:00:00";
                row.end_datetime = "2027/01/31 23:59:59";
                row.skill_id = 3000 + i % 50;
                row.exp = static_cast<std::uint32_t>(i) * 3u;
                row.drops = { 1, 2, i % 30 };
                row.sort = i;
                row.score = i * 0.1;
                table.ls.push_back(std::move(row));
            }
        }
        return Brenmar::Json::Write(table);
    }();
    return text;
}

void BM_RawParse(benchmark::State& state)
{
    auto const& text = TableText();
    for (auto _ : state) {
        auto value = boost::json::parse(text);
        // Keeps the compiler from dropping the parse. The document is also freed inside the
        // iteration, as the records are in BM_RecordRead, so both times include the release.
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond);

void BM_RecordRead(benchmark::State& state)
{
    auto const& text = TableText();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto table = Pellorin::JsonHelper::ArrayFromJson<Row>(text);
        rows = table->size();
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // Shows the row count of the last read beside the timing, so a read that yields no rows is
    // visible.
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMillisecond);

struct Request {
    std::int32_t device_type = 1;
    std::string ts = "639338763070000000";
    std::uint32_t id = 123456;
    std::int64_t tuid = 9007199254740993;
    std::string nnm = "ブレンマー";
};
BOOST_DESCRIBE_STRUCT(Request, (), (device_type, ts, id, tuid, nnm))

void BM_WriteAndSign10k(benchmark::State& state)
{
    Request request;
    for (auto _ : state) {
        for (int i = 0; i < 10'000; ++i) {
            // Set before the body is built, so the 10,000 requests of an iteration carry different
            // ids.
            request.id = static_cast<std::uint32_t>(i);
            Pellorin::PostRequestBody<Request> body(request);
            auto text = body.ToJSON();
            benchmark::DoNotOptimize(text);
        }
    }
    // Counts single requests, so the rate is per body while the time shown is per 10,000: 10 ms
    // means 1 microsecond each.
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_WriteAndSign10k)->Unit(benchmark::kMillisecond);

// A master table of the fixture world with its rows repeated up to 20 MB.
std::string ScaledMaster(char const* name)
{
    // If the file cannot be opened, the text stays empty and the parse below throws.
    std::ifstream file(bench::SourcePath(std::string("server/fixtures/master/") + name + ".json"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    auto answer = boost::json::parse(text.str()).as_object();
    auto const rows = answer.at("ls").as_array();
    boost::json::array scaled;
    std::size_t bytes = 0;
    // Whole passes over the table are added, so the result can overshoot by up to one table. The
    // table needs at least one row, because bytes grows only with rows.
    while (bytes < 20'000'000) {
        for (auto const& row : rows) {
            // The extra byte stands for the comma between rows.
            bytes += boost::json::serialize(row).size() + 1;
            scaled.push_back(row);
        }
    }
    // Only the rows are replaced; the answer's other fields stay as they were in the file.
    // Repeated rows keep their ids, so ids are not unique in the scaled text.
    answer["ls"] = std::move(scaled);
    return boost::json::serialize(answer);
}

template<typename RowType>
void BM_MasterRead(benchmark::State& state, char const* name)
{
    // Made anew each time the library calls this function, but outside the timed loop.
    // BM_MasterRawParse builds its own copy the same way, so both sides get equal bytes.
    auto const text = ScaledMaster(name);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto table = Pellorin::JsonHelper::ArrayFromJson<RowType>(text);
        rows = table->size();
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_MasterRawParse(benchmark::State& state, char const* name)
{
    auto const text = ScaledMaster(name);
    for (auto _ : state) {
        auto value = boost::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Plain functions give each table a benchmark name of its own, which the pairs in main must match
// exactly.
void BM_SkillMstRead(benchmark::State& state) { BM_MasterRead<Brenmar::Data::SkillData>(state, "SkillMst"); }
void BM_EnemyRankMstRead(benchmark::State& state) { BM_MasterRead<Brenmar::Data::EnemyRankData>(state, "EnemyRankMst"); }
void BM_SkillMstRawParse(benchmark::State& state) { BM_MasterRawParse(state, "SkillMst"); }
void BM_EnemyRankMstRawParse(benchmark::State& state) { BM_MasterRawParse(state, "EnemyRankMst"); }
BENCHMARK(BM_SkillMstRawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkillMstRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnemyRankMstRawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnemyRankMstRead)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // Each read beside a bare Boost.JSON document parse of the same bytes.
    auto speed = [](char const* what) {
        // Takes the two times and divides raw by read, so higher is better: 10 ms raw against 4 ms
        // read prints 2.50x. The goal is only printed, not enforced here.
        return [what](double read, double raw) {
            std::printf("%s: %.2fx the speed of a document parse of the same bytes (goal >= 2.0x)\n", what, raw / read);
        };
    };
    bench::RatioReporter reporter({
        { "BM_RecordRead", "BM_RawParse", speed("1 MB 20-field table") },
        { "BM_SkillMstRead", "BM_SkillMstRawParse", speed("SkillMst scaled to 20 MB") },
        { "BM_EnemyRankMstRead", "BM_EnemyRankMstRawParse", speed("EnemyRankMst scaled to 20 MB") },
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
