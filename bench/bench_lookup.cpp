// What the engine's look-ups cost, beside the 300-object frame of the same
// run: a service asked of a registry that holds as many as the running game
// does, a scene singleton's Instance and IsValid, GetComponent on an object
// of several components (hit first, hit last, an interface, a miss), and the
// life of a plain object: create, two components, destroy and the flush. The
// service and component look-ups are measured beside the way they were done
// before (a map keyed by type_index, a dynamic_cast walk), kept here for that.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/GameService.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace {

using namespace platform::engine;

// Services named the way the game's are (long names sharing their start).
template<int N>
struct GameStateService {
    int value = N;
};
constexpr int ServiceCount = 80;

template<int... N>
void RegisterServices(Engine& engine, std::integer_sequence<int, N...>)
{
    (GameService<GameStateService<N>>(engine), ...);
}

void BM_ServiceLookUp(benchmark::State& state)
{
    Engine engine;
    bench::BuildStage(engine);
    RegisterServices(engine, std::make_integer_sequence<int, ServiceCount>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(InstalledService<GameStateService<7>>());
        benchmark::DoNotOptimize(InstalledService<GameStateService<41>>());
        benchmark::DoNotOptimize(InstalledService<GameStateService<79>>());
        benchmark::DoNotOptimize(InstalledService<GameStateService<ServiceCount + 1>>()); // never registered
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.SetLabel("4 look-ups (3 registered, 1 never) among 80 services");
}

// The look-up as it was: a map keyed by type_index, whose find compares type names.
template<int... N>
void FillTypeMap(std::map<std::type_index, std::shared_ptr<void>>& map, std::integer_sequence<int, N...>)
{
    ((map[std::type_index(typeid(GameStateService<N>))] = std::make_shared<GameStateService<N>>()), ...);
}

template<typename T>
T* FindInTypeMap(std::map<std::type_index, std::shared_ptr<void>> const& map)
{
    auto found = map.find(std::type_index(typeid(T)));
    return found == map.end() ? nullptr : static_cast<T*>(found->second.get());
}

void BM_ServiceLookUpInTypeMap(benchmark::State& state)
{
    std::map<std::type_index, std::shared_ptr<void>> map;
    FillTypeMap(map, std::make_integer_sequence<int, ServiceCount>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindInTypeMap<GameStateService<7>>(map));
        benchmark::DoNotOptimize(FindInTypeMap<GameStateService<41>>(map));
        benchmark::DoNotOptimize(FindInTypeMap<GameStateService<79>>(map));
        benchmark::DoNotOptimize(FindInTypeMap<GameStateService<ServiceCount + 1>>(map));
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.SetLabel("the same 4 in a map keyed by type_index, as before");
}

struct Manager : Pellorin::SingletonSceneBehaviour<Manager> { };

void BM_SingletonInstance(benchmark::State& state)
{
    Engine engine;
    bench::BuildStage(engine);
    RegisterServices(engine, std::make_integer_sequence<int, ServiceCount>());
    engine.CreateObject("Manager").AddComponent<Manager>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Manager::Instance());
        benchmark::DoNotOptimize(Manager::IsValid());
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("Instance and IsValid");
}

struct Tappable {
    virtual ~Tappable() = default;
};
struct Gauge : Component { };
struct Icon : Component { };
struct Label : Component { };
struct Badge : Component { };
struct Frame : Component { };
struct TapArea : Component, Tappable { };
struct Missing : Component { };

// An object of seven components (its transform first), as a list row has.
SceneObject& MakeRow(Engine& engine)
{
    auto& row = engine.CreateObject("Row");
    row.AddComponent<Gauge>();
    row.AddComponent<Icon>();
    row.AddComponent<Label>();
    row.AddComponent<Badge>();
    row.AddComponent<Frame>();
    row.AddComponent<TapArea>();
    return row;
}

void BM_GetComponent(benchmark::State& state)
{
    Engine engine;
    bench::BuildStage(engine);
    auto& row = MakeRow(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(row.GetComponent<Gauge>());
        benchmark::DoNotOptimize(row.GetComponent<TapArea>());
        benchmark::DoNotOptimize(row.GetComponent<Tappable>());
        benchmark::DoNotOptimize(row.GetComponent<Missing>());
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.SetLabel("4 look-ups on 7 components: first, last, an interface, a miss");
}

// GetComponent as it was: a dynamic_cast of each component in order.
void BM_GetComponentByCastWalk(benchmark::State& state)
{
    Engine engine;
    bench::BuildStage(engine);
    auto& row = MakeRow(engine);
    std::vector<Component*> const components = row.Components();
    auto const walk = [&components]<typename T>(T*) -> T* {
        for (Component* component : components) {
            if (auto* found = dynamic_cast<T*>(component))
                return found;
        }
        return nullptr;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(walk(static_cast<Gauge*>(nullptr)));
        benchmark::DoNotOptimize(walk(static_cast<TapArea*>(nullptr)));
        benchmark::DoNotOptimize(walk(static_cast<Tappable*>(nullptr)));
        benchmark::DoNotOptimize(walk(static_cast<Missing*>(nullptr)));
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.SetLabel("the same 4 by a dynamic_cast of each component, as before");
}

constexpr int LifeObjects = 1000;

void BM_CreateAndDestroy(benchmark::State& state)
{
    Engine engine;
    bench::BuildStage(engine);
    auto& root = engine.CreateObject("Rows");
    for (auto _ : state) {
        for (int i = 0; i < LifeObjects; ++i) {
            auto& made = engine.CreateObject("Row" + std::to_string(i), &root);
            made.AddComponent<Gauge>();
            made.AddComponent<Label>();
            engine.Destroy(made);
        }
        engine.Step(bench::FrameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * LifeObjects);
    state.SetLabel("1000 objects made with two components and destroyed, and the frame that frees them");
}

}

BENCHMARK(bench::BM_FrameOf300Objects);
BENCHMARK(BM_ServiceLookUp);
BENCHMARK(BM_ServiceLookUpInTypeMap);
BENCHMARK(BM_SingletonInstance);
BENCHMARK(BM_GetComponent);
BENCHMARK(BM_GetComponentByCastWalk);
BENCHMARK(BM_CreateAndDestroy);

int main(int argc, char** argv)
{
    auto const per = [](char const* what, double count) {
        return [what, count](double measured, double stage) {
            std::printf("%s: %.1f ns each (%.4f 300-object frames of %.0f ns)\n", what, measured / count, stage > 0 ? measured / count / stage : 0.0,
                stage);
        };
    };
    bench::RatioReporter reporter({
        { "BM_ServiceLookUp", "bench::BM_FrameOf300Objects", per("service look-up", 4) },
        { "BM_ServiceLookUpInTypeMap", "bench::BM_FrameOf300Objects", per("service look-up in a type_index map (before)", 4) },
        { "BM_SingletonInstance", "bench::BM_FrameOf300Objects", per("scene singleton Instance/IsValid", 2) },
        { "BM_GetComponent", "bench::BM_FrameOf300Objects", per("GetComponent", 4) },
        { "BM_GetComponentByCastWalk", "bench::BM_FrameOf300Objects", per("GetComponent by a cast walk (before)", 4) },
        { "BM_CreateAndDestroy", "bench::BM_FrameOf300Objects", per("object made, two components, destroyed and freed", LifeObjects) },
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
