// Replay speed: frames per real second of a scripted session through the
// terminal driver, over the benchmarks' 300-object stage and the request
// road to the local server.
// - Idle: `wait 60` commands, nothing in flight.
// - Requests: a request every 100 frames; each frame with one in flight
//   waits for the answer in the replay's frame gate.
// Each prints its ratio to the bare frame loop (Engine::Step over the same
// scene, measured in the same run) and the goals: an idle replay keeps at
// least 0.9 of the bare loop's speed, and every replay runs at least ten
// times faster than real time (60 frames a second).
#include "StageScene.h"
#include "app/Driver.h"
#include "app/TransportGate.h"
#include "bench/SourceTree.h"
#include "net/APIManager.h"
#include "net/PlayerPostRequest.h"
#include "net/testing/NetTestScope.h"
#include "platform/http/CurlTransport.h"
#include "server/ServerTestClient.h"

#include <benchmark/benchmark.h>
#include <boost/describe/class.hpp>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Brenmar::Net;
using Brenmar::Server::ServerTestClient;
using Clock = std::chrono::steady_clock;

constexpr double RealTimeFrameRate = 60.0;

class NicknameAnswer : public APIResponse {
public:
    std::string nnm;
};
BOOST_DESCRIBE_STRUCT(NicknameAnswer, (APIResponse), (nnm))

struct ReplayWorld {
    ReplayWorld()
    {
        scope.settings.Set("server_base_url", server.Server().BaseUrl());
        bench::BuildStage(engine);
        manager = &engine.CreateObject("APIManager").AddComponent<APIManager>();
        manager->SetTransport(&transport);
        driver.SetFrameGate([this] { app::TransportGate::Wait(transport); });
        driver.AddCommand({ "send", "send", "one request", [this](std::string_view) {
                               APIManager::RequestPostAPI<PlayerPostRequest, NicknameAnswer>(
                                   APIType::UserInfo, PlayerPostRequest(601), [this](PLResponse<NicknameAnswer> const&) { ++answers; });
                               return false;
                           } });
    }
    ~ReplayWorld() { manager->SetTransport(nullptr); }

    // Bare frames per real second over the same scene.
    double BareFramesPerSecond(int frames)
    {
        for (int i = 0; i < 60; ++i)
            engine.Step(1.0f / 60.0f); // warm: the stage's first frames start its components
        auto const start = Clock::now();
        for (int i = 0; i < frames; ++i)
            engine.Step(1.0f / 60.0f);
        return frames / std::chrono::duration<double>(Clock::now() - start).count();
    }

    ServerTestClient server { bench::SourcePath("server/fixtures") };
    Testing::NetTestScope scope;
    platform::http::CurlTransport transport;
    platform::engine::Engine engine;
    APIManager* manager { nullptr };
    std::ostringstream out;
    app::Driver driver { engine, out };
    int answers { 0 };
};

// Plays `commands` once per iteration (`frames` frames in all) and reports
// the speed against the bare loop.
void Replay(benchmark::State& state, ReplayWorld& world, std::vector<std::string> const& commands, int frames, double goalRatio)
{
    double const bare = world.BareFramesPerSecond(3600);
    long played = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        world.out.str("");
        auto const start = Clock::now();
        for (auto const& command : commands)
            world.driver.Execute(command);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        played += frames;
    }
    double const perSecond = static_cast<double>(played) / seconds;
    state.counters["frames_per_s"] = perSecond;
    state.counters["ratio_to_bare_loop"] = perSecond / bare;
    if (goalRatio > 0.0)
        state.counters["goal_ratio_at_least"] = goalRatio;
    state.counters["times_real_time"] = perSecond / RealTimeFrameRate;
    state.counters["goal_times_real_time"] = 10.0;
}

void BM_ReplayIdle(benchmark::State& state)
{
    ReplayWorld world;
    Replay(state, world, { "wait 60" }, 3600, 0.9);
}
BENCHMARK(BM_ReplayIdle)->Unit(benchmark::kMillisecond);

void BM_ReplayWithRequests(benchmark::State& state)
{
    ReplayWorld world;
    Replay(state, world, { "send", "step 100" }, 100, 0.0);
    if (world.answers == 0)
        state.SkipWithError("no answer came back");
    state.counters["answers"] = world.answers;
}
BENCHMARK(BM_ReplayWithRequests)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
