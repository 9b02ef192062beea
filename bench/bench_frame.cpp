// One frame of a scene of 300 objects, each with a frame-step component and a
// running routine: the baseline cost of the engine's frame loop.
#include "bench/StageScene.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::engine;
using bench::Spinner;

Routine Pulse(Spinner* spinner)
{
    for (;;) {
        spinner->angle *= 0.5f;
        co_await NextFrame();
    }
}

void BM_FrameOf300Objects(benchmark::State& state)
{
    Engine engine;
    bench::BuildStage(engine);
    for (auto* spinner : engine.FindObjectsOfType<Spinner>())
        spinner->StartRoutine(Pulse(spinner));
    engine.Step(1.0f / 30.0f);

    for (auto _ : state)
        engine.Step(1.0f / 30.0f);
    state.SetLabel("ns per frame");
    state.counters["routines"] = static_cast<double>(engine.Routines().Count());
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK_MAIN();
