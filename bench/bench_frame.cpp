// The engine's frame loop against the work in the frame.
//
// Rows: 300, 3,000 and 30,000 objects that each turn a little every frame
// (a frame step), with and without a routine that runs every frame; and a
// mixed scene of 30,000 objects where one in ten has a frame step and the
// rest only exist. Beside them, today's walk: the 300 objects with routines
// plus the walk the engine did before its step lists, which visited every
// component in each of the three step phases (handle check, state checks,
// guarded virtual call) and rescanned them all for destroyed entries.
//
// Goals: an idle component with no step costs under 2 ns a frame; per
// stepping object the 30,000 row stays within 1.5x the 300 row; the
// 300-object frame with routines is at least twice as fast as today's walk.
//
// And the frame that destroys 300 or 3,000 siblings at once (a list's rows
// going together): per sibling the 3,000 row stays within 1.5x the 300 row,
// so each costs about the same however many go beside it; printed beside
// the 300-object frame too.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace platform::engine;
using bench::FrameSeconds;
using bench::Spinner;

constexpr double IdleGoalNanoseconds = 2.0;
constexpr double GrowthGoal = 1.5;
constexpr double SpeedUpGoal = 2.0;
constexpr int MixedObjects = 30000;
constexpr int MixedStepEvery = 10;

// Exists and does nothing per frame.
struct Idle : Component { };

Routine Pulse(Spinner* spinner)
{
    for (;;) {
        spinner->angle *= 0.5f;
        co_await NextFrame();
    }
}

// `objects` objects under one root; every `stepEvery`-th has a Spinner (with
// a routine when asked), the others an idle component.
void BuildScene(Engine& engine, int objects, int stepEvery, bool routines)
{
    engine.Log().SetEcho(false);
    engine.RegisterScene("Stage", [=](Engine& e, Scene&) {
        auto& root = e.CreateObject("Stage");
        for (int i = 0; i < objects; ++i) {
            auto& object = e.CreateObject("Object" + std::to_string(i), &root);
            if (i % stepEvery == 0)
                object.AddComponent<Spinner>();
            else
                object.AddComponent<Idle>();
        }
    });
    engine.LoadScene("Stage", LoadSceneMode::Single, MakeActive::Yes);
    engine.Step(FrameSeconds);
    if (routines) {
        for (auto* spinner : engine.FindObjectsOfType<Spinner>())
            spinner->StartRoutine(Pulse(spinner));
    }
    engine.Step(FrameSeconds);
}

void BM_Frame(benchmark::State& state)
{
    int const objects = static_cast<int>(state.range(0));
    bool const routines = state.range(1) != 0;
    Engine engine;
    BuildScene(engine, objects, 1, routines);
    for (auto _ : state)
        engine.Step(FrameSeconds);
    state.SetLabel("ns per frame, every object stepping");
    state.counters["routines"] = static_cast<double>(engine.Routines().Count());
}

void BM_MixedFrame(benchmark::State& state)
{
    Engine engine;
    BuildScene(engine, MixedObjects, MixedStepEvery, false);
    for (auto _ : state)
        engine.Step(FrameSeconds);
    state.SetLabel("ns per frame, one object in ten stepping");
}

// The walk the engine did before: each phase visits every component.
struct StepCall {
    virtual ~StepCall() = default;
    virtual void Step(Component& component) = 0;
};
struct NoStep final : StepCall {
    void Step(Component& component) override { benchmark::DoNotOptimize(&component); }
};

void TodaysWalk(std::vector<Ref<Component>>& components, StepCall& call)
{
    for (int phase = 0; phase < 3; ++phase) {
        std::size_t const count = components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = components[i].Get();
            if (!component || !component->IsActiveAndEnabled() || !component->HasStarted() || component->Object().IsDestroying())
                continue;
            try {
                call.Step(*component);
            } catch (std::exception const&) {
            }
        }
    }
    std::erase_if(components, [](Ref<Component> const& ref) { return !ref; });
}

void BM_TodaysWalk(benchmark::State& state)
{
    Engine engine;
    BuildScene(engine, bench::StageObjectCount, 1, true);
    std::vector<Ref<Component>> components;
    for (auto* root : engine.ActiveScene()->RootObjects()) {
        for (auto* component : root->GetComponentsInChildren<Component>())
            components.emplace_back(component);
    }
    NoStep noStep;
    StepCall* call = &noStep;
    benchmark::DoNotOptimize(call);
    for (auto _ : state) {
        engine.Step(FrameSeconds);
        TodaysWalk(components, *call);
    }
    state.SetLabel("baseline: the 300 objects with routines, walked as before");
}

// One frame that destroys `siblings` objects under one parent, in sibling
// order; they are made again between rounds, untimed.
void BM_DestroySiblings(benchmark::State& state)
{
    int const siblings = static_cast<int>(state.range(0));
    Engine engine;
    engine.Log().SetEcho(false);
    auto& parent = engine.CreateObject("Rows");
    std::vector<SceneObject*> rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows.clear();
        for (int i = 0; i < siblings; ++i) {
            auto& row = engine.CreateObject("Row" + std::to_string(i), &parent);
            row.AddComponent<Idle>();
            rows.push_back(&row);
        }
        engine.Step(FrameSeconds);
        state.ResumeTiming();
        for (auto* row : rows)
            engine.Destroy(*row);
        engine.Step(FrameSeconds);
    }
    if (parent.ChildCount() != 0)
        state.SkipWithError("the siblings were not destroyed");
    state.SetLabel("ns per frame that destroys the siblings");
}

std::string FrameRow(int objects, bool routines)
{
    return "BM_Frame/objects:" + std::to_string(objects) + "/routines:" + (routines ? "1" : "0");
}

}

BENCHMARK(BM_Frame)->ArgNames({ "objects", "routines" })->ArgsProduct({ { 300, 3000, 30000 }, { 0, 1 } });
BENCHMARK(BM_MixedFrame);
BENCHMARK(BM_TodaysWalk);
BENCHMARK(BM_DestroySiblings)->ArgName("siblings")->Arg(300)->Arg(3000);

int main(int argc, char** argv)
{
    std::vector<bench::RatioReporter::Comparison> comparisons;
    for (bool routines : { false, true }) {
        char const* const kind = routines ? "with routines" : "bare";
        for (int objects : { 3000, 30000 }) {
            comparisons.push_back({ FrameRow(objects, routines), FrameRow(300, routines), [=](double large, double small) {
                double const perLarge = large / objects;
                double const perSmall = small / 300;
                bool const goal = objects == 30000;
                std::printf("frame of %d objects %s: %.1f ns per object (300: %.1f ns), %.2fx the 300 row per stepping object%s%s\n", objects,
                    kind, perLarge, perSmall, perLarge / perSmall, goal ? "; goal: within 1.5x, " : "",
                    goal ? (perLarge / perSmall <= GrowthGoal ? "met" : "NOT met") : "");
            } });
        }
    }
    int const stepping = MixedObjects / MixedStepEvery;
    comparisons.push_back({ "BM_MixedFrame", FrameRow(stepping, false), [=](double mixed, double steppingOnly) {
        double const idle = (mixed - steppingOnly) / (MixedObjects - stepping);
        std::printf("mixed frame of %d objects, %d stepping: %.1f ns per object, %.1f ns per stepping object; an idle object costs %.2f ns "
                    "(against %d stepping alone); goal: under %.0f ns, %s\n",
            MixedObjects, stepping, mixed / MixedObjects, mixed / stepping, idle, stepping, IdleGoalNanoseconds,
            idle < IdleGoalNanoseconds ? "met" : "NOT met");
    } });
    comparisons.push_back({ FrameRow(300, true), "BM_TodaysWalk", [](double now, double today) {
        std::printf("frame of 300 objects with 300 routines: %.0f ns, %.2fx faster than today's walk (%.0f ns); goal: at least %.0fx, %s\n", now,
            today / now, today, SpeedUpGoal, today / now >= SpeedUpGoal ? "met" : "NOT met");
    } });
    comparisons.push_back({ "BM_DestroySiblings/siblings:3000", "BM_DestroySiblings/siblings:300", [](double large, double small) {
        double const perLarge = large / 3000;
        double const perSmall = small / 300;
        std::printf("destroying 3000 siblings in one frame: %.0f ns, %.0f ns per sibling (300: %.0f ns), %.2fx the 300 row per sibling; goal: within "
                    "%.1fx, %s\n",
            large, perLarge, perSmall, perLarge / perSmall, GrowthGoal, perLarge / perSmall <= GrowthGoal ? "met" : "NOT met");
    } });
    comparisons.push_back({ "BM_DestroySiblings/siblings:3000", FrameRow(300, false), [](double destroy, double frame) {
        std::printf("destroying 3000 siblings in one frame: %.1fx the 300-object frame (%.0f ns)\n", destroy / frame, frame);
    } });
    bench::RatioReporter reporter(std::move(comparisons));
    return bench::RatioReporter::Main(argc, argv, reporter);
}
