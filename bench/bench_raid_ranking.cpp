// The raid's standings with 2,000 players and 500 groups: the panel's set-up
// (every row copied, the views in sight drawn) and one frame of the score
// list scrolled, beside the 300-object frame of the same run. Goals: set-up
// under 2 ms; a scrolled frame at most one 300-object frame.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "platform/engine/TestSupport.h"
#include "raid/RaidDestinations.h"
#include "raid/ranking/RaidRankingCells.h"
#include "raid/ranking/RaidRankingMenu.h"
#include "raid/ranking/RaidRankingPanelController.h"
#include "raid/testing/RaidWorld.h"
#include "ui/MenuController.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Given in milliseconds, while the measured time is in nanoseconds; the comparison in main
// multiplies by 1e6, so the limit is 2,000,000 ns.
constexpr double SetupGoalMilliseconds = 2.0;
constexpr double FrameGoalRatio = 1.0;
constexpr int Players = 2000;
constexpr int Groups = 500;

using bench::BM_FrameOf300Objects;
using PlayerWorld = Brenmar::Data::Testing::PlayerWorld;

// The world with the standings open on the personal tab.
struct Standings {
    Brenmar::Menu::Testing::RaidWorld world;
    // Points at a menu that belongs to the world above, so it is usable only as long as this
    // struct lives. It stays null when the standings did not open, and each benchmark tests it
    // before use.
    Brenmar::Menu::RaidRankingMenu* menu { nullptr };

    // Prepares the master records, builds the answer text, scripts the replies and only then opens
    // the menu, running the world until the screen is ready. None of this is timed, since the
    // benchmarks construct the struct before their loops.
    Standings()
    {
        world.engine.Log().SetEcho(false);
        auto& t = world.Tables();
        // Every player row below names unit 1001 and icon 1, so these two records serve all 2,000
        // rows.
        world.Add(t.UnitDatas, R"({"unit_id":1001,"name":"アレン"})");
        world.Add(t.FavoriteIconDatas, R"({"icon_id":1,"name":"剣士","asset_id":"FavoriteIcon_01"})");
        std::string players;
        for (int i = 1; i <= Players; ++i) {
            auto const n = std::to_string(i);
            // Scores fall as the rank number rises, from 999,999 at rank 1 to 998,000 at rank
            // 2,000, so rank and score agree. The group name cycles through 500 values, so four
            // players share each: 1, 501, 1001 and 1501 are all in g1.
            players += (i > 1 ? "," : "") + ("{\"rank\":" + n + ",\"pid\":" + n + ",\"nnm\":\"p" + n
                                               + "\",\"lv\":5,\"rk\":1,\"fv_tcid\":1,\"m1\":1001,\"m1rk\":1,\"m2\":1001,\"m2rk\":2,\"m3\":0,\"m3rk\":0,\"m4\":0,\"m4rk\":0,"
                                                 "\"sc\":"
                                               + std::to_string(1000000 - i) + ",\"gp\":\"g" + std::to_string(i % Groups) + "\"}");
        }
        std::string groups;
        for (int i = 1; i <= Groups; ++i)
            groups += (i > 1 ? "," : "") + ("{\"rank\":" + std::to_string(i) + ",\"gp\":\"g" + std::to_string(i) + "\",\"gsc\":" + std::to_string(900000 - i) + ",\"gbns\":5}");
        // Both replies are scripted before the menu is opened, so that they are ready when it
        // asks. The standings come first, with the group and player rows spliced between the raw
        // string pieces; the second answer carries only the raid's id.
        world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Answer(
            R"("phase":2,"rdid":1,"gp":"g1","girk":1,"irk":1,"ttlsc":5,"girkls":[],"grkls":[)" + groups + "],\"rnkls\":[" + players + "]")));
        world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Answer(R"("rdid":1)")));
        // Has to precede the next line, which reaches the destinations through Current().
        world.InstallRaidDestinations();
        Brenmar::Menu::RaidDestinations::Current().OpenRaidRankingMenu(1);
        auto current = [this] { return dynamic_cast<Brenmar::Menu::RaidRankingMenu*>(world.controller->GetCurrentMenu()); };
        // The order of the tests matters: current() is null while a menu of another type is in
        // front, and IsLoaded may be called only after that test. Waiting for the UI to be enabled
        // as well keeps the opening out of the measured frames.
        if (world.RunUntil([&] { return current() && current()->IsLoaded() && Brenmar::Menu::MenuController::IsUIEnable(); }))
            menu = current();
    }
};

// Runs Setup again and again on the panel of an opened screen, always with the same answer, so
// every pass after the first set-up replaces rows that are already there. No engine step is taken
// in the loop, so no frame is part of this time.
void BM_RaidRankingSetup(benchmark::State& state)
{
    Standings standings;
    if (!standings.menu) {
        state.SkipWithError("the standings did not open");
        return;
    }
    auto& panel = *standings.menu->raidRankingPanelController;
    auto const answer = standings.menu->raidRankingList;
    for (auto _ : state)
        panel.Setup(answer);
    // Checks the score list only, which should hold one row per player; the number of group rows
    // is not looked at.
    if (panel.scoreRankingScrollController->source.Rows().size() != static_cast<std::size_t>(Players))
        state.SkipWithError("the set-up lost rows");
    state.SetLabel("ns per set-up of 2,000 players and 500 groups");
}

// A frame of the standings, the score list moved by `step` px first (0: held still).
void RunFrames(benchmark::State& state, float step)
{
    // Lives until the function returns, which keeps the list reference taken below valid through
    // the whole loop.
    Standings standings;
    if (!standings.menu) {
        state.SkipWithError("the standings did not open");
        return;
    }
    auto& list = *standings.menu->raidRankingPanelController->scoreRankingScrollController;
    float position = 0.0f;
    for (auto _ : state) {
        // The position is tested before it is moved: at 400 px a frame it climbs to 600,400 and
        // returns to 0 on the following frame. With a step of 0 it never leaves 0.
        position = position > 600000.0f ? 0.0f : position + step;
        // Called in the still run too, with an unchanged position, so the two frame benchmarks
        // differ in the movement alone and not in the calls they make.
        list.source.SetScrollPosition(position);
        standings.world.engine.Step(platform::engine::TestFrameSeconds);
    }
}

// Far enough each frame that a row leaves and another comes into sight.
void BM_RaidRankingScrolledFrame(benchmark::State& state)
{
    RunFrames(state, 400.0f);
    state.SetLabel("ns per frame of the score list scrolled by 400 px");
}

// The same screen held still: what the frame costs before any row is drawn.
void BM_RaidRankingStillFrame(benchmark::State& state)
{
    RunFrames(state, 0.0f);
    state.SetLabel("ns per frame of the standings held still");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_RaidRankingSetup);
BENCHMARK(BM_RaidRankingScrolledFrame);
BENCHMARK(BM_RaidRankingStillFrame);

int main(int argc, char** argv)
{
    // All three rows share the 300-object frame as their base, and the names have to match the
    // functions registered above.
    bench::RatioReporter reporter({
        { "BM_RaidRankingSetup", "BM_FrameOf300Objects",
            [](double measured, double frame) {
                std::printf("raid ranking set-up, 2,000 players and 500 groups: %.0f ns, %.2f 300-object frames (%.0f ns); goal: under %.1f ms, %s\n",
                    measured, measured / frame, frame, SetupGoalMilliseconds, measured < SetupGoalMilliseconds * 1e6 ? "met" : "NOT met");
            } },
        { "BM_RaidRankingScrolledFrame", "BM_FrameOf300Objects",
            [](double measured, double frame) {
                // The goal covers the whole frame, the screen's own cost included, and a ratio of
                // exactly 1.0 still meets it.
                std::printf("raid ranking scrolled frame: %.0f ns, %.2f 300-object frames (%.0f ns); goal: at most %.1f, %s\n", measured, measured / frame,
                    frame, FrameGoalRatio, measured / frame <= FrameGoalRatio ? "met" : "NOT met");
            } },
        { "BM_RaidRankingStillFrame", "BM_FrameOf300Objects",
            [](double measured, double frame) {
                // Printed without a verdict, to be read beside the line before it: 0.9 frames
                // scrolled and 0.6 still would put 0.3 down to the scrolling.
                std::printf("raid ranking still frame (the screen's own cost, no goal): %.0f ns, %.2f 300-object frames (%.0f ns)\n", measured,
                    measured / frame, frame);
            } },
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
