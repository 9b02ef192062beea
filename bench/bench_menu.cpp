// Screen changes and dialog openings on the headless engine: a push and a
// pop of a screen of 200 objects, and the opening and closing of a message
// dialog. Each iteration is one whole transition stepped to its end; the
// "frames" counter is the frames it took, the time is CPU per transition.
#include "platform/engine/TestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/testing/MenuTestWorld.h"

#include <benchmark/benchmark.h>

namespace {

using Brenmar::Menu::MenuBase;
using Brenmar::Menu::MenuController;
using Brenmar::Menu::MenuTransition;

class BenchMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "BenchMenu";
};

// The builder passed to RegisterScene runs when the scene is built, after this call has returned.
// It captures the name as a bare pointer and not as text, so the characters must outlive the
// registration; the callers here pass string literals.
void RegisterScreen(platform::engine::Engine& engine, char const* name, int objects)
{
    engine.RegisterScene(name, [name, objects](platform::engine::Engine& e, platform::engine::Scene&) {
        Brenmar::Menu::MenuLayout::Parts parts;
        Brenmar::Menu::MenuLayout::Build<BenchMenu>(e, parts, name);
        for (int i = 0; i < objects; ++i) {
            auto& object = e.CreateObject<platform::ui::RectTransform>("Item" + std::to_string(i), parts.contents);
            // Alternates the two component kinds, so a screen of 200 objects carries 100 images
            // and 100 texts.
            if (i % 2 == 0)
                object.AddComponent<platform::ui::Image>();
            else
                object.AddComponent<platform::ui::Text>().SetText("項目");
        }
    });
}

// Steps the engine at the fixed test frame length until the controller reports no transition, and
// returns the number of steps. The result is 0 when no transition is running.
int StepUntilUnlocked(Brenmar::Menu::testing::MenuTestWorld& world)
{
    int frames = 0;
    // The cap of 1000 frames keeps a transition that never ends from hanging the run; the count
    // returned is then 1000.
    while (world.controller->IsInTransition() && frames < 1000) {
        world.engine.Step(platform::engine::TestFrameSeconds);
        ++frames;
    }
    return frames;
}

void BM_PushAndPopAScreenOf200Objects(benchmark::State& state)
{
    Brenmar::Menu::testing::MenuTestWorld world;
    RegisterScreen(world.engine, "BaseMenu", 10);
    RegisterScreen(world.engine, "HeavyMenu", 200);
    // The base screen is started and settled before timing, so that each push has a screen beneath
    // it and each BackMenu has one to go back to.
    world.controller->StartMenu("BaseMenu", true, MenuTransition::None);
    StepUntilUnlocked(world);
    std::int64_t frames = 0;
    std::int64_t transitions = 0;
    for (auto _ : state) {
        world.controller->StartMenu("HeavyMenu", false, MenuTransition::Fade);
        frames += StepUntilUnlocked(world);
        world.controller->BackMenu({}, MenuTransition::Fade);
        frames += StepUntilUnlocked(world);
        // One iteration holds both the push and the pop, so the frames counter divides by two
        // transitions: 12 frames in and 14 out would show as 13.
        transitions += 2;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(transitions));
    state.SetItemsProcessed(transitions);
}
BENCHMARK(BM_PushAndPopAScreenOf200Objects)->Unit(benchmark::kMicrosecond);

void BM_OpenAndCloseAMessageDialog(benchmark::State& state)
{
    Brenmar::Menu::testing::MenuTestWorld world;
    std::int64_t frames = 0;
    std::int64_t transitions = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each iteration starts with an empty reference, which
        // the callback given to Open then fills.
        platform::engine::Ref<Brenmar::Menu::MessageDialog> dialog;
        Brenmar::Menu::MessageDialog::Open(std::make_shared<Brenmar::Menu::MessageDialog::DialogData>("通信に失敗しました"), false, {},
            [&](Brenmar::Menu::MessageDialog* opened) { dialog = opened; });
        frames += StepUntilUnlocked(world);
        if (auto* open = dialog.Get())
            open->Close(false);
        // The closing is followed through the reference and not through IsInTransition: frames are
        // stepped while it still refers to the dialog, and they join the same total as the
        // opening's frames.
        while (dialog && frames < 100000) {
            world.engine.Step(platform::engine::TestFrameSeconds);
            ++frames;
        }
        transitions += 2;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(transitions));
    state.SetItemsProcessed(transitions);
}
BENCHMARK(BM_OpenAndCloseAMessageDialog)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
