// The quest selection panel's rebuild after a battle, beside the 300-object
// frame of the same run: chapters the player can start, half in main and
// half in event groups, listed again (group pages, event rows in sight) and
// shown, with the frame that clears the old pages. Rows: 200 chapters in 20
// groups, 2,000 in 20 groups and 2,000 in 200 groups. Goals: 200 chapters
// under 0.2 ms, and each 2,000 row within 12 times the 200 row (the rebuild
// is linear in the chapters, with a small constant).
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "data/DataElementUtil.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestChapterGroupData.h"
#include "platform/engine/TestSupport.h"
#include "screens/quest/MainQuestPanel.h"
#include "screens/quest/QuestPanelLayout.h"
#include "screens/quest/QuestSelectInfoPanel.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double GoalNanosecondsOf200 = 0.2e6;
// Ten times the chapters at strictly linear cost would give a ratio of 10; the limit of 12 leaves
// a fifth on top of that.
constexpr double GoalRatioOf2000 = 12.0;

using bench::BM_FrameOf300Objects;

// Builds the tables and the player's records for the given number of chapters and groups, then
// times Setup, Show and one frame on a single panel that is reused, so each iteration replaces the
// pages of the one before.
void BM_QuestPanelRebuild(benchmark::State& state)
{
    int const chapters = static_cast<int>(state.range(0));
    int const groups = static_cast<int>(state.range(1));
    // Whole-number division, so the chapter count has to be a multiple of the group count. With
    // 205 chapters in 20 groups only 200 would be made, and the check after the loop would fail.
    int const chaptersPerGroup = chapters / groups;
    Brenmar::Menu::Testing::ScreensWorld world;
    auto& tables = world.Tables();
    std::string records;
    for (int group = 1; group <= groups; ++group) {
        // The first half of the groups is type 1, the main chapters, and the rest type 2, the
        // events: with 20 groups, 1 to 10 and 11 to 20. Only type 2 groups get an end time.
        int const type = group <= groups / 2 ? 1 : 2;
        world.Add(tables.QuestChapterGroupDatas, "{\"chapter_group\":" + std::to_string(group) + ",\"chapter_type\":" + std::to_string(type)
                + ",\"sort\":" + std::to_string(group) + ",\"name\":\"Group " + std::to_string(group) + "\"" + (type == 2 ? ",\"end_datetime\":\"2027/01/12 23:59:59\"" : "") + "}");
        for (int i = 0; i < chaptersPerGroup; ++i) {
            // Ids stay unique while a group has at most 1000 chapters: the fifth chapter of group
            // 3 is 3004.
            int const id = group * 1000 + i;
            world.Add(tables.QuestChapterDatas, "{\"chapter_id\":" + std::to_string(id) + ",\"chapter_group\":" + std::to_string(group)
                    + ",\"chapter_type\":" + std::to_string(type) + ",\"sort\":" + std::to_string(id) + ",\"name\":\"Chapter " + std::to_string(id) + "\"}");
            // The player gets one record for every chapter, under the same id as the master row,
            // with qr alternating between 0 and 1.
            records += (records.empty() ? "{\"chid\":" : ",{\"chid\":") + std::to_string(id) + ",\"ctp\":" + std::to_string(type) + ",\"qr\":" + std::to_string(i % 2) + "}";
        }
    }
    // Linking waits until all groups and chapters are in their tables, and comes before the
    // player's records that refer to them are read and set up.
    world.Link(tables.QuestChapterDatas);
    world.User().UserInfo = Brenmar::Data::DataElementUtil::GetDataElement<Brenmar::Data::UserInfo>("{\"quest_chapter\":[" + records + "]}", false);
    world.User().UserInfo->LazySetup();
    auto* built = Brenmar::Menu::QuestPanelLayout::Build(world.engine, *world.controller->goMenuContentRoot);
    if (!built) {
        state.SkipWithError("no quest panel template in the package");
        return;
    }
    auto& panel = *built;
    // One frame is run before timing, so that what the freshly built panel does in its first frame
    // does not fall into the first iteration.
    world.Frames(1);
    for (auto _ : state) {
        panel.Setup({}, std::nullopt);
        panel.Show();
        // This frame belongs to the measured work, because the pages replaced by Setup are cleared
        // in it.
        world.engine.Step(platform::engine::TestFrameSeconds);
    }
    // Main groups have a page each, hence groups / 2 pages; the chapters of the event groups are
    // covered only by the total chapter count.
    if (panel.questChapterInfos.size() != static_cast<std::size_t>(chapters) || panel.mainQuestPanels.size() != static_cast<std::size_t>(groups / 2))
        state.SkipWithError("the panel did not list every chapter");
    // Searches the object tree instead of the panel's own list, which would not show pages it has
    // already let go. Inactive objects are included so that a hidden leftover counts too.
    if (panel.Object().GetComponentsInChildren<Brenmar::Menu::MainQuestPanel>(platform::engine::IncludeInactive::Yes).size()
        != static_cast<std::size_t>(groups / 2))
        state.SkipWithError("old group pages were left behind");
    state.SetLabel("ns per rebuild, its frame included");
}

}

BENCHMARK(BM_FrameOf300Objects);
// The argument names become part of each benchmark's name, as in
// BM_QuestPanelRebuild/chapters:200/groups:20. The strings in main must be spelled the same way
// for the comparisons to find their rows.
BENCHMARK(BM_QuestPanelRebuild)->ArgNames({ "chapters", "groups" })->Args({ 200, 20 })->Args({ 2000, 20 })->Args({ 2000, 200 });

int main(int argc, char** argv)
{
    std::string const of200 = "BM_QuestPanelRebuild/chapters:200/groups:20";
    std::vector<bench::RatioReporter::Comparison> comparisons { { of200, "BM_FrameOf300Objects", [](double rebuild, double frame) {
        std::printf("quest panel rebuild of 200 chapters in 20 groups: %.0f ns, %.2f 300-object frames (%.0f ns); goal: under %.0f ns, %s\n",
            rebuild, rebuild / frame, frame, GoalNanosecondsOf200, rebuild < GoalNanosecondsOf200 ? "met" : "NOT met");
    } } };
    for (int groups : { 20, 200 }) {
        // These rows are measured against the 200-chapter row, not against the frame. The group
        // count is captured by value because the callback is called after the loop variable is
        // gone. With a base of 0.15 ms, 1.8 ms is a ratio of 12 and still met.
        comparisons.push_back({ "BM_QuestPanelRebuild/chapters:2000/groups:" + std::to_string(groups), of200, [groups](double rebuild, double base) {
            std::printf("quest panel rebuild of 2,000 chapters in %d groups: %.0f ns, %.1fx the 200-chapter row (%.0f ns); goal: within %.0fx, %s\n",
                groups, rebuild, rebuild / base, base, GoalRatioOf2000, rebuild / base <= GoalRatioOf2000 ? "met" : "NOT met");
        } });
    }
    bench::RatioReporter reporter(std::move(comparisons));
    return bench::RatioReporter::Main(argc, argv, reporter);
}
