// One frame of a 300-object scene with 50 running tweens (endless loops, so
// they never finish), next to the same scene without tweens: the tween
// phase's cost per frame.
#include "bench/StageScene.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace platform::engine;
using namespace platform::tween;

using bench::Spinner;

using bench::BM_FrameOf300Objects;

void BM_FrameOf300ObjectsWith50Tweens(benchmark::State& state)
{
    Engine engine;
    bench::BuildStage(engine);
    auto spinners = engine.FindObjectsOfType<Spinner>();
    for (int i = 0; i < 40; ++i)
        TransformTweens::DOLocalMoveX(spinners[static_cast<std::size_t>(i)]->GetTransform(), 100.0f, 1.0f).SetLoops(-1);
    for (int i = 40; i < 50; ++i) {
        auto& transform = spinners[static_cast<std::size_t>(i)]->GetTransform();
        Tweens::Sequence().Append(TransformTweens::DOScale(transform, 2.0f, 0.5f)).Append(TransformTweens::DOScale(transform, 1.0f, 0.5f)).SetLoops(-1);
    }
    engine.Step(1.0f / 30.0f);
    for (auto _ : state)
        engine.Step(1.0f / 30.0f);
    state.SetLabel("ns per frame, 50 tweens (10 of them sequences)");
    state.counters["tweens"] = static_cast<double>(engine.Services().Get<TweenRunner>()->ActiveCount());
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_FrameOf300ObjectsWith50Tweens);
BENCHMARK_MAIN();
