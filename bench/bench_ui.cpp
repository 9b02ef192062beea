// The UI's share of a frame: a screen of 300 elements (images in a grid,
// every third a button, under one canvas with an event system), stepped
// with no finger on the screen (the baseline), with a finger moving over
// it (touch routing: a raycast over every element, hover changes, drag
// checks), and with 50 tweens running besides.
#include "platform/engine/GameService.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiTestScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using platform::engine::Vector2;
using platform::ui::UiTestScene;

constexpr float Frame = 1.0f / 30.0f;

std::unique_ptr<UiTestScene> MakeScreen()
{
    auto scene = std::make_unique<UiTestScene>();
    for (int i = 0; i < 300; ++i) {
        float const x = static_cast<float>(i % 15) * 72.0f;
        float const y = static_cast<float>(i / 15) * 96.0f;
        auto& image = scene->PlaceImage("Element" + std::to_string(i), x, y, 70.0f, 90.0f);
        if (i % 3 == 0)
            image.Object().AddComponent<platform::ui::Button>();
    }
    scene->engine.Step(Frame);
    return scene;
}

void StartTweens(UiTestScene& scene, std::vector<float>& values)
{
    values.assign(50, 0.0f);
    for (auto& value : values) {
        float* target = &value;
        platform::tween::Tweens::To<float>([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 1.0f)
            .SetLoops(-1);
    }
    scene.engine.Step(Frame);
}

// The finger goes down once and then moves every frame, sweeping the grid.
void MoveFinger(UiTestScene& scene, int& frame)
{
    auto& touch = platform::engine::GameService<platform::ui::TouchInput>(scene.engine);
    ++frame;
    touch.MoveTo(Vector2 { static_cast<float>((frame * 37) % 1080), static_cast<float>((frame * 53) % 1920) });
}

void BM_UiScreenIdle(benchmark::State& state)
{
    auto scene = MakeScreen();
    for (auto _ : state)
        scene->engine.Step(Frame);
    state.SetLabel("ns per frame, no touch");
}

void RunWithMovingFinger(benchmark::State& state, UiTestScene& scene)
{
    platform::engine::GameService<platform::ui::TouchInput>(scene.engine).Press({ 540.0f, 960.0f });
    int frame = 0;
    for (auto _ : state) {
        MoveFinger(scene, frame);
        scene.engine.Step(Frame);
    }
}

void BM_UiScreenTouchRouting(benchmark::State& state)
{
    auto scene = MakeScreen();
    RunWithMovingFinger(state, *scene);
    state.SetLabel("ns per frame, a moving finger");
}

void BM_UiScreenTouchRoutingWith50Tweens(benchmark::State& state)
{
    auto scene = MakeScreen();
    std::vector<float> values;
    StartTweens(*scene, values);
    RunWithMovingFinger(state, *scene);
    state.SetLabel("ns per frame, a moving finger and 50 tweens");
}

}

BENCHMARK(BM_UiScreenIdle);
BENCHMARK(BM_UiScreenTouchRouting);
BENCHMARK(BM_UiScreenTouchRoutingWith50Tweens);
BENCHMARK_MAIN();
