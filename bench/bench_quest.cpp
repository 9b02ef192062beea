// The quest selection panel's rebuild after a battle, beside the 300-object
// frame of the same run: 200 chapters the player can start, in 10 main and
// 10 event groups of 10, listed again (group pages, event rows in sight) and
// shown, with the frame that clears the old pages. Goal: under 2 ms, an
// eighth of a frame at 60 fps, so coming back from a battle does not stutter.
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

namespace {

constexpr int Groups = 20;
constexpr int ChaptersPerGroup = 10;
constexpr double GoalNanoseconds = 2e6;

using bench::BM_FrameOf300Objects;

void BM_QuestPanelRebuildOf200Chapters(benchmark::State& state)
{
    Brenmar::Menu::Testing::ScreensWorld world;
    auto& tables = world.Tables();
    std::string records;
    for (int group = 1; group <= Groups; ++group) {
        int const type = group <= Groups / 2 ? 1 : 2;
        world.Add(tables.QuestChapterGroupDatas, "{\"chapter_group\":" + std::to_string(group) + ",\"chapter_type\":" + std::to_string(type)
                + ",\"sort\":" + std::to_string(group) + ",\"name\":\"Group " + std::to_string(group) + "\"" + (type == 2 ? ",\"end_datetime\":\"2027/01/12 23:59:59\"" : "") + "}");
        for (int i = 0; i < ChaptersPerGroup; ++i) {
            int const id = group * 100 + i;
            world.Add(tables.QuestChapterDatas, "{\"chapter_id\":" + std::to_string(id) + ",\"chapter_group\":" + std::to_string(group)
                    + ",\"chapter_type\":" + std::to_string(type) + ",\"sort\":" + std::to_string(id) + ",\"name\":\"Chapter " + std::to_string(id) + "\"}");
            records += (records.empty() ? "{\"chid\":" : ",{\"chid\":") + std::to_string(id) + ",\"ctp\":" + std::to_string(type) + ",\"qr\":" + std::to_string(i % 2) + "}";
        }
    }
    world.Link(tables.QuestChapterDatas);
    world.User().UserInfo = Brenmar::Data::DataElementUtil::GetDataElement<Brenmar::Data::UserInfo>("{\"quest_chapter\":[" + records + "]}", false);
    world.User().UserInfo->LazySetup();
    auto* built = Brenmar::Menu::QuestPanelLayout::Build(world.engine, *world.controller->goMenuContentRoot);
    if (!built) {
        state.SkipWithError("no quest panel template in the package");
        return;
    }
    auto& panel = *built;
    world.Frames(1);
    for (auto _ : state) {
        panel.Setup({}, std::nullopt);
        panel.Show();
        world.engine.Step(platform::engine::TestFrameSeconds);
    }
    if (panel.questChapterInfos.size() != Groups * ChaptersPerGroup || panel.mainQuestPanels.size() != Groups / 2)
        state.SkipWithError("the panel did not list every chapter");
    if (panel.Object().GetComponentsInChildren<Brenmar::Menu::MainQuestPanel>(platform::engine::IncludeInactive::Yes).size() != Groups / 2)
        state.SkipWithError("old group pages were left behind");
    state.SetLabel("ns per rebuild, its frame included");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_QuestPanelRebuildOf200Chapters);

int main(int argc, char** argv)
{
    bench::RatioReporter reporter("BM_QuestPanelRebuildOf200Chapters", "BM_FrameOf300Objects", [](double rebuild, double frame) {
        std::printf("quest panel rebuild of 200 chapters: %.0f ns, %.1f 300-object frames (%.0f ns); goal: under %.0f ns, %s\n",
            rebuild, rebuild / frame, frame, GoalNanoseconds, rebuild < GoalNanoseconds ? "met" : "NOT met");
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
