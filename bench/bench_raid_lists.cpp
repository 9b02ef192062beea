// The help list with 300 rows, each boss with its escape countdown: one
// frame with the list scrolled on (views recycled to other bosses, their
// countdowns restarted), beside the 300-object frame of the same run.
// Goal: at most that frame. The same screen's frame without the scroll is
// measured beside it, to tell the list's part from the screen's.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "platform/engine/TestSupport.h"
#include "raid/help/RaidHelpListMenu.h"
#include "raid/help/RaidHelpScrollController.h"
#include "raid/testing/RaidWorld.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double GoalRatio = 1.0;
constexpr int Rows = 300;

using bench::BM_FrameOf300Objects;

void BM_HelpListScrolledFrame(benchmark::State& state)
{
    Brenmar::Menu::Testing::RaidWorld world;
    world.engine.Log().SetEcho(false);
    world.AddLinked(world.Tables().EnemyDatas, R"({"enemy_id":4020,"name":"魔狼","asset_id":"Enemy_4020","sort":1})");
    world.AddLinked(world.Tables().RaidDatas, R"({"rdid":1,"in_bsnm":"雪原の魔狼","in_bseid":4020})");
    world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":112,"name":"討伐戦","bslv":70,"bsrk":"S"})");
    std::string rows;
    for (int i = 0; i < Rows; ++i) {
        rows += (i ? "," : "") + ("{\"rbid\":" + std::to_string(90100 + i) + ",\"rdid\":1,\"chid\":112,\"bst\":3,\"edt\":\"\",\"e_sec\":"
                                     + std::to_string(600 + 7 * i)
                                     + ",\"bhp\":16000,\"bmhp\":20000,\"ttldmg\":0,\"dmgsc\":" + std::to_string(i % 2)
                                     + ",\"getsc\":0,\"getpt\":0,\"owner\":{\"pid\":602,\"nnm\":\"蒼\",\"sc\":0}}");
    }
    world.transport.Script(platform::http::FakeReply::Ok(Brenmar::Data::Testing::PlayerWorld::Answer("\"ls\":[" + rows + "]")));
    Brenmar::Menu::RaidHelpListMenu::StartMenu(1);
    auto menu = [&] { return dynamic_cast<Brenmar::Menu::RaidHelpListMenu*>(world.controller->GetCurrentMenu()); };
    if (!world.RunUntil([&] { return menu() && menu()->raidHelpScrollController && menu()->raidHelpScrollController->Rows().size() == Rows; })) {
        state.SkipWithError("the help list did not open with its rows");
        return;
    }
    auto* list = menu()->raidHelpScrollController.Get();
    auto* scroller = list->scroller.Get();
    float position = 0.0f;
    for (auto _ : state) {
        // A row and a bit further each frame, back to the top at the end.
        position = position > 100000.0f ? 0.0f : position + 377.0f;
        if (state.range(0))
            scroller->SetScrollPosition(position);
        world.engine.Step(platform::engine::TestFrameSeconds);
    }
    state.SetLabel(state.range(0) ? "ns per scrolled frame of 300 counting rows" : "ns per frame of the same screen, not scrolled");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_HelpListScrolledFrame)->Arg(1)->Arg(0);

int main(int argc, char** argv)
{
    bench::RatioReporter reporter({
        { "BM_HelpListScrolledFrame/1", "BM_FrameOf300Objects",
            [](double measured, double frame) {
                std::printf("help list, 300 counting rows, one scrolled frame: %.0f ns, %.2f 300-object frames (%.0f ns); goal: at most %.1f, %s\n",
                    measured, measured / frame, frame, GoalRatio, measured / frame <= GoalRatio ? "met" : "NOT met");
            } },
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
