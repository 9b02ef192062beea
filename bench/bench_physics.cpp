// The physics stand-in against the 300-object frame, measured in the same run:
// sphere casts through a field of 200 colliders, and one fixed step of a
// battle-sized field (40 enemy bodies of two colliders each walking past
// 4 trigger areas). Goal: that step under 5 µs.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerReceiver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace platform::engine;
using namespace platform::physics;

constexpr int CastColliders = 200;
constexpr int CastsPerRound = 1000;
constexpr double StepGoalNanoseconds = 5000.0;

using bench::BM_FrameOf300Objects;

// 200 colliders (balls, boxes and capsules in turn) on a 20 × 10 grid in
// front of the caster, a few on the layer casts ignore.
void BM_SphereCasts(benchmark::State& state)
{
    Engine engine;
    engine.Log().SetEcho(false);
    for (int i = 0; i < CastColliders; ++i) {
        auto& object = engine.CreateObject("Collider" + std::to_string(i));
        object.GetTransform().SetPosition({ static_cast<float>(i % 20) - 9.5f, static_cast<float>(i / 20) - 4.5f, 10.0f + static_cast<float>(i % 7) });
        if (i % 3 == 0)
            object.AddComponent<SphereCollider>().SetRadius(0.4f);
        else if (i % 3 == 1)
            object.AddComponent<BoxCollider>().SetSize({ 0.6f, 0.6f, 0.6f });
        else
            object.AddComponent<CapsuleCollider>().SetHeight(0.8f);
        if (i % 11 == 0)
            object.SetLayer(Layer::IgnoreRaycast);
    }
    auto const& world = platform::engine::GameService<PhysicsWorld>(engine);
    std::vector<Ray> rays;
    for (int i = 0; i < CastsPerRound; ++i)
        rays.push_back({ { 0.0f, 0.0f, 0.0f }, { static_cast<float>(i % 41 - 20) * 0.02f, static_cast<float>(i % 23 - 11) * 0.02f, 1.0f } });
    int met = 0;
    for (auto _ : state) {
        for (Ray const& ray : rays) {
            auto hit = world.SphereCast(ray, 0.2f, 100.0f);
            met += hit ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.SetItemsProcessed(state.iterations() * CastsPerRound);
    state.counters["met_per_round"] = static_cast<double>(met) / static_cast<double>(state.iterations());
    state.SetLabel("1000 casts per iteration");
}

struct Counting : Component, TriggerReceiver {
    int contacts = 0;
    void OnTriggerEnter(TriggerContact const&) override { ++contacts; }
    void OnTriggerExit(TriggerContact const&) override { ++contacts; }
};

// 40 enemies (a capsule body and a head ball under an enemy body), spread
// over the front, centre and back areas and the hero's zone; each iteration
// moves every enemy by an enemy's step (0.1, back and forth, so a few cross
// an area's edge every time) and runs one physics step.
void BM_FixedStep40Bodies4Triggers(benchmark::State& state)
{
    Engine engine;
    engine.Log().SetEcho(false);
    char const* const areas[] = { "BattleBackArea", "BattleCenterArea", "BattleFrontArea", "BattleWardaneArea" };
    for (int i = 0; i < 4; ++i) {
        auto& area = engine.CreateObject(areas[i]);
        area.SetTag(areas[i]);
        area.GetTransform().SetPosition({ 0.0f, 0.0f, 12.0f - 4.0f * static_cast<float>(i) });
        auto& box = area.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({ 12.0f, 6.0f, 3.0f });
    }
    auto& root = engine.CreateObject("EnemyRoot");
    std::vector<Transform*> enemies;
    for (int i = 0; i < 40; ++i) {
        auto& enemy = engine.CreateObject("Enemy" + std::to_string(i), &root);
        enemy.GetTransform().SetLocalPosition({ static_cast<float>(i % 8) - 3.5f, 0.0f, static_cast<float>(i) * 0.4f - 1.0f });
        enemy.AddComponent<Body>();
        enemy.AddComponent<Counting>();
        auto& model = engine.CreateObject("Model", &enemy);
        model.AddComponent<CapsuleCollider>().SetRadius(0.4f);
        auto& head = engine.CreateObject("Head", &model);
        head.GetTransform().SetLocalPosition({ 0.0f, 1.2f, 0.0f });
        head.AddComponent<SphereCollider>().SetRadius(0.3f);
        enemies.push_back(&enemy.GetTransform());
    }
    auto& world = platform::engine::GameService<PhysicsWorld>(engine);
    world.Step();
    float offset = 0.1f;
    for (auto _ : state) {
        for (Transform* enemy : enemies) {
            Vector3 position = enemy->LocalPosition();
            position.z += offset;
            enemy->SetLocalPosition(position);
        }
        offset = -offset;
        world.Step();
    }
    state.counters["overlaps"] = static_cast<double>(world.Overlaps().size());
    int contacts = 0;
    for (auto* receiver : engine.FindObjectsOfType<Counting>())
        contacts += receiver->contacts;
    state.counters["contacts_per_step"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
    state.SetLabel("ns per step, moving the 40 bodies included");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_SphereCasts);
BENCHMARK(BM_FixedStep40Bodies4Triggers);

int main(int argc, char** argv)
{
    // Each beside the 300-object frame of the same run.
    bench::RatioReporter reporter({
        { "BM_FixedStep40Bodies4Triggers", "BM_FrameOf300Objects",
            [](double step, double frame) {
                std::printf("fixed step, 40 bodies and 4 triggers: %.0f ns, %.3f of a 300-object frame (%.0f ns); goal: under %.0f ns, %s\n", step,
                    step / frame, frame, StepGoalNanoseconds, step < StepGoalNanoseconds ? "met" : "NOT met");
            } },
        { "BM_SphereCasts", "BM_FrameOf300Objects",
            [](double casts, double frame) {
                double const perCast = casts / CastsPerRound;
                std::printf("sphere cast among %d colliders: %.0f ns per cast, %.3f of a 300-object frame (%.0f ns)\n", CastColliders, perCast,
                    perCast / frame, frame);
            } },
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
