// The home screen standing idle: the receptionist model with her animation,
// the header and footer with their timers, the side menu and the quest
// panel with its bonus banner counting down, one frame per iteration,
// beside the 300-object frame of the same run.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "data/master/CostumeData.h"
#include "platform/assets/ObjectTemplate.h"
#include "screens/home/HomeMenu.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <boost/json/parse.hpp>

#include <cstdio>

namespace {

// At 1.0 the idle home screen may cost as much as the 300-object frame, but no more.
constexpr double GoalRatio = 1.0;

// Her model arrives at once, as from a loaded catalogue.
class ReadyModels : public Brenmar::Data::MasterSprites {
public:
    // Calls done before returning, so no load is pending when the caller goes on. The requested
    // name and the fallback model are ignored: every request gets the same template.
    void GetRigformAsync(std::optional<std::string> const&, platform::engine::Component*, std::function<void(Brenmar::Data::ModelRef)> done,
        Brenmar::Data::ModelRef) override
    {
        // The names have to agree within the template: the starting animation and the touch
        // animation both refer to entries of the animations list.
        auto root = boost::json::parse(R"({"name": "Receptionist_1", "components": [
            {"type": "SkeletonAnimation", "animations": [{"name": "idle", "duration": 2}, {"name": "touch", "duration": 1}], "startingAnimation": "idle"},
            {"type": "RigformTouchAnimation", "touchAnimationName": "touch"}]})");
        done(std::make_shared<platform::assets::ObjectTemplate const>("Costume_Rigform_1", root.as_object()));
    }
};

using bench::BM_FrameOf300Objects;

void BM_HomeIdleFrame(benchmark::State& state)
{
    using namespace Brenmar;
    Menu::Testing::ScreensWorld world;
    Menu::HomeMenu::RegisterScene(world.engine);
    world.engine.Services().Emplace<Data::MasterSprites, ReadyModels>();
    // The costume's id 1 is the one the profile selects on the next line; the two must stay equal.
    world.Add(world.Tables().CostumeDatas, R"({"cosid":1,"sort":1,"sp_asset":"Costume_Rigform_1"})");
    world.profile->hm_cosid = 1;
    world.profile->tutorial = 99;
    // Queued before the menu starts, so the answer is ready when the screen asks. The wait below
    // also uses it: no scripted replies left means the answer was taken.
    world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(R"("pcnt":9,"mcnt":2,"bns_sec":3600,"bns_mag":1.5)")));
    world.controller->StartMenu(Menu::HomeMenu::ClassName, true, Menu::MenuTransition::None);
    // Waits for a current menu, an enabled UI and a consumed reply together, with a limit of 600
    // so a screen that never opens ends in an error instead of hanging.
    if (!world.RunUntil([&] { return world.controller->GetCurrentMenu() && Menu::MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }, 600)) {
        state.SkipWithError("the home screen did not open with its badge answer taken");
        return;
    }
    // Extra untimed frames let the opening work settle, so the loop measures the idle screen.
    world.Frames(30);
    auto* shown = world.controller->GetCurrentMenu();
    // The wait accepts any menu, so the type is checked here; otherwise another screen could be
    // timed under this name.
    if (!shown || !dynamic_cast<Menu::HomeMenu*>(shown)) {
        state.SkipWithError("the home screen did not come up (is its template in the package?)");
        return;
    }
    for (auto _ : state)
        world.engine.Step(bench::FrameSeconds);
    state.SetLabel("home shown");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_HomeIdleFrame);

int main(int argc, char** argv)
{
    bench::RatioReporter reporter("BM_HomeIdleFrame", "BM_FrameOf300Objects", [](double home, double frame) {
        // The ratio is home time over baseline time: 15000 ns against 30000 ns prints 0.500 and
        // meets the goal.
        std::printf("home idle frame: %.0f ns, %.3f of a 300-object frame (%.0f ns); goal: at most %.1f, %s\n", home, home / frame, frame, GoalRatio,
            home / frame <= GoalRatio ? "met" : "NOT met");
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
