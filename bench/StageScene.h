#pragma once

// The benchmarks' common scene: 300 objects under one root, each turning a
// little every frame, loaded and started.
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

struct Spinner : platform::engine::Component {
    float angle = 0.0f;
    void OnFrame() override { angle += 90.0f * GetEngine().GetTime().DeltaTime(); }
};

constexpr int StageObjectCount = 300;
constexpr float FrameSeconds = 1.0f / 30.0f;

inline void BuildStage(platform::engine::Engine& engine)
{
    using namespace platform::engine;
    engine.Log().SetEcho(false);
    engine.RegisterScene("Stage", [](Engine& e, Scene&) {
        auto& root = e.CreateObject("Stage");
        for (int i = 0; i < StageObjectCount; ++i)
            e.CreateObject("Object" + std::to_string(i), &root).AddComponent<Spinner>();
    });
    engine.LoadScene("Stage", LoadSceneMode::Single, MakeActive::Yes);
    engine.Step(FrameSeconds);
}

// The baseline the benchmarks print their ratios against: one frame of the
// stage, measured in the same run.
inline void BM_FrameOf300Objects(benchmark::State& state)
{
    platform::engine::Engine engine;
    BuildStage(engine);
    for (auto _ : state)
        engine.Step(FrameSeconds);
    state.SetLabel("baseline: ns per frame");
}

}
